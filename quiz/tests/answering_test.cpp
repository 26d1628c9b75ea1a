/*
 * Drives a QuizSession through its answer entry points, Click, Key, Enter and Space, and compares
 * what comes back with the stored study records, the recorded sounds and the controls that should
 * show. Start builds a fresh session and asks a question; the test then answers, and may ask,
 * revisit or change options to see how the session moves on. The record store, the Desk and the
 * recorded events belong to the fixture, so they outlive a session that Start replaces. Tests that
 * start several sessions therefore see the scores left by earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/tests/quiz_fixture.h"

namespace tallomere {
namespace {

// Twenty nouns, ten of them on the Desk; a session asked its first question.
class AnsweringTest : public testing::QuizTest {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    AddWords(20, kNoun);
    PoolDeskRange(0, 10);
  }
  // The returned reference points into session_. Another call destroys that session, so a
  // reference from an earlier call must not be used after it. The outcome is checked with EXPECT
  // because gtest's ASSERT macros need a function that returns void.
  QuizSession& Start(QuizOptions options) {
    session_ = std::make_unique<QuizSession>(Context(), options);
    const NewQuestionResult r = session_->NewQuestion();
    EXPECT_EQ(r.outcome, NewQuestionOutcome::kAsked);
    // Later checks compare the whole sound list, so anything played while asking has to be dropped
    // first. The other recorded events are kept.
    events_.sounds.clear();
    return *session_;
  }
  StudyRecord Stored(WordNumber n) { return ReadStudyRecord(records_, n); }
  int C() const { return session_->Current().correct; }
  // Picks the choice after the correct one and wraps round, so it differs from C() for indices 0
  // to 3: C() of 3 gives 0. Both helpers read the current question at the time of the call, so
  // their values change once a new question is asked.
  int Wrong() const { return (C() + 1) % 4; }

  std::unique_ptr<QuizSession> session_;
};

TEST_F(AnsweringTest, ARightChoiceIsScoredOnce) {
  QuizSession& s = Start(Options(TestStyle::kTest1));
  const WordNumber word = s.Current().word;
  EXPECT_EQ(desk_.currentWord, word);
  const AnswerResult r = s.Click(kFirstChoiceButton + C(), false, false);
  EXPECT_EQ(r.outcome, AnswerOutcome::kRight);
  EXPECT_TRUE(r.playVoice);
  // A right answer adds 10 to the first two values and leaves the two marks alone. The study index
  // box shows this stored 10 as "1".
  EXPECT_EQ(Stored(word), (StudyRecord{10, 10, 0, 0}));
  EXPECT_EQ(s.Current().record, Stored(word));
  EXPECT_EQ(events_.sounds, (std::vector<std::string>{"CORRECT"}));
  const TestVisibility v = s.Visible();
  EXPECT_EQ(v.rightSign, C());
  EXPECT_EQ(v.wrongSign, -1);
  EXPECT_EQ(v.neutralSign, -1);
  EXPECT_TRUE(v.studyIndexBox);
  EXPECT_TRUE(v.choiceWordHolder[0]);
  EXPECT_EQ(s.StudyIndexText(), "1");

  // A second click scores nothing; it shows that choice's word.
  const AnswerResult again = s.Click(kFirstChoiceButton + Wrong(), false, false);
  EXPECT_EQ(again.outcome, AnswerOutcome::kShowInDictionary);
  EXPECT_EQ(again.word, s.Current().choices[static_cast<std::size_t>(Wrong())]);
  EXPECT_EQ(s.SelectedChoice(), Wrong());
  EXPECT_EQ(Stored(word), (StudyRecord{10, 10, 0, 0}));
  // A double-click or a Shift+click opens the Word Editor for the choice.
  for (const bool shift : {false, true}) {
    // The two flags are opposites: the first pass is a double-click without Shift, the second a
    // Shift+click without a double-click.
    const AnswerResult edit = s.Click(kFirstChoiceButton + Wrong(), !shift, shift);
    EXPECT_EQ(edit.outcome, AnswerOutcome::kOpenEditor);
    EXPECT_EQ(edit.word, s.Current().choices[static_cast<std::size_t>(Wrong())]);
  }
}

TEST_F(AnsweringTest, WrongChoicesAndGivingUp) {
  struct Row {
    const char* name;
    bool giveUp;
  };
  for (const Row row : {Row{"wrong choice", false}, Row{"key 0", true}}) {
    QuizSession& s = Start(Options(TestStyle::kTest1));
    const WordNumber word = s.Current().word;
    // The record is read instead of assumed to be zero, because the second row may draw the word
    // that the first row has already lowered.
    const StudyRecord before = Stored(word);
    // Digit keys count from 1, so choice index k is key k + 1: with C() of 2, Wrong() is 3 and the
    // key is 4. Key 0 stands for giving up and is scored like a wrong choice.
    const AnswerResult r = row.giveUp ? s.Key(0) : s.Key(Wrong() + 1);
    EXPECT_EQ(r.outcome, AnswerOutcome::kWrong) << row.name;
    EXPECT_EQ(Stored(word), UpdatedStudyRecord(before, StudyAction::kWrong)) << row.name;
    EXPECT_EQ(events_.sounds, (std::vector<std::string>{"WRONG"})) << row.name;
    const TestVisibility v = s.Visible();
    if (row.giveUp) {
      EXPECT_EQ(v.rightSign, -1);
      EXPECT_EQ(v.wrongSign, -1);
      EXPECT_EQ(v.neutralSign, C()) << "only the neutral sign, beside the correct choice";
    } else {
      EXPECT_EQ(v.rightSign, C());
      EXPECT_EQ(v.wrongSign, Wrong());
      EXPECT_EQ(v.neutralSign, -1);
    }
  }
}

TEST_F(AnsweringTest, Test3ComparesTheWholeTextIgnoringCase) {
  struct Row {
    const char* typed;  // the question word is w<n>
    bool right;
  };
  const Row rows[] = {{"W", true}, {"w", true}, {"W ", false}, {" w", false}};
  for (const Row& row : rows) {
    QuizSession& s = Start(Options(TestStyle::kTest3));
    // Drops the leading "w" of the answer and puts the row's text in its place. For the answer
    // "w7" the rows give "W7", "w7", "W 7" and " w7", so case is ignored but an inner or a leading
    // space makes the answer wrong.
    const std::string typed = row.typed + s.Current().answerWord.substr(1);
    const AnswerResult r = s.Enter(kAnswerButton, false, typed);
    EXPECT_EQ(r.outcome, row.right ? AnswerOutcome::kRight : AnswerOutcome::kWrong) << typed;
    // Test3 has no choices to mark, so its signs use index 0; -1 means that the sign is hidden.
    EXPECT_EQ(s.Visible().rightSign, row.right ? 0 : -1);
    EXPECT_EQ(s.Visible().wrongSign, row.right ? -1 : 0);
    EXPECT_TRUE(s.Visible().answerTexts);
  }
}

TEST_F(AnsweringTest, AfterAWrongTest3AnswerEnterWaitsForTheRightSpelling) {
  QuizSession& s = Start(Options(TestStyle::kTest3));
  const WordNumber word = s.Current().word;
  const std::string answer = s.Current().answerWord;
  EXPECT_EQ(s.Click(kAnswerButton, false, false, "nonsense").outcome, AnswerOutcome::kWrong);
  EXPECT_EQ(s.Enter(kAnswerButton, false, "still wrong").outcome, AnswerOutcome::kKeepFocus);
  EXPECT_EQ(s.Current().word, word);
  // Space after an Enter keeps the from-Enter origin: it compares again.
  EXPECT_EQ(s.Space("still wrong").outcome, AnswerOutcome::kKeepFocus);
  // The right spelling leaves the question, and the same call asks the next one. The result of
  // that asking comes back in next.
  const AnswerResult moved = s.Enter(kAnswerButton, false, answer);
  EXPECT_EQ(moved.outcome, AnswerOutcome::kNewQuestion);
  EXPECT_EQ(moved.next.outcome, NewQuestionOutcome::kAsked);
  EXPECT_FALSE(s.Current().answered);
  // One wrong answer takes 10 off both values. The later tries, including the right spelling,
  // change nothing, or the record would differ from -10.
  EXPECT_EQ(Stored(word), (StudyRecord{-10, -10, 0, 0})) << "scored once";

  // Shift+Enter moves on at once.
  EXPECT_EQ(s.Enter(kAnswerButton, false, "x").outcome, AnswerOutcome::kWrong);
  // The text is still wrong here, so it is the Shift flag that lets the session move on without
  // the right spelling.
  EXPECT_EQ(s.Enter(kAnswerButton, true, "x").outcome, AnswerOutcome::kNewQuestion);
}

TEST_F(AnsweringTest, ExerciseBoxEnterInTest1) {
  QuizOptions options = Options(TestStyle::kTest1);
  options.exerciseBox = true;
  QuizSession& s = Start(options);
  EXPECT_FALSE(s.Visible().exerciseBox);
  // Even a right choice opens the exercise box, which stays hidden until the question has been
  // answered.
  s.Key(C() + 1);
  EXPECT_TRUE(s.Visible().exerciseBox);
  EXPECT_EQ(s.Enter(kExerciseButton, false, "no").outcome, AnswerOutcome::kKeepFocus);
  // Copied before Enter, because a matching word replaces the current question and its answerWord
  // with it.
  const std::string word = s.Current().answerWord;
  EXPECT_EQ(s.Enter(kExerciseButton, false, word).outcome, AnswerOutcome::kNewQuestion);
  EXPECT_FALSE(s.Visible().exerciseBox);
}

TEST_F(AnsweringTest, NothingIsScoredWithoutAnActiveQuestion) {
  // Built directly instead of through Start, so that no question has been asked yet.
  QuizSession s(Context(), Options(TestStyle::kTest1));
  EXPECT_EQ(s.Click(kFirstChoiceButton, false, false).outcome, AnswerOutcome::kIgnored);
  EXPECT_EQ(s.Key(1).outcome, AnswerOutcome::kIgnored);
  s.ToggleCheck();
  EXPECT_FALSE(s.MarksEnabled());
  std::vector<StudyRecordBytes> all;
  // Reading the whole store also shows that ToggleCheck wrote no mark to some other word. ASSERT
  // stops at the first difference, which avoids one failure per record.
  records_.ReadAll(all);
  for (const StudyRecordBytes& r : all) ASSERT_EQ(r, (StudyRecordBytes{0, 0, 0, 0}));
  // Test3 takes no digit keys, Test1 no Space.
  QuizSession& t1 = Start(Options(TestStyle::kTest1));
  EXPECT_EQ(t1.Space("").outcome, AnswerOutcome::kIgnored);
  QuizSession& t3 = Start(Options(TestStyle::kTest3));
  EXPECT_EQ(t3.Key(1).outcome, AnswerOutcome::kIgnored);
}

TEST_F(AnsweringTest, ChoicesLaterTakesThreePresses) {
  QuizOptions options = Options(TestStyle::kTest2);
  options.choicesLater = true;
  QuizSession s(Context(), options);
  EXPECT_EQ(s.NewQuestion().outcome, NewQuestionOutcome::kAsked);
  const WordNumber first = s.Current().word;
  EXPECT_FALSE(s.Visible().choiceButton[0]);
  EXPECT_EQ(s.Key(1).outcome, AnswerOutcome::kIgnored) << "no keys before the choices show";
  // With choicesLater, a call made while the choices are hidden reveals them and keeps the word.
  // The next call asks a new question, though this one was not answered.
  EXPECT_EQ(s.NewQuestion().outcome, NewQuestionOutcome::kChoicesShown);
  EXPECT_EQ(s.Current().word, first);
  EXPECT_TRUE(s.Visible().choiceButton[3]);
  EXPECT_EQ(s.NewQuestion().outcome, NewQuestionOutcome::kAsked);
  // Ten Desk words are candidates and the first is already in the question list, so the second
  // question can't repeat it.
  EXPECT_NE(s.Current().word, first);
}

TEST_F(AnsweringTest, PreviousQuestionAsksTheWordAgainAndScoresItAgain) {
  QuizSession& s = Start(Options(TestStyle::kTest1));
  EXPECT_FALSE(s.CanGoPrevious());
  const WordNumber first = s.Current().word;
  s.Key(C() + 1);
  s.NewQuestion();
  s.Key(C() + 1);
  EXPECT_TRUE(s.CanGoPrevious());
  EXPECT_FALSE(s.CanGoNext());
  NewQuestionResult r;
  // The return value says whether there was an earlier question to go to, and the optional pointer
  // receives the result of asking it.
  ASSERT_TRUE(s.PreviousQuestion(&r));
  EXPECT_EQ(r.outcome, NewQuestionOutcome::kAsked);
  EXPECT_EQ(s.Current().word, first);
  EXPECT_EQ(s.ListPosition(), 0);
  EXPECT_EQ(s.QuestionCounter(), 2) << "a revisit is not a new pick";
  EXPECT_FALSE(s.PreviousQuestion());
  s.Key(C() + 1);
  // The revisited question comes back unanswered, so its second right answer adds another 10 to
  // the 10 from the first visit.
  EXPECT_EQ(Stored(first), (StudyRecord{20, 20, 0, 0}));
  EXPECT_TRUE(s.NextQuestion());
  EXPECT_EQ(s.ListPosition(), 1);
}

TEST_F(AnsweringTest, MarksAndTheStudyIndexBox) {
  QuizSession& s = Start(Options(TestStyle::kTest1));
  const WordNumber word = s.Current().word;
  s.Key(Wrong() + 1);
  EXPECT_EQ(s.StudyIndexText(), "-1");
  s.ToggleCheck();
  // The check mark adds an "i" to the index, while the master mark below replaces the whole text
  // with "m", although the stored values stay at -10.
  EXPECT_EQ(s.StudyIndexText(), "-1i");
  EXPECT_EQ(events_.sounds.back(), "IMPOCHK");
  s.ToggleMaster();
  EXPECT_EQ(s.StudyIndexText(), "m");
  // The third value is the check mark and the fourth the master mark. Setting the master mark has
  // cleared the check mark set just before, and the word is put in the Desk's master pool at once.
  EXPECT_EQ(Stored(word), (StudyRecord{-10, -10, 0, 1}));
  EXPECT_TRUE(PoolContains(desk_.pools[kMasterPool], word));
}

TEST_F(AnsweringTest, AStyleChangeResetsTheScreen) {
  QuizSession& s = Start(Options(TestStyle::kTest1));
  s.NewQuestion();
  ASSERT_FALSE(s.QuestionList().empty());
  // Another attribute empties the list only.
  s.ApplyOptions(Options(TestStyle::kTest1, TestAttribute::kLower));
  EXPECT_TRUE(s.QuestionList().empty());
  EXPECT_TRUE(s.Current().active);
  s.NewQuestion();
  // The attribute is still kLower, so the style is the one option that differs from the call
  // above.
  s.ApplyOptions(Options(TestStyle::kTest2, TestAttribute::kLower));
  EXPECT_TRUE(s.QuestionList().empty());
  EXPECT_FALSE(s.Current().active);
  EXPECT_FALSE(s.Visible().line1);
  EXPECT_EQ(desk_.currentWord, kNoWord);
  EXPECT_EQ(events_.panelBits.back(), 0) << "the panel's lamps go out with the question";
}

// A failed "New Question", or a failed revisit of an earlier question, leaves
// the question shown answerable as it is shown; a revisit also leaves the list
// position on it (a new question's pool pick stays in the list).
TEST_F(AnsweringTest, AFailedGenerationKeepsTheShownQuestion) {
  const struct {
    const char* name;
    bool revisit;
  } kCases[] = {{"new question", false}, {"previous question", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The first case strips the 2nd meanings from these words, so they have to be added again for
    // the second case.
    AddWords(20, kNoun);
    QuizSession& s = Start(Options(TestStyle::kTest1));
    // A second question is needed so that the revisit case has an earlier one to go back to.
    ASSERT_EQ(s.NewQuestion().outcome, NewQuestionOutcome::kAsked);
    // A copy, not a reference, so that the comparison below is with the question as it was before
    // the failure.
    const Question shown = s.Current();
    const int position = s.ListPosition();
    // No word has a 2nd meaning: no choices can be made for that display.
    for (WordNumber n = 0; n < 20; ++n)
      Add(n, "w" + std::to_string(n), "m" + std::to_string(n), "", kNoun);
    // Style and attribute stay the same, because a change of either would empty the question list.
    // The new display is what makes the next generation fail.
    s.ApplyOptions(Options(TestStyle::kTest1, TestAttribute::kAll, MeaningDisplay::kSecondOnly));
    NewQuestionResult failed;
    if (c.revisit)
      ASSERT_TRUE(s.PreviousQuestion(&failed));
    else
      failed = s.NewQuestion();
    EXPECT_EQ(failed.outcome, NewQuestionOutcome::kFailed);
    EXPECT_EQ(failed.code, -31);
    EXPECT_EQ(s.Current().word, shown.word);
    EXPECT_EQ(s.Current().choices, shown.choices);
    EXPECT_EQ(s.Current().previousWord, shown.previousWord);
    EXPECT_TRUE(s.Visible().choiceButton[0]);
    if (c.revisit) {
      EXPECT_EQ(s.ListPosition(), position);
    }
    EXPECT_EQ(s.Click(kFirstChoiceButton + shown.correct, false, false).outcome,
              AnswerOutcome::kRight);
    EXPECT_EQ(Stored(shown.word), s.Current().record);
  }
}

TEST_F(AnsweringTest, VoiceQuestionFirstHidesTheWordUntilTheAnswer) {
  QuizOptions options = Options(TestStyle::kTest1);
  options.voiceFirst = true;
  for (const bool sound : {true, false}) {
    soundOn_ = sound;
    // Start would ask the question at once, and the voice lookup has to be set before that.
    session_ = std::make_unique<QuizSession>(Context(), options);
    // The lookup finds a voice for any word, so the sound switch alone decides whether the word is
    // hidden.
    session_->SetVoiceLookup([](std::string_view) { return true; });
    ASSERT_EQ(session_->NewQuestion().outcome, NewQuestionOutcome::kAsked);
    EXPECT_EQ(session_->Visible().clickHere, sound);
    EXPECT_EQ(session_->Visible().line1, !sound);
    const AnswerResult r = session_->Key(C() + 1);
    EXPECT_EQ(r.revealed, sound);
    EXPECT_FALSE(session_->Visible().clickHere);
    EXPECT_TRUE(session_->Visible().line1);
  }
}

}  // namespace
}  // namespace tallomere
