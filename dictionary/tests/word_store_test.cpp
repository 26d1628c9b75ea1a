/*
 * Checks the files that hold the dictionary down to their bytes: a header of 60 bytes per word, a
 * detail file to which text blocks are appended, and a file of four-byte study records. A header
 * points to its word's detail block, so saving a word again appends a block and moves the pointer.
 * The tests go from the length prefixes inside those blocks through whole words and free numbers
 * to the repair of files at open and to write batches. Where a test needs a prepared file, it
 * writes it before opening.
 */
#include <gtest/gtest.h>

#include <optional>

#include "base/string_table.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/length_prefixed_text.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/study_record_file.h"
#include "dictionary/tests/dictionary_fixture.h"
#include "dictionary/word_store.h"

namespace tallomere {
namespace {

using testing::DictionaryTest;
using testing::ReadBytes;

// One byte holds a length up to 254; FF announces a 16-bit length and FF FF FF a 32-bit one, low
// byte first. The 16-bit form stops at FFFD because FF FE FF marks text of 16-bit characters. So
// 70,000, which is 11170 in hex, is written FF FF FF 70 11 01 00.
TEST(LengthPrefixedText, EncodesEachLengthForm) {
  struct Case {
    std::size_t length;
    std::string prefix;
  };
  const Case cases[] = {
      {0, std::string("\x00", 1)},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {0xFFFD, "\xFF\xFD\xFF"},
      {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
      {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    std::string encoded;
    AppendLengthPrefixed(encoded, text);
    EXPECT_EQ(encoded.substr(0, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(encoded.size(), c.prefix.size() + c.length);
    MemoryByteSource source(encoded);
    std::string decoded;
    ASSERT_TRUE(ReadLengthPrefixed(source, decoded)) << c.length;
    EXPECT_EQ(decoded, text);
    // Every truncated prefix of the encoding fails cleanly.
    for (std::size_t cut : {std::size_t{0}, c.prefix.size() - 1, encoded.size() - 1}) {
      if (cut >= encoded.size()) continue;
      MemoryByteSource shortSource(std::string_view(encoded).substr(0, cut));
      std::string partial;
      EXPECT_FALSE(ReadLengthPrefixed(shortSource, partial)) << c.length << " cut at " << cut;
    }
  }
}

TEST(LengthPrefixedText, ReadsSixteenBitCharactersIntoTheCodePage) {
  testing::TempProgramFolder folder;  // English: Windows-1252
  // After the marker comes a count of characters, not of bytes. The literal is split because a hex
  // escape would swallow a following c or a as another digit, and its length is given because it
  // contains zero bytes.
  const std::string wide(
      "\xFF\xFE\xFF\x03"
      "c\x00"
      "a\x00"
      "\xE9\x00",
      10);  // "caé"
  MemoryByteSource source(wide);
  std::string text;
  ASSERT_TRUE(ReadLengthPrefixed(source, text));
  EXPECT_EQ(text, "ca\xE9");
  // A character the code page lacks becomes '?'.
  const std::string hangul("\xFF\xFE\xFF\x01\x5C\xD5", 6);
  MemoryByteSource source2(hangul);
  ASSERT_TRUE(ReadLengthPrefixed(source2, text));
  EXPECT_EQ(text, "?");
}

TEST(LengthPrefixedText, RefusesAnOversizedLength) {
  // The prefix announces 2,147,483,647 bytes and none follow.
  const std::string huge("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7);
  MemoryByteSource source(huge);
  std::string text;
  EXPECT_FALSE(ReadLengthPrefixed(source, text));
}

class WordStoreTest : public DictionaryTest {};

TEST_F(WordStoreTest, HeaderAndDetailBlockHaveTheirExactBytes) {
  CNorlVoca word;
  word.number = 0;
  word.store = kMainStore;
  word.spelling = "apple";
  word.partBits = kNoun | kVerb;
  word.meaning = "ab";
  ASSERT_EQ(word.Save(), WordIo::kOk);
  CloseDictionary(true);

  // The number is not stored: a record's place in the file, 60 times the number, stands for it.
  // The spelling starts at byte 0, the part of speech bits at 52, the content flags at 54 and the
  // detail offset at 56.
  std::string header(60, '\0');
  header.replace(0, 5, "apple");
  header[52] = 3;                                             // noun | verb
  header[54] = 4;                                             // content flag of the meaning
  header.replace(56, 4, std::string("\x00\x00\x00\x00", 4));  // detail offset 0
  EXPECT_EQ(ReadBytes(HeaderFilePath(kMainStore)), header);
  // Seven texts; only the meaning is not empty, stored scrambled by 5 and 42.
  EXPECT_EQ(ReadBytes(DetailFilePath(kMainStore)),
            std::string("\x00\x00\x02\x66\x8C\x00\x00\x00\x00", 9));
}

TEST_F(WordStoreTest, RecordsRoundTripWithEveryText) {
  CNorlVoca word;
  word.number = 3;
  word.store = kMainStore;
  word.spelling = std::string(kMaxSpellingLength, 's');
  word.partBits = kAdjective | kOtherPart;
  for (int i = 0; i < kDetailTextCount; ++i) *word.DetailTexts(i) = std::string(i * 60, 'a' + i);
  word.reference = std::string(70000, 'r');  // the long length form
  // A zero byte, FF and a line end inside the text must survive, since a length prefix and not a
  // terminator bounds it.
  word.origin = std::string("\x00\xFF\x80\r\n", 5);
  ASSERT_EQ(word.Save(), WordIo::kOk);

  CNorlVoca loaded;
  ASSERT_EQ(loaded.Load(3), WordIo::kOk);
  EXPECT_EQ(loaded.spelling, word.spelling);
  EXPECT_EQ(loaded.partBits, word.partBits);
  for (int i = 0; i < kDetailTextCount; ++i)
    EXPECT_EQ(*loaded.DetailTexts(i), *word.DetailTexts(i));
  // Six bits for seven texts, as text 0 has length 0 * 60. The bits are no plain run: 0x0100 is
  // used while 0x0040 and 0x0080 are not.
  EXPECT_EQ(loaded.contentFlags, 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0020 | 0x0100);
  EXPECT_EQ(StoreCount(kMainStore), 4u);  // records 0..2 are free
  EXPECT_EQ(GetSpelling(1), "");
}

TEST_F(WordStoreTest, SavingRulesForSpellingsAndBlocks) {
  // A spelling of 52 bytes keeps its first 51.
  SaveWord(0, std::string(52, 'x'));
  EXPECT_EQ(GetSpelling(0), std::string(51, 'x'));

  // All detail texts empty: a block of seven zero bytes, no content flags.
  const std::int64_t before = StoreDetailFile(kMainStore).Length();
  SaveWord(1, "plain");
  EXPECT_EQ(StoreDetailFile(kMainStore).Length(), before + 7);
  CNorlVoca plain;
  ASSERT_EQ(plain.LoadHeader(1), WordIo::kOk);
  EXPECT_EQ(plain.contentFlags, 0);

  // Saving twice appends two blocks; the header points to the second.
  SaveWord(2, "twice", "first");
  // Blocks are appended, so the length before the second save is the offset where its block will
  // start.
  const std::int64_t secondBlock = StoreDetailFile(kMainStore).Length();
  SaveWord(2, "twice", "second");
  CNorlVoca twice;
  ASSERT_EQ(twice.Load(2), WordIo::kOk);
  EXPECT_EQ(twice.meaning, "second");
  EXPECT_EQ(twice.detailOffset, secondBlock);

  // An empty spelling frees the header and writes no block.
  const std::int64_t length = StoreDetailFile(kMainStore).Length();
  SaveWord(2, "");
  CNorlVoca freed;
  ASSERT_EQ(freed.LoadHeader(2), WordIo::kOk);
  EXPECT_EQ(freed.spelling, "");
  EXPECT_EQ(freed.detailOffset, -1);
  EXPECT_EQ(freed.contentFlags, 0);
  EXPECT_EQ(StoreDetailFile(kMainStore).Length(), length);

  CNorlVoca beyond;
  // Numbers run from 0 to kMaxWords - 1, so kMaxWords itself is the first one refused.
  beyond.number = kMaxWords;
  beyond.store = kMainStore;
  beyond.spelling = "late";
  EXPECT_EQ(beyond.Save(), WordIo::kNumberTooHigh);
}

// Asking for a number does not reserve it: 10 is returned again as long as no word is saved there.
// The search runs upwards from a remembered start, so a number freed below that start stays unseen
// until the start is lowered.
TEST_F(WordStoreTest, NextFreeNumberFollowsTheRememberedStart) {
  EXPECT_EQ(NextFreeNumber(), 0);
  SaveWord(0, "one");
  EXPECT_EQ(NextFreeNumber(), 1);
  for (WordNumber n = 1; n < 10; ++n) SaveWord(n, "w" + std::to_string(n));
  EXPECT_EQ(NextFreeNumber(), 10);
  SaveWord(4, "");  // freed below the remembered start: not found again...
  EXPECT_EQ(NextFreeNumber(), 10);
  SetNextFreeStart(4);  // ...until a deletion moves the start down
  EXPECT_EQ(NextFreeNumber(), 4);
}

TEST_F(WordStoreTest, GetSpellingOfMissingOrShortHeaders) {
  SaveWord(0, "apple");
  EXPECT_EQ(GetSpelling(0), "apple");
  EXPECT_EQ(GetSpelling(1), "");
  EXPECT_EQ(GetSpelling(kNoWord), "");
}

// Texts list noun, adjective, verb, other, while their bits are 1, 4, 2 and 8, so bit order is not
// text order. Reading a text ignores case and spaces: "e. a." gives 8 + 4 = 12. PartBit counts the
// set bits from 0: with 1, 4 and 8 set, index 1 is 4, and index 3, past the last, gives 256.
TEST_F(WordStoreTest, PartOfSpeechTexts) {
  EXPECT_EQ(PartsToText(15), "n.a.v.e.");
  EXPECT_EQ(PartsToText(kNoun | kVerb), "n.v.");
  EXPECT_EQ(PartsToText(kVerb | kAdjective), "a.v.");
  EXPECT_EQ(TextToParts("N.V."), 3u);
  EXPECT_EQ(TextToParts("e. a."), 12u);
  CNorlVoca word;
  word.partBits = 1 | 4 | 8;
  EXPECT_EQ(word.PartCount(), 3);
  EXPECT_EQ(word.PartBit(1), 4u);
  EXPECT_EQ(word.PartBit(3), 256u);
}

// Files as they are found at open.
class WordStoreOpenTest : public ::testing::Test {
 protected:
  // The fixture does not open the dictionary, because each test first places what is to be found
  // at open.
  testing::TempProgramFolder folder_;
  testing::ScriptedUserInterface ui_;
  // Runs before the members are destroyed, so the dictionary is closed while its folder still
  // exists.
  void TearDown() override { CloseDictionary(true); }
};

TEST_F(WordStoreOpenTest, TrailingPartialRecordIsCutAndTheIndexRebuilt) {
  // These 137 bytes are two records and 17 bytes of a third; the cut goes back to 2 * 60 = 120.
  std::string fat(60 * 2 + 17, '\0');
  fat.replace(0, 3, "one");
  fat.replace(60, 3, "two");
  folder_.WriteFile("English/English.fat", fat);
  ui_.PressProgressButtonAtPoll(1);  // the rebuild at open cannot be stopped
  ASSERT_EQ(OpenDictionary(true), 0);
  ASSERT_EQ(ui_.Progress().size(), 1u);
  EXPECT_GT(ui_.Progress()[0].polls, 0);  // its bar is painted as the index is built
  EXPECT_EQ(StoreCount(kMainStore), 2u);
  EXPECT_EQ(GetSpelling(1), "two");
  EXPECT_EQ(GetSpelling(2), "");
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageText(msg::kIndexRebuiltAtOpen)});
  EXPECT_EQ(StoreHeaderFile(kMainStore).Length(), 120);
  EXPECT_EQ(FindWord("two"), 1);
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(WordStoreOpenTest, OversizedHeaderFileIsCut) {
  // One record beyond 60,000: the 3,600,060 bytes are cut to 3,600,000.
  folder_.WriteFile("English/English.fat", std::string(60 * 60001, '\0'));
  ASSERT_EQ(OpenDictionary(true), 0);
  // Without an index beside the headers, the index is rebuilt too.
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{MessageText(msg::kFatSizeModified),
                                                   MessageText(msg::kIndexRebuiltAtOpen)}));
  EXPECT_EQ(StoreCount(kMainStore), 60000u);
  EXPECT_EQ(StoreHeaderFile(kMainStore).Length(), 3600000);
}

TEST_F(WordStoreOpenTest, FullDictionaryRefusesANewNumber) {
  std::string fat(60 * 60000, '\0');
  // A single letter makes a record count as taken, so no free number is left.
  for (std::size_t r = 0; r < 60000; ++r) fat[r * 60] = 'w';
  folder_.WriteFile("English/English.fat", fat);
  ASSERT_EQ(OpenDictionary(true), 0);
  EXPECT_EQ(NextFreeNumber(), -2);
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kDictionaryFull));
}

TEST_F(WordStoreOpenTest, UnopenableFileIsNamedInTheMessage) {
  // A directory under the file's name makes the open fail without relying on access rights.
  std::filesystem::create_directories(folder_.LanguagePath() + "English.fat");
  EXPECT_EQ(OpenDictionary(true), -1);
  EXPECT_EQ(ui_.LastText(), "Can't create '" + folder_.LanguagePath() + "English.fat' file.");
}

TEST_F(WordStoreTest, BrokenDetailBlocksGiveTheirMessageAndLoseNothingElse) {
  SaveWord(0, "keep", "kept meaning");
  SaveWord(1, "cut", "a meaning that will be cut off");
  const std::int64_t blockOfCut = [] {
    CNorlVoca w;
    w.LoadHeader(1);
    return static_cast<std::int64_t>(w.detailOffset);
  }();
  // A detail block cut short by the end of the file.
  ASSERT_TRUE(StoreDetailFile(kMainStore).Truncate(blockOfCut + 5));
  CNorlVoca cut;
  // Five bytes remain of the block: two empty texts, the length 30 and two characters of the
  // meaning. The header is whole, so the message can still name the word.
  EXPECT_EQ(cut.Load(1), WordIo::kFailed);
  EXPECT_EQ(ui_.LastText(),
            "Can't read data about 'cut'(1) from the data file.\n\nPlease, check if the file has "
            "been corrupted or not.");

  // A header whose detail offset lies beyond the detail file.
  CNorlVoca far;
  ASSERT_EQ(far.LoadHeader(1), WordIo::kOk);
  far.detailOffset = 1 << 20;
  EXPECT_EQ(far.SaveHeader(), WordIo::kFailed);
  EXPECT_EQ(ui_.LastText(), "cut writefatheronly filepointer error!");

  // Word 0 was saved first, so its block lies before the cut.
  CNorlVoca keep;
  ASSERT_EQ(keep.Load(0), WordIo::kOk);
  EXPECT_EQ(keep.meaning, "kept meaning");
}

TEST(StudyRecordFileTest, WrongSizesKeepTheirRecordsAndAreSaidOnce) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  const std::string path = folder.LanguagePath() + "English.smk";
  // The file holds 5s; a record beyond its end reads as never studied.
  struct Case {
    const char* name;
    std::int64_t length;
    StudyRecordBytes record7;     // within the first 1,000 bytes
    StudyRecordBytes record1000;  // at byte 4,000
    std::uintmax_t sizeAfter;
    bool message;
    bool copyAside;
  };
  const StudyRecordBytes fives{5, 5, 5, 5};
  const StudyRecordBytes zeros{};
  // A full file is 60,000 records of 4 bytes. A missing file is created without a message, while
  // an empty or short one is filled up with a message. Three spare bytes are less than a record
  // and are left alone; with four, the file is copied aside and then cut.
  const Case cases[] = {{"missing", -1, zeros, zeros, 240000, false, false},
                        {"empty", 0, zeros, zeros, 240000, true, false},
                        {"short", 1000, fives, zeros, 240000, true, false},
                        {"odd_length", 1001, fives, zeros, 240000, true, false},
                        {"exact", 240000, fives, fives, 240000, false, false},
                        {"three_over", 240003, fives, fives, 240003, false, false},
                        {"four_over", 240004, fives, fives, 240000, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".damaged");
    ui.ClearTexts();
    if (c.length >= 0) folder.WriteFile("English/English.smk", std::string(c.length, '\x05'));
    {
      // The inner scope closes the file before its size is taken and before the second open, which
      // would fail while the first still holds the file.
      StudyRecordFile file;
      ASSERT_TRUE(file.Open(path));
      EXPECT_EQ(file.Read(7), c.record7);
      EXPECT_EQ(file.Read(1000), c.record1000);
      EXPECT_EQ(file.Read(59999), c.length >= 240000 ? fives : zeros);
    }
    EXPECT_EQ(std::filesystem::file_size(path), c.sizeAfter);
    EXPECT_EQ(ui.Texts().size(), c.message ? 1u : 0u);
    if (c.copyAside) {
      EXPECT_EQ(std::filesystem::file_size(path + ".damaged"),
                static_cast<std::uintmax_t>(c.length));
    } else {
      EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    }
    StudyRecordFile again;  // mended once: the next open says nothing
    ASSERT_TRUE(again.Open(path));
    // The texts were not cleared after the first open, so an equal count means that the second
    // added none.
    EXPECT_EQ(ui.Texts().size(), c.message ? 1u : 0u);
  }
}

TEST(StudyRecordFileTest, RecordsAreFourBytesAtTheirOffsetAndTheFileIsExclusive) {
  testing::TempProgramFolder folder;
  const std::string path = folder.LanguagePath() + "English.smk";
  StudyRecordFile file;
  ASSERT_TRUE(file.Open(path));
  ASSERT_TRUE(file.Write(59999, {0xFE, 3, 1, 0}));
  EXPECT_EQ(file.Read(59999), (StudyRecordBytes{0xFE, 3, 1, 0}));
  EXPECT_FALSE(file.Write(60000, {1, 1, 1, 1}));
  StudyRecordFile second;
  EXPECT_FALSE(second.Open(path));
  file.Close();
  const std::string bytes = folder.ReadFile("English/English.smk");
  EXPECT_EQ(bytes.substr(59999 * 4), std::string("\xFE\x03\x01\x00", 4));
}

}  // namespace
}  // namespace tallomere

namespace tallomere {
namespace {

// The same saves, overwrites and deletions with and without a batch: inside
// it nothing reaches the files yet reads see every change; after it the files
// hold the same bytes as without it.
TEST(WordStoreBatchTest, HeldBackWritesAreSeenAndEndAsTheSameBytes) {
  // Both runs take the same steps, and each joins its two files into one string, so a single
  // comparison covers headers and details.
  const auto run = [](bool batched) {
    testing::TempProgramFolder folder;
    testing::ScriptedUserInterface ui;
    EXPECT_EQ(OpenDictionary(true), 0);
    const std::int64_t fatBefore = testing::ReadBytes(HeaderFilePath(kMainStore)).size();
    std::optional<WriteBatch> batch;
    if (batched) batch.emplace();
    for (WordNumber n = 0; n < 300; ++n) {
      CNorlVoca word;
      word.number = static_cast<WordNumber>(NextFreeNumber());
      // In a batch this shows that the search sees the saves held back; going by the file alone,
      // it would find 0 free each time.
      EXPECT_EQ(word.number, n);
      word.store = kMainStore;
      word.spelling = "w" + std::to_string(n);
      word.meaning = std::string(n % 37, 'm');
      EXPECT_EQ(word.Save(), WordIo::kOk);
    }
    CNorlVoca changed;
    EXPECT_EQ(changed.Load(7), WordIo::kOk);
    changed.meaning = "changed";
    EXPECT_EQ(changed.Save(), WordIo::kOk);
    CNorlVoca freed;
    freed.number = 5;
    freed.store = kMainStore;
    EXPECT_EQ(freed.SaveHeader(), WordIo::kOk);
    SetNextFreeStart(5);
    EXPECT_EQ(NextFreeNumber(), 5);
    EXPECT_EQ(GetSpelling(299), "w299");
    EXPECT_EQ(GetSpelling(5), "");
    CNorlVoca reread;
    EXPECT_EQ(reread.Load(7), WordIo::kOk);
    EXPECT_EQ(reread.meaning, "changed");
    if (batched) {
      // The file keeps its size from before the batch, although 302 saves were made by now.
      EXPECT_EQ(static_cast<std::int64_t>(testing::ReadBytes(HeaderFilePath(kMainStore)).size()),
                fatBefore);
      // Finish writes what was held back, so it comes before the dictionary is closed and the
      // files are read.
      EXPECT_TRUE(batch->Finish());
    }
    CloseDictionary(true);
    EXPECT_TRUE(ui.Texts().empty());
    return testing::ReadBytes(HeaderFilePath(kMainStore)) +
           testing::ReadBytes(DetailFilePath(kMainStore));
  };
  EXPECT_EQ(run(true), run(false));
}

}  // namespace
}  // namespace tallomere
