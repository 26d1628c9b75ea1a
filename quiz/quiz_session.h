#pragma once

// The Test screen's whole question state and its rules: choosing the question
// word from the Desk pools by the study-level walk, drawing the wrong choices,
// building the question texts, answering and scoring, the marks, the study
// index box, and moving back and forth in the question list. The screen only
// lays out and draws what this state says; test-file printing drives the same
// generator.
//
// Draws: every random choice is Random().Next() modulo a count, in the order
// the rules below take them, so a seeded generator repeats a run exactly.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/quiz_options.h"
#include "study/study_actions.h"
#include "study/study_record.h"

namespace tallomere {

// Outcome codes of question generation (0 is success).
namespace outcome {
inline constexpr int kAllLearned = -11;            // walk ended, or all candidates at +3
inline constexpr int kLowerReachedPositive = -12;  // "lower" walked into the positive levels
inline constexpr int kCheckedAllAsked = -21;
inline constexpr int kMasteredAllAsked = -22;
inline constexpr int kNoCheckedWord = -23;
inline constexpr int kNoMasteredWord = -24;
inline constexpr int kNoZeroIndexWord = -25;
inline constexpr int kZeroIndexAllAsked = -26;
inline constexpr int kNoChoices = -31;
inline constexpr int kTryNextLevel = -5;  // PickFromPool only: every entry was asked
}  // namespace outcome

// The message number shown for an outcome code (0 for none).
int OutcomeMessage(int code);
// Shows the outcome's message (OK button).
void ShowOutcome(int code);

// Cumulative percentages of the level draw, one per study level 0..6.
inline constexpr std::array<int, 7> kAllLevelTable = {10, 20, 45, 81, 95, 100, 100};
inline constexpr std::array<int, 7> kLowerLevelTable = {30, 60, 85, 91, 95, 100, 100};
// The level of a draw r (0..99): the first level whose table entry is at least r.
int LevelOfDraw(const std::array<int, 7>& table, int r);
inline constexpr int kCheckInterval = 10;
inline constexpr std::size_t kInitialQuestionCap = 5;
inline constexpr int kPoolDrawLimit = 31;      // random tries in PickFromPool
inline constexpr int kRandomChoiceDraws = 40;  // random choice draws before the Desk walk
inline constexpr int kChoiceGiveUpFloor = 79;  // the 80 % limit applies above this draw
inline constexpr int kChoiceGiveUpPercent = 80;
inline constexpr std::size_t kMinDeskWordsForChoices = 7;
inline constexpr unsigned kEtcPartBit = 8;

// Answer command buttons.
inline constexpr int kGiveUpButton = 100;
inline constexpr int kFirstChoiceButton = 101;  // 101..104: positions 0..3
inline constexpr int kAnswerButton = 114;       // Test3 "Ans"
inline constexpr int kExerciseButton = 128;     // Enter in the exercise box

inline constexpr std::string_view kCorrectSound = "CORRECT";
inline constexpr std::string_view kWrongSound = "WRONG";
inline constexpr const char* kEmptyMeaning = "[empty1]";
inline constexpr const char* kEmptyMeaning2 = "[empty2]";

// The study-level walk's three values (start, current, direction). They live
// for the whole run of the program, across Test screens.
struct QuestionWalk {
  int start = 3;
  int current = 3;
  int direction = -1;
};
QuestionWalk& ProgramQuestionWalk();

// Whether a word's content flags hold the meaning a display needs: a meaning
// or a 2nd meaning (both), a meaning, or a 2nd meaning.
bool HasNeededMeaning(std::uint16_t contentFlags, MeaningDisplay display);

// One question as the screen shows it, with what answering it did.
struct Question {
  WordNumber word = kNoWord;
  WordNumber previousWord = kNoWord;  // the question word once its choices are drawn
  WordNumber askedBefore = kNoWord;   // the question asked before this one: never a choice
  std::array<WordNumber, 4> choices{kNoWord, kNoWord, kNoWord, kNoWord};
  int correct = 0;                 // C, 0..3 (0 in Test3)
  unsigned partBit = kEtcPartBit;  // the part of speech the choices share
  std::string line1, line2, pronunciation, answerWord;
  std::string example, example2, reference;  // Test3
  std::array<std::string, 4> choiceLine1, choiceLine2, choiceWord;
  StudyRecord record;  // the record copy

  bool displayed = false;  // laid out on the screen (until a reset)
  bool active = false;
  bool answered = false;
  bool choicesShown = false;
  bool questionHidden = false;  // "Click Here!" in place of the word / meanings
  bool exerciseShown = false;
  bool indexBoxShown = false;
  int rightSign = -1;
  int wrongSign = -1;
};

// What the screen shows now (after layout); each text only when not empty.
struct TestVisibility {
  bool clickHere = false;
  bool line1 = false;          // Test1: the word; Test2/3: the meaning
  bool line2 = false;          // Test1: the origin; Test2/3: the 2nd meaning
  bool pronunciation = false;  // Test1 word's pronunciation; Test3 after the answer
  std::array<bool, 4> choiceButton{}, choiceLine1{}, choiceLine2{}, choiceWordHolder{};
  bool answerBox = false;    // Test3 answer box and "Ans"
  bool answerTexts = false;  // Test3 answer word, example, 2nd example, reference
  bool exerciseBox = false;
  int rightSign = -1, wrongSign = -1, neutralSign = -1;
  bool studyIndexBox = false;
};

enum class NewQuestionOutcome { kAsked, kChoicesShown, kFailed };
struct NewQuestionResult {
  NewQuestionOutcome outcome = NewQuestionOutcome::kFailed;
  int code = 0;            // the outcome code when failed
  bool playVoice = false;  // sounds on: Test1 always, Test3 with voice question first
};

enum class AnswerOutcome {
  kIgnored,           // no active question, or a key not taken now
  kRight,             // first answer, scored right
  kWrong,             // first answer, scored wrong (or given up)
  kNewQuestion,       // a later Enter with the right text, or Shift+Enter
  kKeepFocus,         // a later Enter with a wrong text
  kOpenEditor,        // a later double-click (or Shift+click): the Word Editor for word
  kShowInDictionary,  // a later plain click: the dictionary window shows word
};
struct AnswerResult {
  AnswerOutcome outcome = AnswerOutcome::kIgnored;
  WordNumber word = kNoWord;
  bool playVoice = false;   // first answer with sounds on: the question word's voice
  bool revealed = false;    // hidden question text was revealed
  bool recordKept = false;  // the record could not be written and is kept (said in a message)
  NewQuestionResult next;   // for kNewQuestion
};

// The origin of the answer command being handled.
struct CommandOrigin {
  bool doubleClick = false;  // double-click, or Shift held with a click
  bool fromEnter = false;    // Enter in an answer or exercise box
  bool shift = false;        // Shift held with that Enter
};

class QuizSession {
 public:
  // Entering the Test screen: the options (with "display choices later"
  // already switched off by TestScreenOptions) and the Desk word array copied
  // from index pools 0-6.
  QuizSession(StudyContext context, const QuizOptions& options);

  const QuizOptions& Options() const { return options_; }
  const Question& Current() const { return question_; }
  void SetSoundOn(bool on) { context_.soundOn = on; }
  // Tells whether a word has a recorded voice (for "voice question first");
  // without it no word has one.
  void SetVoiceLookup(std::function<bool(std::string_view spelling)> hasVoice) {
    hasVoice_ = std::move(hasVoice);
  }

  // The Test Options dialog's OK: a style change resets the screen, an
  // attribute change empties the question list, the rest is taken over. (The
  // caller then writes the profile and asks a new question.)
  void ApplyOptions(const QuizOptions& options);
  // The reset of a style change: question list emptied, nothing active or
  // shown, signs cleared, the document's current word none.
  void Reset();

  // --- Generation.
  int CandidateCount() const;
  // 0, or a negative outcome; on failure the question shown before stays as it
  // was (the question list and counter keep what the pool pick did).
  int GenerateQuestion();
  int NextQuestionLevel(bool first);
  // A word number, or a negative outcome (-5: try the next level).
  std::int64_t PickFromPool(int pool);
  int PickChoices();

  // --- Commands of the screen.
  // "New Question": reveals later choices, or generates (with the check that
  // all candidates are at +3 for "all"), shows the failure's message.
  NewQuestionResult NewQuestion();
  // The answer command for a button (100 give up, 101-104, 114, 128) with the
  // text of the box it came from (Test3 answer box, exercise box).
  AnswerResult AnswerCommand(int button, const CommandOrigin& origin, std::string_view boxText);
  // A click on a choice button or "Ans".
  AnswerResult Click(int button, bool doubleClick, bool shift, std::string_view boxText = {});
  // Enter in the Test3 answer box (114) or the exercise box (128).
  AnswerResult Enter(int button, bool shift, std::string_view boxText);
  // The keys "0".."4": Test1/Test2 only, while a question is active with its
  // choices shown.
  AnswerResult Key(int digit);
  // Space: Test3 after answering only; "Ans" with the double-click origin
  // cleared (from Enter and Shift keep their last values).
  AnswerResult Space(std::string_view boxText);

  bool CanGoPrevious() const;
  bool CanGoNext() const;
  // Moves in the question list and asks the word there again (new choices,
  // scored again); false when there is nowhere to go.
  bool PreviousQuestion(NewQuestionResult* result = nullptr);
  bool NextQuestion(NewQuestionResult* result = nullptr);

  bool MarksEnabled() const { return question_.active; }
  // False when the record could not be written (said in a message).
  bool ToggleCheck();
  bool ToggleMaster();
  // The study index box: "-3" .. "3", "m" with the master mark, "i" appended
  // with the check mark.
  std::string StudyIndexText() const;

  TestVisibility Visible() const;

  // A word deleted from the dictionary leaves the Desk word array and the
  // question list; a question about it leaves the screen, nothing active or
  // shown; a question not yet answered that offers it as a wrong choice
  // offers another word in its place. A choice left without a word (after
  // the answer, or with none to take its place) shows no text, and later
  // clicks on it do nothing.
  void RemoveDeletedWord(WordNumber number);
  // A word or its study record changed elsewhere: the question shown takes
  // the texts of its words again, and the record copy when it asks about the
  // word. Before the answer, a wrong choice that PickChoices would no longer
  // take (its meaning gone, or a part of speech changed so that it does not
  // share the question's part) is drawn again, and the question's part is
  // drawn again from its word's parts when it is no longer one of them.
  // True when the question shows the word.
  bool WordChanged(WordNumber number);

  // --- State, for the screen, printing and tests.
  const std::deque<WordNumber>& QuestionList() const { return list_; }
  std::size_t QuestionCap() const { return cap_; }
  int ListPosition() const { return listPosition_; }
  WordNumber PendingWord() const { return pending_; }
  int QuestionCounter() const { return counter_; }
  const std::vector<WordNumber>& DeskWords() const { return deskWords_; }
  int SelectedChoice() const { return selectedChoice_; }
  const CommandOrigin& LastOrigin() const { return origin_; }
  // The word as the screen and the test file write it (upper case with the
  // option).
  std::string DisplayedWord(const std::string& spelling) const;

 private:
  struct WordFacts {
    std::uint16_t partBits = 0;
    std::uint16_t contentFlags = 0;
  };
  WordFacts Facts(WordNumber number);
  WordNumber RandomMainWord();
  bool InList(WordNumber number) const;
  void ListAppend(WordNumber number);
  void ListPopFront();
  void ListClear();
  // Nothing active or shown, signs cleared.
  void ClearQuestion();
  std::int64_t ChooseQuestionWord();
  int BuildQuestion();
  void FillTexts();
  // Draws the wrong choice at a position by the schedule of PickChoices: 0,
  // or -31.
  int PickChoice(int pos);
  // Whether a word is one PickChoice takes for the question: the meaning the
  // display needs, and the question's part of speech (or "etc.").
  bool IsFitChoice(WordNumber choice);
  void RedrawUnfitChoices();
  AnswerResult FirstAnswer(int button, std::string_view boxText);
  bool Revisit(int position, NewQuestionResult* result);

  StudyContext context_;
  QuizOptions options_;
  Question question_;
  std::deque<WordNumber> list_;
  std::vector<std::uint16_t> inList_;  // per word number: entries in list_
  std::size_t cap_ = kInitialQuestionCap;
  int listPosition_ = -1;
  WordNumber pending_ = kNoWord;
  int counter_ = 0;
  std::vector<WordNumber> deskWords_;
  int selectedChoice_ = 0;
  CommandOrigin origin_;
  std::function<bool(std::string_view)> hasVoice_;

  // The part-of-speech bits and content flags of the main store's words for
  // the choice draws of one question: read one by one at first, all at once
  // when a question needs many.
  std::vector<WordFacts> allFacts_;
  int factReads_ = 0;
};

}  // namespace tallomere
