/*
 * Checks how a QuizSession chooses a question: a random draw gives a starting level, a walk visits
 * the level pools from there, a list of asked words holds back repeats, and choices and texts are
 * then made for the word. Tests write words and study records first and pool the Desk afterwards,
 * because a word's pools follow from its record. GenerateQuestion and the pool pick return
 * negative codes on failure, while NewQuestion turns them into an outcome and a message. The
 * random source and the walk are shared between sessions, so tests that depend on them set them
 * explicitly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "quiz/tests/quiz_fixture.h"

namespace tallomere {
namespace {

using testing::QuizTest;

TEST(LevelDrawTest, FirstLevelWhoseEntryReachesTheDraw) {
  struct Row {
    int r, all, lower;
  };
  // The rows lie on both sides of the boundaries, and a table entry counts as reached when it
  // equals the draw. A draw of 45 still gives level 2 in the first table and 46 gives 3; in the
  // second table 30 gives 0 and 31 gives 1.
  const Row rows[] = {{0, 0, 0},  {10, 0, 0}, {11, 1, 0}, {30, 2, 0}, {31, 2, 1},
                      {45, 2, 1}, {46, 3, 1}, {61, 3, 2}, {81, 3, 2}, {82, 4, 2},
                      {86, 4, 3}, {92, 4, 4}, {96, 5, 5}, {99, 5, 5}};
  for (const Row& row : rows) {
    EXPECT_EQ(LevelOfDraw(kAllLevelTable, row.r), row.all) << row.r;
    EXPECT_EQ(LevelOfDraw(kLowerLevelTable, row.r), row.lower) << row.r;
  }
}

class WalkTest : public QuizTest {
 protected:
  // Returns the results of a number of steps from a given walk state. A negative number in the
  // list is the code that ends the walk.
  std::vector<int> Walk(TestAttribute attribute, QuestionWalk start, int steps) {
    QuizSession session(Context(), Options(TestStyle::kTest1, attribute));
    // The walk is not part of the session, so it can be set from outside. Passing false to
    // NextQuestionLevel goes on from this state, where true would begin a new walk.
    ProgramQuestionWalk() = start;
    std::vector<int> levels;
    for (int i = 0; i < steps; ++i) levels.push_back(session.NextQuestionLevel(false));
    return levels;
  }
};

TEST_F(WalkTest, GoesDownToZeroThenUpFromAboveTheStart) {
  // From a start of 2 the walk goes down through 1 and 0, then jumps to 3, just above the start,
  // and climbs to 6. The start level itself does not come again, and -11 says that nothing is
  // left. For kLower the climb ends after 3, with -12.
  EXPECT_EQ(Walk(TestAttribute::kAll, {2, 2, -1}, 7), (std::vector<int>{1, 0, 3, 4, 5, 6, -11}));
  EXPECT_EQ(Walk(TestAttribute::kLower, {2, 2, -1}, 4), (std::vector<int>{1, 0, 3, -12}));
  // Lower may visit the level just above a start of 3, and all levels above
  // a start in the positive ones on its way down.
  EXPECT_EQ(Walk(TestAttribute::kLower, {3, 3, -1}, 5), (std::vector<int>{2, 1, 0, 4, -12}));
  EXPECT_EQ(Walk(TestAttribute::kLower, {5, 5, -1}, 7), (std::vector<int>{4, 3, 2, 1, 0, 6, -12}));
  // Level 6 is the top, so nothing lies above this start and the walk ends straight after 0.
  EXPECT_EQ(Walk(TestAttribute::kAll, {6, 6, -1}, 7), (std::vector<int>{5, 4, 3, 2, 1, 0, -11}));
}

TEST_F(WalkTest, SinglePoolAttributesEndAfterTheirPool) {
  struct Row {
    TestAttribute attribute;
    int first, next;
  };
  // Pool 3 holds the words at index zero, pool 7 the check marks and pool 8 the master marks. The
  // codes are the ones an empty Desk gives for the same attributes.
  const Row rows[] = {{TestAttribute::kZeroOnly, 3, -25},
                      {TestAttribute::kCheckOnly, 7, -23},
                      {TestAttribute::kMasterOnly, 8, -24}};
  for (const Row& row : rows) {
    QuizSession session(Context(), Options(TestStyle::kTest1, row.attribute));
    EXPECT_EQ(session.NextQuestionLevel(true), row.first);
    EXPECT_EQ(session.NextQuestionLevel(false), row.next);
  }
}

TEST_F(WalkTest, EveryTenthQuestionStartsAtTheCheckPool) {
  AddWords(23);
  // Words 20..22 carry both marks: in the check and master pools, in no level
  // pool, so only the check-pool start can ask them.
  for (WordNumber n = 20; n < 23; ++n) SetRecord(n, {0, 0, 1, 1});
  PoolDeskRange(0, 23);
  QuizSession session(Context(), Options(TestStyle::kTest1));
  // Questions 1, 11 and 21 should start at the check pool, which has exactly three words for these
  // three visits. The other 18 questions have to come from the twenty unmarked words, so a walk
  // that strayed into the check pool would show at once.
  for (int q = 1; q <= 21; ++q) {
    ASSERT_EQ(session.GenerateQuestion(), 0) << q;
    EXPECT_EQ(session.Current().word >= 20, q % 10 == 1) << "question " << q;
  }
  EXPECT_EQ(session.QuestionCounter(), 21);
  // The walk from the check pool goes on at level 3 and below.
  EXPECT_EQ(ProgramQuestionWalk().start, 3);
}

TEST_F(QuizTest, NCandidatesAreAskedOnceEachBeforeAnyRepeats) {
  AddWords(40);
  PoolDeskRange(0, 12);
  QuizSession session(Context(), Options(TestStyle::kTest1));
  std::set<WordNumber> asked;
  for (int q = 0; q < 12; ++q) {
    ASSERT_EQ(session.GenerateQuestion(), 0);
    EXPECT_TRUE(asked.insert(session.Current().word).second) << "repeat at question " << q + 1;
  }
  // The cap is one less than the number of candidates: 12 words give 11. A full list therefore
  // leaves one word free, and the next pick can't run dry. The last position is 10 because
  // positions count from 0.
  EXPECT_EQ(session.QuestionCap(), 11u);
  EXPECT_EQ(session.QuestionList().size(), 11u);
  EXPECT_EQ(session.ListPosition(), 10);
  // The 13th may repeat: the oldest entry has left the list.
  ASSERT_EQ(session.GenerateQuestion(), 0);
  EXPECT_EQ(session.QuestionList().size(), 11u);
}

TEST_F(QuizTest, ASingleCandidateIsAskedEveryTimeWithAnEmptyList) {
  AddWords(10);
  PoolDesk({4});
  QuizSession session(Context(), Options(TestStyle::kTest2));
  for (int q = 0; q < 3; ++q) {
    ASSERT_EQ(session.GenerateQuestion(), 0);
    EXPECT_EQ(session.Current().word, 4u);
    // By the same rule one candidate gives a cap of 0. If word 4 stayed in the list, it would
    // block itself and the second question would fail.
    EXPECT_TRUE(session.QuestionList().empty());
  }
}

TEST_F(QuizTest, QuestionsPreferWordsWithTheDisplayedMeaning) {
  AddWords(20);
  // Desk words 0..2: only word 1 has a 2nd meaning.
  Add(0, "w0", "m0", "");
  // Adding a number again replaces the word, so words 0 and 2 lose the 2nd meaning that AddWords
  // gave them. The words outside the Desk keep theirs and can still serve as choices.
  Add(2, "w2", "m2", "");
  PoolDeskRange(0, 3);
  QuizSession session(Context(),
                      Options(TestStyle::kTest2, TestAttribute::kAll, MeaningDisplay::kSecondOnly));
  ASSERT_EQ(session.GenerateQuestion(), 0);
  EXPECT_EQ(session.Current().word, 1u);
  // Only words without a 2nd meaning are left: one is still asked.
  ASSERT_EQ(session.GenerateQuestion(), 0);
  EXPECT_NE(session.Current().word, 1u);
  // A missing 2nd meaning is shown as a placeholder, so the question line does not stay blank.
  EXPECT_EQ(session.Current().line2, "[empty2]");
}

TEST_F(QuizTest, ChoicesShareThePartOfSpeechAndSkipThePreviousWord) {
  for (WordNumber n = 0; n < 60; ++n)
    Add(n, "w" + std::to_string(n), "m" + std::to_string(n), "",
        static_cast<std::uint16_t>(n % 3 == 0 ? kVerb : (n % 3 == 1 ? kNoun : kAdjective)));
  PoolDeskRange(0, 60);
  QuizSession session(Context(), Options(TestStyle::kTest1));
  WordNumber previous = kNoWord;
  for (int q = 0; q < 40; ++q) {
    ASSERT_EQ(session.GenerateQuestion(), 0);
    const Question& question = session.Current();
    EXPECT_EQ(question.choices[static_cast<std::size_t>(question.correct)], question.word);
    std::set<WordNumber> distinct(question.choices.begin(), question.choices.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (WordNumber c : question.choices) {
      EXPECT_EQ(c % 3, question.word % 3) << "part of speech of choice " << c;
      // In the first pass previous is kNoWord, so this check takes effect from the second question
      // on.
      EXPECT_NE(c, previous);
    }
    previous = question.word;
  }
}

// A word of the question on the screen changed or deleted before the answer:
// the wrong choices are again words the draw takes, of the question's part
// and with a meaning; an answered question keeps the choices it was scored
// on.
TEST_F(QuizTest, ChoicesFollowTheirWordsChangedBeforeTheAnswer) {
  // Neighbouring numbers get different parts, so part(changed + 1) below is sure to be a part that
  // the changed word did not have.
  const auto part = [](WordNumber n) {
    static constexpr std::uint16_t kParts[3] = {kVerb, kNoun, kAdjective};
    return kParts[n % 3];
  };
  // Loads the stored word instead of asking the session, so the choices are compared with what the
  // dictionary holds now.
  const auto partsOf = [](WordNumber n) {
    CNorlVoca header;
    header.LoadHeader(n);
    return header.partBits;
  };
  enum class Change { kPart, kMeaning, kDeleted };
  struct Row {
    const char* name;
    bool questionWord;
    Change change;
    bool answered;
  };
  const Row rows[] = {
      {"the question word's part", true, Change::kPart, false},
      {"a wrong choice's part", false, Change::kPart, false},
      {"a wrong choice's meaning", false, Change::kMeaning, false},
      {"a wrong choice deleted", false, Change::kDeleted, false},
      {"the question word's part after the answer", true, Change::kPart, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Writing the 60 words again undoes the change or deletion made by the row before.
    for (WordNumber n = 0; n < 60; ++n)
      Add(n, "w" + std::to_string(n), "m" + std::to_string(n), "", part(n));
    PoolDeskRange(0, 60);
    QuizSession session(Context(), Options(TestStyle::kTest1));
    ASSERT_EQ(session.NewQuestion().outcome, NewQuestionOutcome::kAsked);
    // A reference, so the checks at the end see the question after the session has followed the
    // change. The choices are copied into before for comparison.
    const Question& q = session.Current();
    if (row.answered) session.Key(q.correct + 1);
    const auto before = q.choices;
    const auto wrong = static_cast<std::size_t>((q.correct + 1) % 4);
    const WordNumber changed = row.questionWord ? q.word : q.choices[wrong];
    const std::string spelling = "w" + std::to_string(changed);
    switch (row.change) {
      case Change::kPart:
        // The dictionary is written first and the session told afterwards, because the new choices
        // have to fit the word as it is now stored. A deletion is reported through
        // RemoveDeletedWord instead of WordChanged.
        Add(changed, spelling, "m" + std::to_string(changed), "", part(changed + 1));
        EXPECT_TRUE(session.WordChanged(changed));
        break;
      case Change::kMeaning:
        Add(changed, spelling, "", "", part(changed));
        EXPECT_TRUE(session.WordChanged(changed));
        break;
      case Change::kDeleted:
        Add(changed, "", "", "", 0);
        session.RemoveDeletedWord(changed);
        break;
    }
    // An answered question must keep its choices even though the word's part has changed, so the
    // checks for redrawn choices don't apply to it.
    if (row.answered) {
      EXPECT_EQ(q.choices, before);
      continue;
    }
    EXPECT_EQ(q.choices[static_cast<std::size_t>(q.correct)], q.word);
    // The part the question is asked for must still be one of the word's parts after the change.
    EXPECT_NE(partsOf(q.word) & q.partBit, 0u);
    EXPECT_EQ(std::set<WordNumber>(q.choices.begin(), q.choices.end()).size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(partsOf(q.choices[k]), partsOf(q.word)) << "choice " << q.choices[k];
      EXPECT_EQ(q.choiceWord[k], "w" + std::to_string(q.choices[k]));
      EXPECT_EQ(q.choiceLine1[k], "m" + std::to_string(q.choices[k]));
      // When one wrong choice changed, that slot alone may get a new word. When the question word
      // changed its part, the wrong choices no longer match and may be replaced together.
      if (!row.questionWord && k != wrong) {
        EXPECT_EQ(q.choices[k], before[k]);
      }
    }
  }
}

TEST_F(QuizTest, ChoicesComeFromTheDeskOnlyWithSevenDeskWordsAndTheOption) {
  AddWords(200);
  struct Row {
    WordNumber deskWords;
    bool fromDesk;
    bool onlyDeskChoices;
  };
  // Seven Desk words with the option on is the least that keeps the choices on the Desk. The
  // second row is one word short and the third has the option off, so both draw from the whole
  // dictionary.
  const Row rows[] = {{7, true, true}, {6, true, false}, {7, false, false}};
  for (const Row& row : rows) {
    PoolDeskRange(0, row.deskWords);
    QuizOptions options = Options(TestStyle::kTest1);
    options.choicesFromDesk = row.fromDesk;
    QuizSession session(Context(), options);
    bool outside = false;
    // The draw is random, so many questions are needed. Over 30 questions with three wrong choices
    // each, a draw from 200 words is practically certain to leave a Desk of six or seven.
    for (int q = 0; q < 30; ++q) {
      ASSERT_EQ(session.GenerateQuestion(), 0);
      // The Desk holds the numbers from 0 up to deskWords, so a number at or above that is a word
      // off the Desk.
      for (WordNumber c : session.Current().choices) outside |= c >= row.deskWords;
    }
    EXPECT_EQ(outside, !row.onlyDeskChoices) << row.deskWords << " " << row.fromDesk;
  }
}

TEST_F(QuizTest, QuestionTextsFollowStyleAndDisplay) {
  Add(0, "apple", "fruit", "", kNoun, "ae", "Old English");
  Add(1, "pear", "", "second", kNoun, "", "");
  // These ten words are not on the Desk. They are there to supply the wrong choices.
  for (WordNumber n = 2; n < 12; ++n) Add(n, "w" + std::to_string(n), "m", "s", kNoun);
  PoolDesk({0});
  QuizSession session(Context(), Options(TestStyle::kTest1));
  ASSERT_EQ(session.GenerateQuestion(), 0);
  const Question& q = session.Current();
  // Test1 asks with the word itself: its origin goes on the second line, and the pronunciation is
  // put in braces.
  EXPECT_EQ(q.line1, "apple");
  EXPECT_EQ(q.line2, "Old English");
  EXPECT_EQ(q.pronunciation, "{ae}");
  EXPECT_EQ(q.answerWord, "apple");

  PoolDesk({1});
  QuizSession second(Context(), Options(TestStyle::kTest2));
  ASSERT_EQ(second.GenerateQuestion(), 0);
  // Test2 asks with the meanings, so the missing first meaning gets a placeholder while the 2nd
  // meaning keeps its own line. An empty pronunciation gets no braces.
  EXPECT_EQ(second.Current().line1, "[empty1]");
  EXPECT_EQ(second.Current().line2, "second");
  EXPECT_EQ(second.Current().pronunciation, "");
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(second.Current().choiceLine1[k], second.Current().choiceWord[k]);
}

TEST_F(QuizTest, Test1ChoiceLinesGetPlaceholdersByDisplay) {
  // The question word is the only one with a meaning; its choices have only
  // 2nd meanings, or nothing at all.
  Add(0, "q", "meaning", "second", kNoun);
  for (WordNumber n = 1; n < 10; ++n) Add(n, "c" + std::to_string(n), "", "s", kNoun);
  PoolDesk({0});
  QuizSession session(Context(), Options(TestStyle::kTest1));
  ASSERT_EQ(session.GenerateQuestion(), 0);
  const Question& q = session.Current();
  for (std::size_t k = 0; k < 4; ++k) {
    // The question word is the only one here with a first meaning, so its slot is checked
    // separately after the loop.
    if (static_cast<int>(k) == q.correct) continue;
    EXPECT_EQ(q.choiceLine1[k], "") << "an empty meaning stays empty beside a 2nd meaning";
    EXPECT_EQ(q.choiceLine2[k], "s");
  }
  EXPECT_EQ(q.choiceLine1[static_cast<std::size_t>(q.correct)], "meaning");
}

// Codes from the pool pick itself, when every entry of the pool is in the list.
TEST_F(QuizTest, PoolPickCodesWhenEveryEntryWasAsked) {
  AddWords(10);
  SetRecord(0, {0, 0, 1, 0});
  SetRecord(1, {0, 0, 1, 0});
  SetRecord(2, {0, 0, 0, 1});
  // Pooling comes after the records are set. A check mark adds a word to pool 7 and leaves it in
  // its level pool, while a master mark takes it out of the level pool.
  PoolDeskRange(0, 5);  // pool 3: 0, 1, 3, 4; pool 7: 0, 1; pool 8: 2
  struct Row {
    TestAttribute attribute;
    int pool;
    int picks;
    int code;
  };
  const Row rows[] = {{TestAttribute::kCheckOnly, 7, 2, -21},
                      {TestAttribute::kMasterOnly, 8, 1, -22},
                      {TestAttribute::kZeroOnly, 3, 4, -26},
                      {TestAttribute::kAll, 3, 4, -5}};
  for (const Row& row : rows) {
    QuizSession session(Context(), Options(TestStyle::kTest1, row.attribute));
    std::set<std::int64_t> picked;
    // A pick returns a word number and puts it in the list, or returns a negative code. Taking as
    // many picks as the pool has entries uses it up, and the set's size shows that no word came
    // twice. The next pick then gives a code that depends on the attribute too: pool 3 gives -26
    // for kZeroOnly but -5 for kAll.
    for (int i = 0; i < row.picks; ++i) picked.insert(session.PickFromPool(row.pool));
    EXPECT_EQ(picked.size(), static_cast<std::size_t>(row.picks));
    EXPECT_EQ(session.PickFromPool(row.pool), row.code);
  }
}

class OutcomeTest : public QuizTest {
 protected:
  // Generates through "New Question" and checks that no record changed.
  int Ask(const QuizOptions& options) {
    std::vector<StudyRecordBytes> before, after;
    records_.ReadAll(before);
    QuizSession session(Context(), options);
    // Cleared so that LastText can't return a message left by an earlier call in the same test.
    ui_.ClearTexts();
    const NewQuestionResult result = session.NewQuestion();
    records_.ReadAll(after);
    EXPECT_EQ(before, after);
    if (result.outcome == NewQuestionOutcome::kAsked) return 0;
    EXPECT_EQ(ui_.LastText(), MessageText(OutcomeMessage(result.code)));
    EXPECT_FALSE(session.Current().active);
    return result.code;
  }
};

TEST_F(OutcomeTest, EmptyDeskGivesEachAttributesMessage) {
  AddWords(10);
  PoolDesk({});
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kAll)), -11);
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kZeroOnly)), -25);
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kCheckOnly)), -23);
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kMasterOnly)), -24);
}

TEST_F(OutcomeTest, AllMasterMarkedAndAllLearned) {
  AddWords(12);
  for (WordNumber n = 0; n < 12; ++n) SetRecord(n, {0, 0, 0, 1});
  PoolDeskRange(0, 12);
  // Words with the master mark are in no level pool, so the walk for kAll finds nothing, while
  // kMasterOnly reads their own pool and succeeds.
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kAll)), -11);
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kMasterOnly)), 0);
  // Every candidate at +3: generation finds a word, "New Question" refuses it.
  for (WordNumber n = 0; n < 12; ++n) SetRecord(n, {30, 30, 0, 0});
  PoolDeskRange(0, 12);
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kAll)), -11);
}

TEST_F(OutcomeTest, LowerWithOnlyPositiveWordsWhenTheDrawStartsLow) {
  AddWords(12);
  for (WordNumber n = 0; n < 12; ++n) SetRecord(n, {30, 30, 0, 0});
  PoolDeskRange(0, 12);
  // Find a seed whose first draw starts the walk at level 3 or below.
  for (unsigned seed = 1;; ++seed) {
    Random().Seed(seed);
    // Draws from a copy, so the shared source keeps its place and the session gets the same first
    // number. The loop soon ends, since the draws up to 86 give level 3 or below.
    RandomSource peek = Random();
    if (LevelOfDraw(kLowerLevelTable, static_cast<int>(peek.Next() % 100)) <= 3) break;
  }
  // For kLower a walk that starts at 3 or below climbs no higher than 4, so it ends with -12
  // before it reaches words at +3.
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kLower)), -12);
}

TEST_F(OutcomeTest, TooFewWordsForChoices) {
  // Words without meanings are still asked, but never make choices.
  for (WordNumber n = 0; n < 30; ++n) Add(n, "bare" + std::to_string(n));
  PoolDeskRange(0, 30);
  EXPECT_EQ(Ask(Options(TestStyle::kTest1)), -31);
  // Test3 needs no choices.
  EXPECT_EQ(Ask(Options(TestStyle::kTest3)), 0);
}

TEST_F(OutcomeTest, ADictionaryOfThreeWordsCannotMakeChoices) {
  AddWords(3);
  PoolDeskRange(0, 3);
  // A question needs four different choices and the dictionary has three words. The number of
  // words on the Desk makes no difference, as the second case shows.
  EXPECT_EQ(Ask(Options(TestStyle::kTest2)), -31);
  PoolDesk({1});
  EXPECT_EQ(Ask(Options(TestStyle::kTest1)), -31);
}

// The check of "New Question" runs once generation has run, whatever its outcome:
// with every candidate at +3 it is -11 even when no choices could be made.
TEST_F(OutcomeTest, TheAllCheckAlsoReplacesAFailedGeneration) {
  AddWords(3);
  for (WordNumber n = 0; n < 3; ++n) SetRecord(n, {30, 30, 0, 0});
  PoolDeskRange(0, 3);
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kAll)), -11);
  // No word has the master mark, so this attribute ends with the code for its own empty pool and
  // not with -11.
  EXPECT_EQ(Ask(Options(TestStyle::kTest1, TestAttribute::kMasterOnly)), -24);
}

TEST_F(QuizTest, ASeedRepeatsTheQuestionsInOrder) {
  AddWords(300, kNoun);
  PoolDeskRange(0, 100);
  const auto run = [&] {
    Random().Seed(77);
    // The seed alone is not enough: the walk also outlives the session, and a state left by the
    // first run would change the levels of the second.
    ProgramQuestionWalk() = QuestionWalk{};
    QuizSession session(Context(), Options(TestStyle::kTest1));
    std::vector<WordNumber> seen;
    for (int q = 0; q < 20; ++q) {
      EXPECT_EQ(session.GenerateQuestion(), 0);
      seen.push_back(session.Current().word);
      // The choices are recorded as well, so their draws must repeat too and not just the question
      // words.
      seen.insert(seen.end(), session.Current().choices.begin(), session.Current().choices.end());
    }
    return seen;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(QuizTest, ADeletedWordLeavesTheDeskArrayAndTheList) {
  AddWords(20);
  PoolDeskRange(0, 10);
  QuizSession session(Context(), Options(TestStyle::kTest1));
  for (int q = 0; q < 5; ++q) ASSERT_EQ(session.GenerateQuestion(), 0);
  const WordNumber last = session.QuestionList().back();
  session.RemoveDeletedWord(last);
  EXPECT_EQ(session.QuestionList().size(), 4u);
  // Five questions put the position at 4. Removing the last entry leaves four, so the position has
  // to move back to 3 to stay inside the list.
  EXPECT_EQ(session.ListPosition(), 3);
  EXPECT_EQ(std::count(session.DeskWords().begin(), session.DeskWords().end(), last), 0);
}

}  // namespace
}  // namespace tallomere
