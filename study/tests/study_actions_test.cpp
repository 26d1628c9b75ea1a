/*
 * Checks that a study action changes the stored record, the Desk's pools and the notices to the
 * windows together, and that initializing clears just the chosen parts of the records. Most tests
 * write records with Set, sort words 0 to 4 into pools with PoolDesk, run one action through Apply
 * and compare the results. Set writes only the record file, so it has to come before PoolDesk for
 * the pools to match. The later tests call InitializeStudyRecords directly and read its questions
 * and progress from ui_.
 */
#include "study/study_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/language.h"
#include "dictionary/tests/dictionary_fixture.h"

namespace tallomere {
namespace {

// Keeps what the notices carried, in call order, for the tests to compare. Only the latest Desk
// count is kept; it starts at -1, so a reported count of 0 can be told from no call.
class RecordingEvents final : public IStudyEvents {
 public:
  // Stands in for a screen showing handOverWord. It is off by default, so dictionary toggles are
  // then carried out by ApplyStudyAction itself.
  bool HandOverMarkToggle(WordNumber number, StudyAction) override {
    return handOver && number == handOverWord;
  }
  void PlaySound(std::string_view name) override { sounds.emplace_back(name); }
  void RefreshStatisticPanel(std::uint16_t bits, const DeskState& desk) override {
    panelBits.push_back(bits);
    panelCount = desk.wordCount;
  }
  void RefreshDictionaryWord(WordNumber number) override { dictionaryWords.push_back(number); }

  bool handOver = false;
  WordNumber handOverWord = kNoWord;
  std::vector<std::string> sounds;
  std::vector<std::uint16_t> panelBits;
  int panelCount = -1;
  std::vector<WordNumber> dictionaryWords;
};

// Ten words in the dictionary; words 0..4 are on the Desk.
class StudyActionsTest : public testing::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    for (WordNumber n = 0; n < 10; ++n) SaveWord(n, "word" + std::to_string(n));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // record file.
    ASSERT_TRUE(records_.Open(LanguageFile(".smk")));
  }
  void TearDown() override {
    records_.Close();
    DictionaryTest::TearDown();
  }

  void Set(WordNumber n, StudyRecord r) { WriteStudyRecord(records_, n, r); }
  // Clearing first lets a test call this again after Set and have the five words sorted afresh
  // rather than added twice.
  void PoolDesk() {
    desk_.ClearPools();
    for (WordNumber n = 0; n < 5; ++n) AddDeskWord(desk_, records_, n);
  }
  // The context is built for each call, so a test can change soundOn_ between two actions.
  StudyRecord Apply(WordNumber n, StudyAction a) {
    StudyContext context{records_, desk_, events_, soundOn_};
    return ApplyStudyAction(context, n, a);
  }
  bool In(int pool, WordNumber n) const { return PoolContains(desk_.pools[pool], n); }
  // The numbers come in rising order. Pools 0 to 6 stand for the levels, 7 for the check mark and
  // 8 for the master mark.
  std::vector<int> PoolsOf(WordNumber n) const {
    std::vector<int> pools;
    for (int p = 0; p < kDeskPoolCount; ++p)
      if (In(p, n)) pools.push_back(p);
    return pools;
  }

  StudyRecordFile records_;
  DeskState desk_;
  RecordingEvents events_;
  bool soundOn_ = true;
};

TEST_F(StudyActionsTest, RecordsThatCannotBeWrittenChangeNoPoolsAndAreSaid) {
  PoolDesk();
  const DeskState before = desk_;
  // This first call proves that the action does move word 0, so unchanged pools after the failed
  // write mean something.
  const StudyRecord moved = Apply(0, StudyAction::kCorrect);  // word 0 changes pools
  ASSERT_NE(desk_.pools, before.pools);
  // Only the pools are put back; the record file keeps the first answer.
  desk_ = before;
  records_.Close();  // every write now fails
  bool failed = false;
  StudyContext context{records_, desk_, events_, soundOn_};
  EXPECT_EQ(ApplyStudyAction(context, 0, StudyAction::kCorrect, &failed), StudyRecord{});
  EXPECT_TRUE(failed);
  EXPECT_EQ(desk_.pools, before.pools);
  EXPECT_NE(ui_.LastText().find("could not be written"), std::string::npos);
  EXPECT_NE(moved, StudyRecord{});
  // Initializing stops at the first record it cannot write, and says so.
  ui_.ClearTexts();
  int rebuilt = 0;
  EXPECT_EQ(InitializeStudyRecords(records_, InitializeScope::kAllWords, {true, true, true},
                                   nullptr, [&] { ++rebuilt; }),
            InitializeResult::kFailed);
  EXPECT_NE(ui_.LastText().find("could not be written"), std::string::npos);
  // The rebuild callback runs even though initializing failed.
  EXPECT_EQ(rebuilt, 1);
}

TEST_F(StudyActionsTest, AddDeskWordSortsByLevelAndMarks) {
  Set(1, {10, 10, 1, 0});  // level 4, checked
  // A score of 0 is level 3, yet the master mark keeps the word out of pool 3.
  Set(2, {0, 0, 1, 1});    // both marks: pool 7 and pool 8 only
  Set(3, {-30, -30, 0, 1});
  PoolDesk();
  EXPECT_EQ(PoolsOf(0), (std::vector<int>{3}));
  EXPECT_EQ(PoolsOf(1), (std::vector<int>{4, 7}));
  EXPECT_EQ(PoolsOf(2), (std::vector<int>{7, 8}));
  EXPECT_EQ(PoolsOf(3), (std::vector<int>{8}));
  EXPECT_EQ(desk_.wordCount, 5);
  // Beyond the main store's record count: skipped.
  EXPECT_FALSE(AddDeskWord(desk_, records_, 10));
  EXPECT_EQ(desk_.wordCount, 5);
}

TEST_F(StudyActionsTest, AnswersMoveTheWordBetweenLevelPoolsAndAreWritten) {
  PoolDesk();
  const StudyRecord r = Apply(0, StudyAction::kCorrect);
  EXPECT_EQ(r, (StudyRecord{10, 10, 0, 0}));
  EXPECT_EQ(PoolsOf(0), (std::vector<int>{4}));
  // A moved word goes to the end of its new pool.
  EXPECT_EQ(desk_.pools[4].back(), 0u);
  EXPECT_EQ(ReadStudyRecord(records_, 0), r);
  EXPECT_TRUE(events_.sounds.empty());
  // The dictionary window is told about an answer too, although no mark changed and no sound was
  // played.
  EXPECT_EQ(events_.dictionaryWords, (std::vector<WordNumber>{0}));

  // A master-marked word's counters move, but it stays in the master pool.
  Set(1, {0, 0, 0, 1});
  PoolDesk();
  // The new score of -50 would mean level 2, but pool 2 must not receive a master-marked word.
  EXPECT_EQ(Apply(1, StudyAction::kWrong), (StudyRecord{-10, -10, 0, 1}));
  EXPECT_EQ(PoolsOf(1), (std::vector<int>{8}));
}

TEST_F(StudyActionsTest, CheckOnAMasterMarkedWordClearsTheMasterMark) {
  // The score is 40 + 60 = 100, exactly the threshold of level 5.
  Set(2, {20, 20, 0, 1});  // level 5, master
  PoolDesk();
  const StudyRecord r = Apply(2, StudyAction::kToggleCheck);
  EXPECT_EQ(r, (StudyRecord{20, 20, 1, 0}));
  EXPECT_EQ(PoolsOf(2), (std::vector<int>{5, 7}));
  EXPECT_EQ(ReadStudyRecord(records_, 2), r);
  // Two marks changed, but only the sound of the toggled one is played.
  EXPECT_EQ(events_.sounds, (std::vector<std::string>{"IMPOCHK"}));
  // And off again.
  Apply(2, StudyAction::kToggleCheck);
  EXPECT_EQ(PoolsOf(2), (std::vector<int>{5}));
}

TEST_F(StudyActionsTest, MasterOnACheckMarkedWordClearsTheCheckMark) {
  Set(3, {-10, -10, 1, 0});  // level 2, checked
  PoolDesk();
  soundOn_ = false;
  const StudyRecord r = Apply(3, StudyAction::kToggleMaster);
  EXPECT_EQ(r, (StudyRecord{-10, -10, 0, 1}));
  EXPECT_EQ(PoolsOf(3), (std::vector<int>{8}));
  EXPECT_TRUE(events_.sounds.empty());  // sound effects off
  Apply(3, StudyAction::kToggleMaster);
  // Taking the master mark off brings back the level pool but not the check mark it replaced, so
  // pool 7 stays without the word.
  EXPECT_EQ(PoolsOf(3), (std::vector<int>{2}));
  // Marks move a word between pools without changing how many words the Desk has.
  EXPECT_EQ(desk_.wordCount, 5);
}

TEST_F(StudyActionsTest, TogglingAWordOffTheDeskChangesOnlyItsRecord) {
  PoolDesk();
  const auto before = desk_.pools;
  EXPECT_EQ(Apply(7, StudyAction::kToggleCheck), (StudyRecord{0, 0, 1, 0}));
  // The rule that one mark clears the other holds for a word in no pool as well: the check mark
  // set just before is gone.
  EXPECT_EQ(Apply(7, StudyAction::kToggleMaster), (StudyRecord{0, 0, 0, 1}));
  EXPECT_EQ(desk_.pools, before);
  EXPECT_EQ(ReadStudyRecord(records_, 7), (StudyRecord{0, 0, 0, 1}));
}

TEST_F(StudyActionsTest, ResetTakesTheWordOffThePoolsAndTheScreen) {
  Set(4, {10, 10, 1, 0});
  PoolDesk();
  // Set by hand so that the reset has a current word to take away.
  desk_.currentWord = 4;
  EXPECT_EQ(Apply(4, StudyAction::kReset), StudyRecord{});
  EXPECT_TRUE(PoolsOf(4).empty());
  EXPECT_EQ(desk_.wordCount, 4);
  EXPECT_EQ(desk_.currentWord, kNoWord);
  EXPECT_EQ(events_.panelBits.back(), 0);  // no current word
  // A word on no pool: the count stays.
  Apply(8, StudyAction::kReset);
  EXPECT_EQ(desk_.wordCount, 4);
}

TEST_F(StudyActionsTest, DictionaryTogglesGoToTheScreenShowingTheWord) {
  PoolDesk();
  events_.handOver = true;
  events_.handOverWord = 1;
  // Word 1 belongs to the screen, so the empty record comes back and neither the file nor the
  // panel is touched.
  EXPECT_EQ(Apply(1, StudyAction::kToggleCheckFromDictionary), StudyRecord{});
  EXPECT_EQ(ReadStudyRecord(records_, 1), StudyRecord{});
  EXPECT_TRUE(events_.panelBits.empty());
  // Another word is toggled here.
  EXPECT_EQ(Apply(2, StudyAction::kToggleMasterFromDictionary), (StudyRecord{0, 0, 0, 1}));
  EXPECT_EQ(PoolsOf(2), (std::vector<int>{8}));
}

TEST_F(StudyActionsTest, PanelGetsTheCurrentWordsBits) {
  Set(1, {30, 30, 0, 0});
  PoolDesk();
  desk_.currentWord = 1;
  Apply(0, StudyAction::kCorrect);
  // The panel describes current word 1 and not word 0, which was answered: a score of 150 is level
  // 6, and 1 << 6 is 0x0040.
  EXPECT_EQ(events_.panelBits.back(), 0x0040);
  EXPECT_EQ(events_.panelCount, 5);
}

TEST_F(StudyActionsTest, InitializeMasksTheChosenBytesOfEveryRecord) {
  Set(0, {30, 30, 1, 1});
  // The last possible number, far beyond the ten saved words, shows that this scope covers the
  // whole record range.
  Set(kMaxWords - 1, {-20, -20, 1, 1});
  int rebuilt = 0;
  // The three switches stand for the study indices, the check marks and the master marks; here
  // only the check marks are cleared.
  const auto result = InitializeStudyRecords(records_, InitializeScope::kAllWords,
                                             {false, true, false}, nullptr, [&] { ++rebuilt; });
  EXPECT_EQ(result, InitializeResult::kDone);
  EXPECT_EQ(ReadStudyRecord(records_, 0), (StudyRecord{30, 30, 0, 1}));
  EXPECT_EQ(ReadStudyRecord(records_, kMaxWords - 1), (StudyRecord{-20, -20, 0, 1}));
  EXPECT_EQ(rebuilt, 1);
  ASSERT_EQ(ui_.Progress().size(), 1u);
  EXPECT_EQ(ui_.Progress()[0].texts, (std::vector<std::string>{"Initializing study record..."}));
  EXPECT_EQ(ui_.Progress()[0].buttonCaption, "Stop");
  EXPECT_EQ(ui_.Progress()[0].high, static_cast<int>(kMaxWords));
  EXPECT_EQ(ui_.Progress()[0].position, static_cast<int>(kMaxWords));
  EXPECT_TRUE(ui_.Progress()[0].closed);
  EXPECT_EQ(ui_.Texts()[0],
            "Do you really want to initialize the study record (study indices, check marks, and "
            "master marks) ?");
}

TEST_F(StudyActionsTest, InitializeRefusalsChangeNothing) {
  Set(0, {30, 30, 1, 1});
  int rebuilt = 0;
  // The one queued answer is used up by the first call, so the second call is refused for its
  // empty choice and not by Cancel.
  ui_.QueueAnswers({Answer::kCancel});
  EXPECT_EQ(
      InitializeStudyRecords(records_, InitializeScope::kAllWords, {}, nullptr, [&] { ++rebuilt; }),
      InitializeResult::kCancelled);
  EXPECT_EQ(InitializeStudyRecords(records_, InitializeScope::kAllWords, {false, false, false},
                                   nullptr, [&] { ++rebuilt; }),
            InitializeResult::kNoChoice);
  EXPECT_EQ(ui_.LastText(),
            "You should check at least one item in the 'How to Initialize' option.");
  EXPECT_EQ(ReadStudyRecord(records_, 0), (StudyRecord{30, 30, 1, 1}));
  EXPECT_EQ(rebuilt, 0);
  // Both refusals come before the progress window opens.
  EXPECT_TRUE(ui_.Progress().empty());
}

// The records are written back in runs: those of words between the Desk's
// words in number order keep what they hold.
TEST_F(StudyActionsTest, InitializeDeskScopeChangesOnlyTheDeskWords) {
  for (WordNumber n = 0; n < 7; ++n) Set(n, {10, 10, 1, 1});
  // Words 2 to 4 lie between the two Desk words and start with the same record, so a run written
  // over them would show. The list is out of order and names 5 twice, and a null rebuild callback
  // is accepted.
  const auto result = InitializeStudyRecords(
      records_, InitializeScope::kDeskWords, {false, true, true},
      [](std::vector<WordNumber>& words) {
        words = {5, 1, 5};
      },
      nullptr);
  EXPECT_EQ(result, InitializeResult::kDone);
  for (WordNumber n = 0; n < 7; ++n)
    EXPECT_EQ(ReadStudyRecord(records_, n),
              (n == 1 || n == 5 ? StudyRecord{10, 10, 0, 0} : StudyRecord{10, 10, 1, 1}))
        << "word " << n;
}

TEST_F(StudyActionsTest, InitializeDeskScopeStopsAtOnceWhenStopIsPressed) {
  for (WordNumber n = 0; n < 5; ++n) Set(n, {10, 10, 1, 1});
  int rebuilt = 0;
  ui_.PressProgressButtonAtPoll(3);  // before the third record
  const auto result = InitializeStudyRecords(
      records_, InitializeScope::kDeskWords, {true, false, false},
      [](std::vector<WordNumber>& words) {
        words = {4, 3, 3, 2, 1};
      },
      [&] { ++rebuilt; });
  EXPECT_EQ(result, InitializeResult::kStopped);
  // Two records were done before the stop, word 4 and the first 3. Word 2 comes later in the list
  // and keeps its counters.
  EXPECT_EQ(ReadStudyRecord(records_, 4), (StudyRecord{0, 0, 1, 1}));
  EXPECT_EQ(ReadStudyRecord(records_, 3), (StudyRecord{0, 0, 1, 1}));
  EXPECT_EQ(ReadStudyRecord(records_, 2), (StudyRecord{10, 10, 1, 1}));
  // The repeated 3 counts as a step of its own, which makes five and not four.
  EXPECT_EQ(ui_.Progress()[0].high, 5);
  EXPECT_EQ(rebuilt, 1);              // the pools are rebuilt after a stop too
  EXPECT_EQ(ui_.Texts().size(), 1u);  // no question on Stop
}

}  // namespace
}  // namespace tallomere
