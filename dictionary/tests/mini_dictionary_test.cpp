/*
 * Exercises the mini dictionary, a separate index file and data file, from opening and lookup to
 * copying an entry into the main dictionary. The fixture builds both files with
 * MiniDictionaryBuilder. OpenMiniDic then takes the path from the settings, and LookUpMiniDic,
 * StepMiniDic and ReloadMiniDicEntry work on one shared current entry that MiniDicEntry returns,
 * so an open has to come first and a lookup before a step. The last tests need no open dictionary
 * for the most part: they cover part-of-speech flags, the byte form of an entry and the
 * tab-separated lines the builder reads.
 */
#include "dictionary/mini_dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/messages.h"
#include "base/settings_store.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/mini_dictionary_builder.h"
#include "dictionary/tests/dictionary_fixture.h"

namespace tallomere {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Headwords of the test dictionary, in the order written to the data file.
const char* const kHeadwords[] = {"apple", "hello", "run",  "runner",
                                  "use",   "user",  "walk", "Zebra"};

// kHeadwords is in key order with case ignored, so neighbours and nearest entries can be read
// straight from that list: "banana" falls between "apple" and "hello".
class MiniDictionaryTest : public testing::DictionaryTest {
 protected:
  void SetUp() override {
    testing::DictionaryTest::SetUp();
    MiniDictionaryBuilder builder;
    std::string error;
    for (const char* headword : kHeadwords) {
      CDicVoca entry;
      entry.headword = headword;
      entry.partFlags = kMiniNoun;
      // The text names its headword, so a test can tell that the index led to the right place in
      // the data file.
      entry.entryText = std::string("entry of ") + headword;
      builder.Add(entry);
    }
    // Takes just the index path; the data file is written beside it under the same name with its
    // own extension.
    ASSERT_TRUE(builder.Write(IndexPath(), error)) << error;
  }
  void TearDown() override {
    // The mini dictionary is shared state outside the fixture, so it is closed before the base
    // class tears down what it stands on.
    CloseMiniDic();
    testing::DictionaryTest::TearDown();
  }

  std::string IndexPath() const { return folder_.Path() + "ekesdic.idx"; }
  std::string DataPath() const { return folder_.Path() + "ekesdic.dat"; }

  static std::string Shown() { return MiniDicEntry().headword; }
};

TEST_F(MiniDictionaryTest, OpensDefaultPathAndStoresIt) {
  ASSERT_EQ(OpenMiniDic(), 0);
  EXPECT_TRUE(IsMiniDicOpen());
  // No path was stored beforehand. Opening the default one writes it to the settings, where later
  // opens look first.
  EXPECT_EQ(Settings().ReadText("MiniDic", "Path0", ""), IndexPath());
  CloseMiniDic();
  EXPECT_FALSE(IsMiniDicOpen());
  EXPECT_FALSE(LookUpMiniDic("apple"));
}

TEST_F(MiniDictionaryTest, OpensPathFromSettings) {
  // Both the folder and the file name contain extra dots. The data file is found just when the
  // last extension alone is replaced, giving dic.v2.dat.
  const std::string other = folder_.Path() + "sub.dir/dic.v2.idx";
  std::filesystem::create_directories(folder_.Path() + "sub.dir");
  std::filesystem::rename(IndexPath(), other);
  std::filesystem::rename(DataPath(), folder_.Path() + "sub.dir/dic.v2.dat");
  Settings().WriteText("MiniDic", "Path0", other);
  ASSERT_EQ(OpenMiniDic(), 0);
  EXPECT_TRUE(LookUpMiniDic("walk"));
  EXPECT_EQ(MiniDicEntry().entryText, "entry of walk");
}

// A path stored by another program folder, or before this one moved, names
// no file: this folder's own mini dictionary opens and is stored.
TEST_F(MiniDictionaryTest, AStoredPathWithoutItsFileGivesWayToTheDefault) {
  Settings().WriteText("MiniDic", "Path0", folder_.Path() + "moved/ekesdic.idx");
  ASSERT_EQ(OpenMiniDic(), 0);
  EXPECT_TRUE(LookUpMiniDic("walk"));
  EXPECT_EQ(Settings().ReadText("MiniDic", "Path0", ""), IndexPath());
  CloseMiniDic();
  // Neither there: closed, no message.
  std::filesystem::rename(IndexPath(), folder_.Path() + "away.idx");
  Settings().WriteText("MiniDic", "Path0", folder_.Path() + "none.idx");
  EXPECT_EQ(OpenMiniDic(), -1);
  EXPECT_TRUE(ui_.Texts().empty());
}

TEST_F(MiniDictionaryTest, OpenFailures) {
  // A file name without an extension, even in a folder with a dot.
  std::filesystem::create_directories(folder_.Path() + "a.b");
  // The copy is a valid index, so the missing extension is what stops the open. Unlike the damaged
  // files below, it is refused without a message.
  std::filesystem::copy_file(IndexPath(), folder_.Path() + "a.b/dic");
  Settings().WriteText("MiniDic", "Path0", folder_.Path() + "a.b/dic");
  EXPECT_EQ(OpenMiniDic(), -1);
  EXPECT_TRUE(ui_.Texts().empty());
  // An index too short to be one, or whose header or blocks are damaged.
  const std::string index = ReadBytes(IndexPath());
  std::string badLevels = index;
  // An index may have 1 to 8 levels, so 9 is the first count above the range.
  badLevels[1028] = 9;  // the level count
  std::string badRoot = index;
  badRoot[5] = 0x7F;  // the root's used bytes, far past the block
  for (const auto& [name, bytes] :
       {std::pair{"short.idx", std::string("tiny")}, std::pair{"levels.idx", badLevels},
        std::pair{"root.idx", badRoot}}) {
    SCOPED_TRACE(name);
    // Each case expects exactly one message, so those of the case before must go first.
    ui_.ClearTexts();
    WriteBytes(folder_.Path() + name, bytes);
    Settings().WriteText("MiniDic", "Path0", folder_.Path() + name);
    EXPECT_EQ(OpenMiniDic(), -1);
    EXPECT_EQ(ui_.Texts(),
              std::vector<std::string>{MessageWith(msg::kCantOpenFile, folder_.Path() + name)});
    EXPECT_FALSE(IsMiniDicOpen());
    EXPECT_FALSE(LookUpMiniDic("apple"));
  }
}

TEST_F(MiniDictionaryTest, MissingDataFileIsCreatedEmpty) {
  std::filesystem::remove(DataPath());
  ASSERT_EQ(OpenMiniDic(), 0);
  EXPECT_TRUE(std::filesystem::exists(DataPath()));
  // The index still has "apple", but the entry it points to cannot be read from an empty data
  // file, so the lookup fails although the open succeeded.
  EXPECT_FALSE(LookUpMiniDic("apple"));
}

struct LookUpCase {
  const char* name;
  const char* word;
  const char* headword;  // nullptr: no entry
};

class MiniLookUpTest : public MiniDictionaryTest,
                       public ::testing::WithParamInterface<LookUpCase> {};

TEST_P(MiniLookUpTest, FindsBestEntry) {
  ASSERT_EQ(OpenMiniDic(), 0);
  const LookUpCase& c = GetParam();
  // The lookup must report a miss exactly when the row has no headword; the shared entry is looked
  // at just after a hit.
  EXPECT_EQ(LookUpMiniDic(c.word), c.headword != nullptr);
  if (c.headword) {
    EXPECT_EQ(Shown(), c.headword);
    EXPECT_EQ(MiniDicEntry().entryText, std::string("entry of ") + c.headword);
  }
}

// An exact match comes first, then a match with a suffix removed, then the next greater headword.
// "Running" loses "ing" and becomes "runn", whose next headword is "runner"; unstripped it would
// reach "use". "useless" loses "less" to give "use", whereas taking off just the s would leave
// "useles" and lead to "user". A lone "s" is not stripped to nothing and goes on to "use".
const LookUpCase kLookUps[] = {
    {"exact", "apple", "apple"},
    {"capitals_lowered", "APPLE", "apple"},
    {"capital_headword", "zebra", "Zebra"},
    {"suffix_ing_then_nearest", "Running", "runner"},
    {"letters_only", "\"Hello!\"", "hello"},
    {"no_letters", "123", nullptr},
    {"less_before_s", "useless", "use"},
    {"suffix_ed", "walked", "walk"},
    {"suffix_s", "apples", "apple"},
    {"nearest_greater", "banana", "hello"},
    {"beyond_last", "zzz", nullptr},
    {"empty", "", nullptr},
    {"suffix_not_whole_word", "s", "use"},
};

INSTANTIATE_TEST_SUITE_P(MiniDictionary, MiniLookUpTest, ::testing::ValuesIn(kLookUps),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MiniDictionaryTest, DoubleByteCharactersAreNoLetters) {
  // In code page 949 the second byte of a character may be an ASCII letter
  // ("\x81\x41" is one Hangul syllable): it never starts the letters-only form.
  ASSERT_EQ(OpenMiniDic(), 0);
  Program().languageIndex = kKorean;
  // Were the second byte, 0x41, taken for the letter A, this would search for "a" and find
  // "apple". In the next call it would search for "awalk" and find "hello" instead of "walk".
  EXPECT_FALSE(LookUpMiniDic("\x81\x41"));
  EXPECT_TRUE(LookUpMiniDic("\x81\x41walk"));
  EXPECT_EQ(Shown(), "walk");
  // The language is a program-wide setting, so it is put back for whatever runs next.
  Program().languageIndex = kEnglish;
}

TEST_F(MiniDictionaryTest, StepsThroughNeighboursAndStopsAtEnds) {
  ASSERT_EQ(OpenMiniDic(), 0);
  ASSERT_TRUE(LookUpMiniDic("user"));
  EXPECT_EQ(StepMiniDic(1), 1);
  EXPECT_EQ(Shown(), "walk");
  EXPECT_EQ(StepMiniDic(1), 1);
  EXPECT_EQ(Shown(), "Zebra");
  // A step gives 1 when it moved and -2 when there is nothing further that way. At the end the
  // current entry stays as it was.
  EXPECT_EQ(StepMiniDic(1), -2);
  EXPECT_EQ(Shown(), "Zebra");
  EXPECT_EQ(StepMiniDic(-1), 1);  // the position was put back on the last entry
  EXPECT_EQ(Shown(), "walk");

  ASSERT_TRUE(LookUpMiniDic("apple"));
  EXPECT_EQ(StepMiniDic(-1), -2);
  EXPECT_EQ(Shown(), "apple");
  EXPECT_EQ(StepMiniDic(1), 1);
  EXPECT_EQ(Shown(), "hello");
}

TEST_F(MiniDictionaryTest, ReloadNeedsTheExactHeadword) {
  ASSERT_EQ(OpenMiniDic(), 0);
  EXPECT_TRUE(ReloadMiniDicEntry("Runner"));
  EXPECT_EQ(Shown(), "runner");
  // The nearest entry for "runn" is "runner" too, so it is the false result, not the entry shown,
  // that sets this apart from a lookup. Case is still ignored, as "Runner" showed.
  EXPECT_FALSE(ReloadMiniDicEntry("runn"));
  EXPECT_EQ(Shown(), "runner");
}

TEST_F(MiniDictionaryTest, DataFileShorterThanAnOffsetGivesNoEntry) {
  // Cut the data file inside the last entry ("Zebra").
  const std::string data = ReadBytes(DataPath());
  // The last "Zebra" in the file is the one inside the entry text, which follows the headword. The
  // cut therefore keeps the headword whole and breaks the text off after "entry of Ze".
  const std::size_t zebra = data.rfind("Zebra");
  ASSERT_NE(zebra, std::string::npos);
  WriteBytes(DataPath(), data.substr(0, zebra + 2));
  ASSERT_EQ(OpenMiniDic(), 0);
  EXPECT_FALSE(LookUpMiniDic("zebra"));
  ASSERT_TRUE(LookUpMiniDic("walk"));
  EXPECT_EQ(StepMiniDic(1), -2);  // the broken entry is stepped over to the end
  EXPECT_EQ(Shown(), "walk");
  EXPECT_EQ(StepMiniDic(-1), 1);
  EXPECT_EQ(Shown(), "user");
  // Cut before the entry even starts.
  WriteBytes(DataPath(), data.substr(0, 3));
  ASSERT_EQ(OpenMiniDic(), 0);
  // Three bytes do not even hold the four flag bytes of the first entry, so no entry can be read.
  // The index still opens, and a missing entry gives no message.
  EXPECT_FALSE(LookUpMiniDic("walk"));
  EXPECT_TRUE(ui_.Texts().empty());
}

TEST_F(MiniDictionaryTest, OversizedLengthPrefixIsRefused) {
  std::string data = ReadBytes(DataPath());
  // The headword prefix of the first entry ("apple") claims a 32-bit length.
  data.replace(4, 1, "\xFF\xFF\xFF\xFF\xFF\x7F\xFF");
  WriteBytes(DataPath(), data);
  ASSERT_EQ(OpenMiniDic(), 0);
  EXPECT_FALSE(LookUpMiniDic("apple"));
}

TEST_F(MiniDictionaryTest, CopyRegistersNewWordWithEntryText) {
  CDicVoca entry;
  entry.headword = "ramble";
  entry.partFlags = kMiniIntransitiveVerb | kMiniNoun;
  entry.entryText = "to walk for pleasure";
  const MiniDicCopy copy = CopyEntryToDictionary(entry);
  EXPECT_EQ(copy.number, 0);
  EXPECT_TRUE(copy.registered);
  CNorlVoca word;
  ASSERT_EQ(word.Load(0), WordIo::kOk);
  EXPECT_EQ(word.spelling, "ramble");
  // The entry text goes into meaning2, and meaning stays empty. Of the part flags, the
  // intransitive verb becomes the plain verb bit, since the main dictionary has one bit for the
  // verb kinds.
  EXPECT_EQ(word.meaning2, "to walk for pleasure");
  EXPECT_EQ(word.meaning, "");
  EXPECT_EQ(word.partBits, kNoun | kVerb);
  EXPECT_EQ(FindWord("ramble"), 0);
}

TEST_F(MiniDictionaryTest, CopyOfRegisteredWordChangesNothing) {
  CNorlVoca word;
  word.spelling = "Run";
  word.meaning = "mine";
  ASSERT_EQ(RegisterWord(word), 0);
  CDicVoca entry;
  entry.headword = "run";
  entry.entryText = "theirs";
  // "run" and the registered "Run" share a key, so the copy counts as already present. It returns
  // the existing number with registered false and adds neither text nor a second record.
  const MiniDicCopy copy = CopyEntryToDictionary(entry);
  EXPECT_EQ(copy.number, 0);
  EXPECT_FALSE(copy.registered);
  ASSERT_EQ(word.Load(0), WordIo::kOk);
  EXPECT_EQ(word.meaning2, "");
  EXPECT_EQ(StoreCount(kMainStore), 1u);
}

TEST_F(MiniDictionaryTest, CopyRefusesWhatCannotBeASpelling) {
  CDicVoca entry;
  entry.headword = "3-D";
  // A headword that starts with a digit is turned down quietly, while the 52 letters below bring a
  // message. Neither leaves a record behind.
  EXPECT_EQ(CopyEntryToDictionary(entry).number, -1);
  EXPECT_TRUE(ui_.Texts().empty());
  entry.headword = std::string(52, 'a');
  EXPECT_EQ(CopyEntryToDictionary(entry).number, -1);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageText(msg::kSpellingNotProper)});
  EXPECT_EQ(StoreCount(kMainStore), 0u);
}

TEST(MiniParts, TextAndDictionaryBits) {
  // 0x5F has six bits set, and they give the six abbreviations. The bits 0x20 and 0x80 stand for
  // no part and are skipped here and in the conversion to dictionary bits.
  EXPECT_EQ(MiniPartsToText(0x5F), "n.a.vt.vi.v.ad.");
  EXPECT_EQ(MiniPartsToText(kMiniVerb | kMiniAdjective), "a.v.");
  EXPECT_EQ(MiniPartsToText(0x20), "");
  EXPECT_EQ(MiniPartsToDictionary(kMiniTransitiveVerb), kVerb);
  EXPECT_EQ(MiniPartsToDictionary(kMiniIntransitiveVerb), kVerb);
  EXPECT_EQ(MiniPartsToDictionary(kMiniVerb), kVerb);
  EXPECT_EQ(MiniPartsToDictionary(kMiniAdverb | kMiniNoun | kMiniAdjective),
            kOtherPart | kNoun | kAdjective);
  EXPECT_EQ(MiniPartsToDictionary(0x20 | 0x80), 0u);
}

TEST(MiniEntryCodec, KnownBytesAndEveryTruncationFails) {
  CDicVoca entry;
  entry.partFlags = 0x12;
  entry.headword = "ab";
  entry.entryText = "xyz";
  const std::string bytes = entry.Encode();
  // Four flag bytes with the lowest first, then 2 and "ab", a zero, 3 and "xyz", and a zero: 4 + 3
  // + 1 + 4 + 1 = 13. The length is given because the zeros would otherwise end the string early,
  // and the literal is split so that "ab" is not read as part of the hex escape.
  EXPECT_EQ(bytes, std::string("\x12\0\0\0\x02"
                               "ab\x00\x03xyz\x00",
                               13));
  // Tries each shorter length from 0 to 12. At 12 just the closing zero is missing, and the read
  // must still fail.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    MemoryByteSource source(std::string_view(bytes).substr(0, n));
    CDicVoca read;
    EXPECT_FALSE(read.Read(source)) << n;
  }
  MemoryByteSource source(bytes);
  CDicVoca read;
  ASSERT_TRUE(read.Read(source));
  EXPECT_EQ(read.partFlags, 0x12u);
  EXPECT_EQ(read.headword, "ab");
  EXPECT_EQ(read.entryText, "xyz");
}

struct SourceLineCase {
  const char* name;
  std::string line;
  bool ok;
  std::size_t added;
  std::uint32_t flags;
  std::string entryText;
};

class MiniSourceLineTest : public ::testing::TestWithParam<SourceLineCase> {};

TEST_P(MiniSourceLineTest, Parses) {
  const SourceLineCase& c = GetParam();
  MiniDictionaryBuilder builder;
  std::string error;
  EXPECT_EQ(builder.AddSourceLine(c.line, error), c.ok) << error;
  // Success and adding an entry are separate results: a comment or an empty line is accepted but
  // adds nothing, and a refused line leaves the count at 0.
  ASSERT_EQ(builder.Count(), c.added);
  if (c.added) {
    EXPECT_EQ(builder.Entries()[0].partFlags, c.flags);
    EXPECT_EQ(builder.Entries()[0].entryText, c.entryText);
  }
}

// Flags are abbreviations, a hex number or a decimal one. A leading zero does not mean octal: 010
// is 10, not 8, and 09 is valid. A closing carriage return is dropped from the text. The length
// limit includes its last value, and it also applies to the fourth field, although the entry text
// comes from the third.
const SourceLineCase kSourceLines[] = {
    {"abbreviations", "run\tvt.vi.\tto move", true, 1, 0x12, "to move"},
    {"hex_flags", "x\t0x41\ty", true, 1, 0x41, "y"},
    {"decimal_flags_crlf", "x\t12\ty\r", true, 1, 12, "y"},
    {"decimal_flags_leading_zero", "x\t010\ty", true, 1, 10, "y"},
    {"decimal_flags_leading_zero_nine", "x\t09\ty", true, 1, 9, "y"},
    {"hex_flags_upper_x", "x\t0X1F\ty", true, 1, 0x1F, "y"},
    {"no_flags", "x\t\ty", true, 1, 0, "y"},
    {"five_fields", "x\tn.\ty\tsecond\tfourth", true, 1, 1, "y"},
    {"bad_flags", "x\tq.\ty", false, 0, 0, ""},
    {"too_few_fields", "x\ty", false, 0, 0, ""},
    {"empty_headword", "\tn.\ty", false, 0, 0, ""},
    {"longest_text", "x\tn.\t" + std::string(kMiniMaxTextLength, 'e'), true, 1, 1,
     std::string(kMiniMaxTextLength, 'e')},
    {"text_too_long", "x\tn.\t" + std::string(kMiniMaxTextLength + 1, 'e'), false, 0, 0, ""},
    {"second_text_too_long", "x\tn.\ty\t" + std::string(kMiniMaxTextLength + 1, 'e'), false, 0, 0,
     ""},
    {"comment", "# headword\tflags\ttext", true, 0, 0, ""},
    {"empty", "", true, 0, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(MiniDictionary, MiniSourceLineTest, ::testing::ValuesIn(kSourceLines),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(MiniSourceFile, EscapesAndLineNumbersOfErrors) {
  testing::TempProgramFolder folder;
  // In the file these are a backslash followed by n, t or another backslash. Reading the file
  // turns them into a line break, a tab and a single backslash, so a text can hold characters that
  // would otherwise end its line or field.
  folder.WriteFile("src.tsv", "hello\tn.\tgreeting\\nsecond line\\tand \\\\ tab\n");
  MiniDictionaryBuilder builder;
  std::string error;
  ASSERT_TRUE(builder.AddSourceFile(folder.Path() + "src.tsv", error)) << error;
  ASSERT_TRUE(builder.Write(folder.Path() + "m.idx", error)) << error;
  Settings().WriteText("MiniDic", "Path0", folder.Path() + "m.idx");
  ASSERT_EQ(OpenMiniDic(), 0);
  ASSERT_TRUE(LookUpMiniDic("hello"));
  EXPECT_EQ(MiniDicEntry().entryText, "greeting\nsecond line\tand \\ tab");
  // This test has no fixture, so it closes the mini dictionary itself while its folder still
  // exists.
  CloseMiniDic();

  folder.WriteFile("bad.tsv", "a\tn.\tx\n\nb\tz\tx\n");
  EXPECT_FALSE(builder.AddSourceFile(folder.Path() + "bad.tsv", error));
  // The blank second line adds no entry but is counted, so the number in the message matches the
  // line in the file.
  EXPECT_EQ(error, "line 3: bad part flags 'z'");
}

}  // namespace
}  // namespace tallomere
