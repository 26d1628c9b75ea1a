/*
 * Runs the dictionary's upkeep on real files in a temporary folder: registering, respelling,
 * deleting, repairing, sorting, compacting the record files and rebuilding the index, and the
 * recovery done at open after something was cut short. Words go in through RegisterWord and are
 * read back along two paths, FindWord through the index and Load or GetSpelling through the
 * records; an empty CheckDictionary result says that the two agree. The fixture's scripted user
 * interface supplies answers and button presses and collects the messages that the tests compare.
 * Tests that alter the files directly close the dictionary first and then open it again, because
 * that is where recovery takes place.
 */
#include "dictionary/maintenance.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/coding.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/index_engine.h"
#include "dictionary/tests/dictionary_fixture.h"
#include "testing/file_size_limit.h"

namespace tallomere {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

// Tests call Register without opening anything, so they rely on the base fixture leaving an open
// and empty dictionary. Numbers are then handed out from 0, which is why many tests use a loop
// counter as the word number.
class MaintenanceTest : public testing::DictionaryTest {
 protected:
  // A negative result marks a failed registration. EXPECT_GE records it but does not stop the
  // test, which then goes on with the cast value.
  static WordNumber Register(const std::string& spelling, const std::string& meaning = "") {
    CNorlVoca word;
    word.spelling = spelling;
    word.meaning = meaning;
    const std::int64_t n = RegisterWord(word);
    EXPECT_GE(n, 0) << spelling;
    return static_cast<WordNumber>(n);
  }
  // Reads the record by number without going through the index, so a meaning can be checked even
  // when the index is wrong.
  static std::string Meaning(WordNumber n) {
    CNorlVoca word;
    EXPECT_EQ(word.Load(n), WordIo::kOk);
    return word.meaning;
  }
  // What a refresh leaves once its temporary pair is complete and marked: the
  // first `count` words copied with the meaning "new", the main pair untouched.
  static void WriteMarkedTemporaryPair(WordNumber count) {
    // Passing true also clears away a leftover temporary pair, so the copies made below are the
    // whole of the new one.
    CloseDictionary(true);
    // A failed ASSERT returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(OpenDictionary(false), 0);
    for (WordNumber n = 0; n < count; ++n) {
      CNorlVoca word;
      ASSERT_EQ(word.Load(n), WordIo::kOk);
      CNorlVoca copy;
      // The copy keeps number n, because the index refers to words by number. Setting the store
      // before Save is what sends the record to the temporary pair and leaves the main one as it
      // was.
      copy.CopyFrom(n, word);
      copy.meaning = "new";
      copy.store = kTemporaryStore;
      ASSERT_EQ(copy.Save(), WordIo::kOk);
    }
    // Passing false leaves the temporary pair on disk. The marker is not there yet to protect it,
    // and it is written last because it vouches for a complete pair.
    CloseDictionary(false);
    WriteBytes(ReplaceMarkerPath(), "");
  }
};

TEST_F(MaintenanceTest, RegisteringIntoAnEmptyDictionary) {
  EXPECT_EQ(Register("apple"), 0u);
  // FindWord gives a number or -1, so 0 is a hit and must not be read as a failure. The miss on
  // "apples" shows that the whole key has to match.
  EXPECT_EQ(FindWord("apple"), 0);
  EXPECT_EQ(FindWord("APPLE"), 0);  // ASCII case is ignored by the key
  EXPECT_EQ(FindWord("apples"), -1);
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(MaintenanceTest, KeysLowerOnlyAsciiCapitals) {
  Register("caf\xE9");  // "café" in Windows-1252
  EXPECT_GE(FindWord("CAF\xE9"), 0);
  EXPECT_EQ(FindWord("caf\xC9"), -1);  // É is not lowered by the key rule
}

TEST_F(MaintenanceTest, SpellingsDifferingInCaseAreBothRegistered) {
  const WordNumber lower = Register("polish");
  const WordNumber upper = Register("Polish");
  EXPECT_EQ(FindWord("polish"), upper);  // the most recent of one key
  // The 0 is just a starting value: SeekKey replaces it with the number stored in the first entry
  // under the key, and StepForward goes on to the next one. The newer word comes first, and its
  // stored number carries the capital flag, which FindWord leaves out of its result.
  IndexEntry entry(DictionaryKey("polish"), 0);
  ASSERT_EQ(DictionaryIndex().SeekKey(entry), 1);
  EXPECT_EQ(entry.value, upper | kCapitalFlag);
  ASSERT_EQ(DictionaryIndex().StepForward(entry), 1);
  EXPECT_EQ(entry.value, lower);
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(MaintenanceTest, ChangingOnlyTheCaseMovesTheEntry) {
  const WordNumber n = Register("polish");
  CNorlVoca edited;
  ASSERT_EQ(edited.Load(n), WordIo::kOk);
  edited.spelling = "Polish";
  // The old spelling is passed in because the record already has to be matched to its existing
  // index entry. Here both spellings give the key "polish", yet the stored value must gain the
  // capital flag, so an unchanged key does not mean that the index can be left alone. The word is
  // not taken for a duplicate of itself either.
  EXPECT_EQ(SaveChangedWord(edited, "polish"), ChangeResult::kSaved);
  EXPECT_TRUE(ui_.Texts().empty());
  IndexEntry entry(DictionaryKey("polish"), 0);
  ASSERT_EQ(DictionaryIndex().SeekKey(entry), 1);
  EXPECT_EQ(entry.value, n | kCapitalFlag);
  EXPECT_EQ(GetSpelling(n), "Polish");
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(MaintenanceTest, RenamingToAnotherWordsSpellingIsRefused) {
  Register("apple", "a fruit");
  const WordNumber pear = Register("pear", "another fruit");
  CNorlVoca edited;
  ASSERT_EQ(edited.Load(pear), WordIo::kOk);
  // APPLE has the same key as the registered "apple" and is refused, while the last step of this
  // test accepts a capitalised twin of another word. Sharing a key is therefore not enough to make
  // a duplicate.
  edited.spelling = "APPLE";
  edited.meaning = "changed";
  EXPECT_EQ(SaveChangedWord(edited, "pear"), ChangeResult::kDuplicate);
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kSpellingAlreadyRegistered));
  // The refusal comes before anything is written: neither the spelling nor the changed meaning
  // reaches the record.
  EXPECT_EQ(GetSpelling(pear), "pear");
  EXPECT_EQ(Meaning(pear), "another fruit");
  EXPECT_TRUE(CheckDictionary().empty());

  // A change of case beyond ASCII onto another word's very spelling: the two
  // keys differ, so only that word's spelling tells.
  const WordNumber capitals = Register("R\xc9SUM\xc9");  // RÉSUMÉ
  const WordNumber small = Register("r\xe9sum\xe9");     // résumé
  ASSERT_EQ(edited.Load(capitals), WordIo::kOk);
  edited.spelling = "r\xe9sum\xe9";
  EXPECT_EQ(SaveChangedWord(edited, "R\xc9SUM\xc9"), ChangeResult::kDuplicate);
  EXPECT_EQ(GetSpelling(capitals), "R\xc9SUM\xc9");
  EXPECT_EQ(FindWord("r\xe9sum\xe9"), small);
  edited.spelling = "R\xe9sum\xe9";  // Résumé: a case twin, as Polish is of polish
  // The refused save left the record alone, so the old spelling to pass is still the one in
  // capitals.
  EXPECT_EQ(SaveChangedWord(edited, "R\xc9SUM\xc9"), ChangeResult::kSaved);
  EXPECT_EQ(GetSpelling(capitals), "R\xe9sum\xe9");
  EXPECT_TRUE(CheckDictionary().empty());
}

// A respelt word whose record cannot be written (a full disk) keeps its entry
// under the old spelling, so the save can be tried again once there is room.
TEST_F(MaintenanceTest, ARespeltWordThatCannotBeSavedKeepsItsOldEntry) {
  const WordNumber apple = Register("apple", "a fruit");
  CNorlVoca edited;
  ASSERT_EQ(edited.Load(apple), WordIo::kOk);
  edited.spelling = "Pear";
  edited.meaning = "changed";
  {
    // The limit is the present size of the detail file, so a block added at its end cannot be
    // written. The inner scope ends the limit before the second attempt.
    const testing::FileSizeLimit full(fs::file_size(DetailFilePath(kMainStore)));
    ASSERT_TRUE(full.Set());
    EXPECT_EQ(SaveChangedWord(edited, "apple"), ChangeResult::kFailed);
  }
  EXPECT_EQ(ui_.LastText(), MessageWith(msg::kCantWriteData, DetailFilePath(kMainStore)));
  EXPECT_EQ(GetSpelling(apple), "apple");
  EXPECT_EQ(FindWord("apple"), apple);
  // No entry under the new key may remain after the failure, or the index would lead from "pear"
  // to a record that still says "apple".
  EXPECT_EQ(FindWord("pear"), -1);
  EXPECT_TRUE(CheckDictionary().empty());

  // The edited word still holds the new spelling and meaning, and the record still holds the old
  // ones, so the same call can simply be repeated.
  EXPECT_EQ(SaveChangedWord(edited, "apple"), ChangeResult::kSaved);
  EXPECT_EQ(FindWord("pear"), apple);
  EXPECT_EQ(FindWord("apple"), -1);
  EXPECT_EQ(Meaning(apple), "changed");
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(MaintenanceTest, DeletedNumbersAreReused) {
  for (int i = 0; i < 20; ++i) Register("word" + std::to_string(i));
  ASSERT_EQ(DeleteWord(12, "word12"), 0);
  EXPECT_EQ(FindWord("word12"), -1);
  EXPECT_EQ(GetSpelling(12), "");
  // The 20 words took numbers 0 to 19. The freed 12 is used first; with no other gap left, the
  // next word goes to the end as number 20.
  EXPECT_EQ(Register("fresh"), 12u);
  EXPECT_EQ(Register("next"), 20u);
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(MaintenanceTest, RepairRemovesAStaleEntry) {
  const WordNumber n = Register("stale");
  // Writes the record without touching the index, which leaves an entry under "stale" for a word
  // now spelt "renamed" and no entry under the new spelling.
  testing::DictionaryTest::SaveWord(n, "renamed");  // header changed behind the index
  EXPECT_FALSE(CheckDictionary().empty());
  RepairEntry(n, "stale");
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kRegistrationNotNormal));
  EXPECT_EQ(FindWord("stale"), -1);
  // The repair dealt with the entry under the old spelling; the one under the new spelling is put
  // in here, before the check can come out empty.
  ASSERT_EQ(IndexWord(n, "renamed", true), 0);
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(MaintenanceTest, SortingAndDuplicateRemoval) {
  const WordNumber b = Register("Banana");
  const WordNumber a = Register("apple");
  const WordNumber c = Register("cherry");
  // Plain byte order would put "Banana" before "apple", since capitals have lower codes. The
  // expected a, b, c shows that case is ignored.
  std::vector<WordNumber> numbers{c, b, a};
  ASSERT_EQ(SortBySpelling(numbers), 0);
  EXPECT_EQ(numbers, (std::vector<WordNumber>{a, b, c}));
  // A depth of 0 means that each wait cursor shown during the sort was also taken down.
  EXPECT_EQ(ui_.WaitCursorDepth(), 0);

  // The first occurrence of a number stays in its place and later ones go, so the list need not be
  // sorted and is not sorted by the call.
  std::vector<WordNumber> repeated{5, 3, 5, 2, 3};
  RemoveDuplicateNumbers(repeated);
  EXPECT_EQ(repeated, (std::vector<WordNumber>{5, 3, 2}));
}

// 갃 (0x81 0x42) comes before 갵 (0x81 0x61): a second byte that looks like a
// capital is no letter and is not lowered for the order.
TEST(KoreanSorting, TrailBytesLikeCapitalsKeepTheCodePageOrder) {
  testing::TempProgramFolder folder(kKorean);
  testing::ScriptedUserInterface ui;
  ASSERT_EQ(OpenDictionary(true), 0);
  // The two spellings differ in their last byte, 0x61 for word 0 and 0x42 for word 1. Lowering
  // 0x42 as if it were the letter B would give 0x62, which sorts after 0x61 and would leave the
  // order 0, 1 instead of the expected 1, 0.
  const std::string spellings[] = {"\xB0\xA1\x81\x61", "\xB0\xA1\x81\x42"};
  for (WordNumber n = 0; n < 2; ++n) {
    CNorlVoca word;
    // The records are saved directly instead of being registered, so number and store have to be
    // set by hand. Sorting works from the records and needs no index entries.
    word.number = n;
    word.store = kMainStore;
    word.spelling = spellings[n];
    ASSERT_EQ(word.Save(), WordIo::kOk);
  }
  std::vector<WordNumber> numbers{0, 1};
  ASSERT_EQ(SortBySpelling(numbers), 0);
  EXPECT_EQ(numbers, (std::vector<WordNumber>{1, 0}));
  // There is no fixture here to close the dictionary, so the test does it before its folder object
  // goes out of scope.
  CloseDictionary(true);
}

TEST(WordStartRule, DependsOnTheLanguage) {
  struct Case {
    int language;
    const char* spelling;
    bool passes;
  };
  // The same bytes can pass in one language and fail in another: "apple" starts a word in English
  // but not in Mongolian. Among double-byte characters Korean accepts one starting with 0xC7 and
  // refuses one starting with 0x81.
  const Case cases[] = {
      {kEnglish, "apple", true},       {kEnglish, "Zoo", true},
      {kEnglish, "1st", false},        {kEnglish, "\xE9t\xE9", false},
      {kEnglish, "", false},           {kJapanese, "\xAA\xA2", true},
      {kJapanese, "a", false},         {kKorean, "\xC7\xD1", true},
      {kKorean, "\x81\x41", false},    {kMongolian, "apple", false},
      {kMongolian, "\xC4\xE0", false},
  };
  for (const Case& c : cases) {
    // IsWordStart takes the language from this global, so it is set before each call and put back
    // to English after the loop; otherwise later tests would run under the last case's language.
    Program().languageIndex = c.language;
    EXPECT_EQ(IsWordStart(c.spelling), c.passes) << c.language << " " << c.spelling;
  }
  Program().languageIndex = kEnglish;
}

// The dictionary as a snapshot of its files, for "nothing changed" checks.
std::string Snapshot() {
  // The index file is not part of the snapshot, so a test that cares about it has to check it
  // separately, for example with FindWord.
  return testing::ReadBytes(HeaderFilePath(kMainStore)) + "|" +
         testing::ReadBytes(DetailFilePath(kMainStore));
}

TEST_F(MaintenanceTest, RefreshKeepsOneBlockPerWordAndEveryNumber) {
  for (int i = 0; i < 30; ++i) Register("word" + std::to_string(i), "meaning " + std::to_string(i));
  // Three rounds over the ten numbers 0, 3, up to 27 make 30 further saves, whose superseded
  // detail blocks give the refresh something to drop.
  for (int round = 0; round < 3; ++round)
    for (WordNumber n = 0; n < 30; n += 3) SaveWord(n, "word" + std::to_string(n), "again");
  ASSERT_EQ(DeleteWord(7, "word7"), 0);
  const std::int64_t before = StoreDetailFile(kMainStore).Length();

  ASSERT_EQ(RefreshDictionary(), 0);
  EXPECT_LT(StoreDetailFile(kMainStore).Length(), before);
  // The count stays 30 although word 7 is gone. Closing the gap would renumber the words from 8 on
  // and break whatever refers to them by number.
  EXPECT_EQ(StoreCount(kMainStore), 30u);
  for (WordNumber n = 0; n < 30; ++n) {
    if (n == 7) {
      EXPECT_EQ(GetSpelling(n), "");
      continue;
    }
    EXPECT_EQ(FindWord("word" + std::to_string(n)), n);
    EXPECT_EQ(Meaning(n), n % 3 == 0 ? "again" : "meaning " + std::to_string(n));
  }
  EXPECT_TRUE(CheckDictionary().empty());
  EXPECT_FALSE(fs::exists(HeaderFilePath(kTemporaryStore)));
  // This is the name under which the previous index is kept while a new one is built, so it must
  // be gone after a successful run.
  EXPECT_FALSE(fs::exists(folder_.Path() + "_nrlVoca.dix"));
  // A refresh shows two progress windows, one for copying the records and one for rebuilding the
  // index. The first runs to 30, so the deleted number is counted too.
  ASSERT_EQ(ui_.Progress().size(), 2u);
  EXPECT_EQ(ui_.Progress()[0].title, "Arranging dictionary...");
  EXPECT_EQ(ui_.Progress()[0].buttonCaption, "Cancel");
  EXPECT_EQ(ui_.Progress()[0].high, 30);
  EXPECT_EQ(ui_.Progress()[1].title, "Arranging index file...");
}

TEST_F(MaintenanceTest, RefreshCancelledOrRefusedLeavesTheFilesUntouched) {
  for (int i = 0; i < 10; ++i) Register("word" + std::to_string(i));
  SaveWord(3, "word3", "superseded block");
  const std::string before = Snapshot();

  // Cancelling at the opening question ends the refresh before a progress window appears. The
  // second attempt gets past the question and is stopped part of the way through.
  ui_.QueueAnswers({Answer::kCancel});
  EXPECT_EQ(RefreshDictionary(), -1);
  EXPECT_TRUE(ui_.Progress().empty());

  ui_.PressProgressButtonAtPoll(5);
  EXPECT_EQ(RefreshDictionary(), -1);
  // Copying goes to the temporary pair and the main files are replaced only at the end, so
  // stopping midway needs no undo.
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(FindWord("word9"), 9);
  // The temporary pair goes at the next close that removes it.
  CloseDictionary(true);
  EXPECT_FALSE(fs::exists(HeaderFilePath(kTemporaryStore)));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(MaintenanceTest, AnInterruptedReplacementIsFinishedAtTheNextOpen) {
  for (int i = 0; i < 5; ++i) Register("word" + std::to_string(i), "old");
  // A refresh that stopped after the temporary pair was complete and marked,
  // with only the detail file renamed.
  ASSERT_NO_FATAL_FAILURE(WriteMarkedTemporaryPair(5));
  // The main pair is now mixed, with new detail blocks under old headers whose offsets belong to
  // the replaced file. The old details are gone, so the open can only go forward, by moving the
  // temporary header into place as well.
  fs::rename(DetailFilePath(kTemporaryStore), DetailFilePath(kMainStore));

  ASSERT_EQ(OpenDictionary(true), 0);
  EXPECT_FALSE(fs::exists(ReplaceMarkerPath()));
  EXPECT_FALSE(fs::exists(HeaderFilePath(kTemporaryStore)));
  for (WordNumber n = 0; n < 5; ++n) EXPECT_EQ(Meaning(n), "new");
}

TEST_F(MaintenanceTest, AReplacementThatCannotFinishKeepsTheNewPairForLater) {
  for (int i = 0; i < 5; ++i) Register("word" + std::to_string(i), "old");
  ASSERT_NO_FATAL_FAILURE(WriteMarkedTemporaryPair(5));
  // Something in the way of the header's rename: the detail file is renamed,
  // the header file is not.
  const std::string header = HeaderFilePath(kMainStore);
  fs::remove(header);
  // A file cannot be renamed over a folder, and having something inside also keeps the folder from
  // being removed as if it were empty.
  fs::create_directories(header + "/in-the-way");

  EXPECT_EQ(OpenDictionary(true), -1);
  EXPECT_EQ(ui_.Texts().back(), "Can't open '" + header + "' file.");
  CloseDictionary(true);  // as at exit: the pending pair must survive it
  EXPECT_TRUE(fs::exists(ReplaceMarkerPath()));
  EXPECT_TRUE(fs::exists(HeaderFilePath(kTemporaryStore)));

  // With the obstacle gone, the next open has to finish from a half-done state: the detail file is
  // already in place and just the header remains to be moved.
  fs::remove_all(header);
  ASSERT_EQ(OpenDictionary(true), 0);
  EXPECT_FALSE(fs::exists(ReplaceMarkerPath()));
  EXPECT_EQ(StoreCount(kMainStore), 5u);
  for (WordNumber n = 0; n < 5; ++n) EXPECT_EQ(Meaning(n), "new");
}

TEST_F(MaintenanceTest, AnUnreadableRecordKeepsItsNumberDuringRefresh) {
  for (int i = 0; i < 4; ++i) Register("word" + std::to_string(i), "meaning");
  CNorlVoca broken;
  ASSERT_EQ(broken.LoadHeader(2), WordIo::kOk);
  // The offset now points two bytes before the end of the detail file, so reading the block runs
  // out of data while the header, with its spelling, stays readable.
  broken.detailOffset = static_cast<std::int32_t>(StoreDetailFile(kMainStore).Length() - 2);
  ASSERT_EQ(broken.SaveHeader(), WordIo::kOk);

  ASSERT_EQ(RefreshDictionary(), 0);
  // Searches all the messages instead of the last one, since the refresh goes on after reporting
  // the bad record.
  EXPECT_NE(std::find(ui_.Texts().begin(), ui_.Texts().end(),
                      "Can't read data about 'word2'(2) from the data file.\n\nPlease, check if "
                      "the file has been corrupted or not."),
            ui_.Texts().end());
  // The spelling comes from the header, so the word keeps its number and its index entry and loses
  // just the meaning. Word 3 shows that the damage does not spread to its neighbour.
  EXPECT_EQ(FindWord("word2"), 2);
  EXPECT_EQ(Meaning(2), "");
  EXPECT_EQ(Meaning(3), "meaning");
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(MaintenanceTest, CancelledIndexRebuildRestoresThePreviousIndex) {
  for (int i = 0; i < 50; ++i) Register("word" + std::to_string(i));
  // Closing first puts the finished index on disk, so the bytes read next are a fair copy to
  // compare with. The same is done again before the second reading.
  CloseDictionary(true);
  const std::string index = ReadBytes(IndexFilePath());
  ASSERT_EQ(OpenDictionary(true), 0);

  // Presses the button at the 25th poll, so the rebuild has begun and the previous index has to be
  // brought back.
  ui_.PressProgressButtonAtPoll(25);
  EXPECT_EQ(RebuildIndex(), -1);
  EXPECT_FALSE(fs::exists(folder_.Path() + "_nrlVoca.dix"));
  EXPECT_TRUE(IsDictionaryOpen());
  CloseDictionary(true);
  EXPECT_EQ(ReadBytes(IndexFilePath()), index);
  ASSERT_EQ(OpenDictionary(true), 0);
  EXPECT_EQ(FindWord("word49"), 49);
}

TEST_F(MaintenanceTest, RebuildFindsWordsAfterTheIndexWasEmptied) {
  // 7919 and 1000 share no factor, so the 300 spellings are all different and arrive out of order:
  // w0, w919, w838 and so on. Word 0 is "w0", which the last check relies on.
  for (int i = 0; i < 300; ++i) Register("w" + std::to_string(i * 7919 % 1000));
  CloseDictionary(true);
  {
    // The new index is well formed but has no entries, and the open accepts it as it is. The loss
    // shows in CheckDictionary, and RebuildIndex restores the entries from the headers.
    IndexFile empty;
    empty.Create(IndexFilePath(), true);
  }
  ASSERT_EQ(OpenDictionary(true), 0);
  EXPECT_FALSE(CheckDictionary().empty());
  ASSERT_EQ(RebuildIndex(), 0);
  EXPECT_TRUE(CheckDictionary().empty());
  EXPECT_EQ(FindWord("w0"), 0);
}

}  // namespace
}  // namespace tallomere

namespace tallomere {
namespace {

// What an open finds that a crash or a cut file left behind, and what it does:
// the index is rebuilt from the headers, with the message, before any write.
class OpenRecoveryTest : public MaintenanceTest {
 protected:
  // A header written without its index entry, as a crash between the two leaves it.
  static void SaveOrphan() {
    CNorlVoca orphan;
    // Number 5 is the next one free after the five words, 0 to 4, that the test registers first.
    // Save writes the record without an index entry.
    orphan.number = 5;
    orphan.store = kMainStore;
    orphan.spelling = "orphan";
    ASSERT_EQ(orphan.Save(), WordIo::kOk);
  }

  // Each case starts on an empty dictionary of its own.
  static bool OpenEmptyDictionary() {
    CloseDictionary(true);
    fs::remove_all(LanguageFolder());
    fs::create_directories(LanguageFolder());
    return OpenDictionary(true) == 0;
  }
};

TEST_F(OpenRecoveryTest, AnIndexThatDoesNotMatchTheHeadersIsRebuilt) {
  struct Case {
    const char* name;
    // The first function runs on the open dictionary, the second on the closed files. Both are
    // plain function pointers, so they take static functions and lambdas without captures.
    void (*whileOpen)();
    void (*afterClose)();
    WordNumber count;  // records left
  };
  // An orphan added to the five words leaves 6 records. Cutting the header file to 180 bytes, at
  // 60 bytes a record, leaves 3 and makes the index entries for words 3 and 4 point at nothing.
  const Case cases[] = {
      {"session marker left by a crash", SaveOrphan,
       [] { testing::WriteBytes(LanguageFile(".open"), ""); }, 6},
      {"header file cut to three records", [] {},
       [] { fs::resize_file(HeaderFilePath(kMainStore), 3 * 60); }, 3},
      {"previous index of an interrupted rebuild", SaveOrphan,
       [] { fs::copy_file(IndexFilePath(), Program().programFolder + "_nrlVoca.dix"); }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenEmptyDictionary());
    for (const char* w : {"ant", "bee", "cat", "dog", "eel"}) Register(w);
    c.whileOpen();
    CloseDictionary(true);
    c.afterClose();
    ui_.ClearTexts();

    ASSERT_EQ(OpenDictionary(true), 0);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageText(msg::kIndexRebuiltAtOpen)});
    EXPECT_EQ(StoreCount(kMainStore), c.count);
    EXPECT_TRUE(CheckDictionary().empty());
    EXPECT_FALSE(fs::exists(LanguageFile(".open")));
    EXPECT_FALSE(fs::exists(Program().programFolder + "_nrlVoca.dix"));
    // "eel" is word 4 and "orphan" word 5, so a count of 3 loses both and a count of 6 keeps both.
    EXPECT_EQ(FindWord("eel"), c.count > 4 ? 4 : -1);
    EXPECT_EQ(FindWord("orphan"), c.count > 5 ? 5 : -1);
    // The next word takes the first number past the headers that are left.
    EXPECT_EQ(Register("fox"), c.count);

    ui_.ClearTexts();
    CloseDictionary(true);
    ASSERT_EQ(OpenDictionary(true), 0);
    EXPECT_TRUE(ui_.Texts().empty()) << "a clean close leaves nothing to rebuild";
  }
}

// An index that cannot be read at all is kept aside under its own name and
// rebuilt from the headers, with one message naming both and what was wrong.
TEST_F(OpenRecoveryTest, AnIndexThatCannotBeReadIsKeptAsideAndRebuilt) {
  struct Case {
    const char* name;
    // Damages the index; the problem the message names.
    std::string (*damage)(const std::string& path, std::int32_t freeHead);
  };
  const Case cases[] = {
      {"random bytes",
       [](const std::string& path, std::int32_t) {
         // The file is long enough to hold a header, so the size check passes and the level count,
         // with its bytes all 0xFF, reads as -1.
         WriteBytes(path, std::string(2048, '\xFF'));
         return std::string("level count -1 out of range 1..8");
       }},
      {"no bytes",
       [](const std::string& path, std::int32_t) {
         fs::resize_file(path, 0);
         return std::string("the file has 0 bytes, fewer than the 1032 of its header");
       }},
      {"cut after the root",
       [](const std::string& path, std::int32_t freeHead) {
         // Exactly the header is left, so the level count is still good. The free-list head now
         // points past the end of the file, and that is what the message reports.
         fs::resize_file(path, 1032);
         return "free-list head " + std::to_string(freeHead) + " is not a block of the file";
       }},
      {"a folder in its place",
       [](const std::string& path, std::int32_t) {
         fs::remove(path);
         fs::create_directory(path);
         return std::string("cannot open (Is a directory)");
       }},
      {"a block on the free list that is not marked free",
       [](const std::string& path, std::int32_t freeHead) {
         std::string bytes = ReadBytes(path);
         // Overwrites the field 8 bytes into the first free block that marks it as free. The block
         // is still on the list, so list and mark now disagree.
         PutLeI32(reinterpret_cast<std::uint8_t*>(bytes.data()) + freeHead + 8, -1);
         WriteBytes(path, bytes);
         return "block at offset " + std::to_string(freeHead) +
                " on the free list is not marked free";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenEmptyDictionary());
    std::vector<std::string> spellings;
    // Number i gets the spelling w followed by 1000 + i. The fixed width makes key order equal to
    // number order, so deleting numbers 0 to 149 empties one unbroken stretch of keys.
    for (int i = 0; i < 300; ++i) spellings.push_back("w" + std::to_string(1000 + i));
    for (const std::string& w : spellings) Register(w);
    // Deleting most words merges blocks, which go on the free list.
    for (WordNumber n = 0; n < 150; ++n) ASSERT_EQ(DeleteWord(n, spellings[n]), 0);
    // Read while the index is open, since two cases name this offset in their expected message.
    // The assertion makes sure that there is a free block to damage.
    const std::int32_t freeHead = DictionaryIndex().FreeListHead();
    ASSERT_NE(freeHead, kNoBlock);
    CloseDictionary(true);
    const std::string path = IndexFilePath();
    const std::string problem = c.damage(path, freeHead);
    // A folder has no bytes to compare, so for that case the test checks just that the item set
    // aside is still a folder.
    const bool folder = fs::is_directory(path);
    const std::string damaged = folder ? "" : ReadBytes(path);
    ui_.ClearTexts();

    ASSERT_EQ(OpenDictionary(true), 0);
    const std::string aside = path + ".damaged";
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessagePrintf(msg::kIndexDamaged, path.c_str(),
                                                                  problem.c_str(), aside.c_str())});
    EXPECT_EQ(fs::is_directory(aside), folder);
    if (!folder) {
      EXPECT_EQ(ReadBytes(aside), damaged);
    }
    EXPECT_TRUE(CheckDictionary().empty());
    // w1250 is number 250 and was kept; w1100 is number 100 and was among those deleted, so the
    // rebuild must not bring it back.
    EXPECT_EQ(FindWord("w1250"), 250);
    EXPECT_EQ(FindWord("w1100"), -1);
    // Deleted numbers are reused, so the new word is compared with the number it was given, not
    // with 300.
    const WordNumber fox = Register("fox");
    EXPECT_EQ(FindWord("fox"), fox);

    ui_.ClearTexts();
    CloseDictionary(true);
    ASSERT_EQ(OpenDictionary(true), 0);
    EXPECT_TRUE(ui_.Texts().empty()) << "the rebuilt index is read as it is";
  }
}

}  // namespace
}  // namespace tallomere
