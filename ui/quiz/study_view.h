#pragma once

#include <QColor>
#include <QFont>
#include <QScrollArea>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "quiz/quiz_session.h"
#include "ui/controls/screen.h"

class QLabel;
class QLineEdit;

namespace tallomere {

class CBadgeLabel;
class CNorlDoc;
class CSkinButton;
class CWordLabel;
class IProgramWindows;

// CStudyView (a name kept from the program's design, like every C-prefixed
// name): the Test screen. It shows the questions of the Test screen's
// question state (quiz/quiz_session.h) in three styles: Test1 (word to
// meaning) and Test2 (meaning to word) with four choices, Test3 (spelling),
// and takes the answers by mouse and keys.
//
// Layout of a question (content coordinates, which scroll with the screen):
// x0 = 80, y0 = 10, R = client width - 10; text boxes run from x0 to R and
// grow downwards to fit their text; a pronunciation sits 25 pixels after its
// word on the word's baseline.
//   Test1  the word at (x0, y0) ("Click Here!" in its place when the voice is
//          the question), the origin 7 below it (then 15 more); per choice,
//          10 below the previous block: the button at (30, top + 22), the
//          choice word holder at (70, top), the meaning lines at top + 28,
//          3 apart (2 after the last).
//   Test2  the meaning lines from (x0, y0), 3 apart; the choices from y 50 at
//          the earliest: the button at (30, top + 22), the word at
//          (x0, top + 28).
//   Test3  "Click Here!" and the meaning lines from (x0, y0), 5 apart; 15
//          below them the answer box at x 140, 270 wide; 20 below them "Ans"
//          at x 75; 74 below them the answer word, then the example, 2nd
//          example and reference 2 apart.
// The content is 10 pixels taller than the last item (Test3 20). Each sign is
// 22 x 22, 25 pixels left of and 1 below the top-left of its button ("Ans" in
// Test3).
class CStudyView final : public QScrollArea, public IScreen {
  Q_OBJECT

 public:
  static constexpr int kX0 = 80;
  static constexpr int kY0 = 10;
  static constexpr int kKeyScroll = 30;
  // The sixteen display-font entries of the screen's texts.
  static constexpr int kFontCount = 16;

  CStudyView(CNorlDoc& doc, IProgramWindows& windows, QWidget* parent = nullptr);
  ~CStudyView() override;

  // IScreen
  std::uint16_t ScreenCommand() const override;
  QWidget* Widget() override { return this; }
  bool OnCommand(std::uint16_t command) override;
  bool IsCommandEnabled(std::uint16_t command) const override;
  bool IsCommandChecked(std::uint16_t command) const override;
  bool HasCurrentWord() const override;
  std::uint32_t CurrentWord() const override;
  void FontsChanged() override;
  void WordChanged(std::uint32_t number) override;

  // Entering the screen: the Test Options dialog, and on OK the first question.
  void EnterScreen();
  // "&Test Options...": the dialog; true when closed with OK.
  bool TestOptions();
  // The dialog's OK: the options taken over (a style change resets the
  // screen) and the question shown laid out under them, written to the
  // profile, and a new question asked.
  void ApplyTestOptions(const QuizOptions& options);
  // "New Question" (the "Q" button, Enter, a right click).
  void NewQuestion();
  // A click on a choice button (101-104) or "Ans" (114).
  void ClickAnswer(int button, bool doubleClick, bool shift);
  void PreviousQuestion();
  void NextQuestion();
  void ToggleCheck();
  void ToggleMaster();
  // "P&rint Questions to a Text File...".
  void PrintTestFile();
  // Where the test file's name comes from (tests replace the save dialog);
  // an empty name cancels.
  void SetTestFileChooser(std::function<QString()> chooser) {
    chooseTestFile_ = std::move(chooser);
  }

  QuizSession& Session() { return session_; }
  const QuizSession& Session() const { return session_; }
  QWidget* Page() const { return page_; }
  const QFont& DisplayFontOf(int entry) const { return fonts_[static_cast<std::size_t>(entry)]; }

  // The controls, for tests.
  CSkinButton* qButton = nullptr;
  QLabel* indexBox = nullptr;
  std::array<CSkinButton*, 4> choiceButton{};
  std::array<CWordLabel*, 4> choiceLine1{}, choiceLine2{}, choiceHolder{};
  CWordLabel* line1 = nullptr;  // Test1: the word; Test2/3: the meaning
  CWordLabel* line2 = nullptr;  // Test1: the origin; Test2/3: the 2nd meaning
  CWordLabel* pronunciation = nullptr;
  CWordLabel* clickHere = nullptr;
  QLineEdit* answerBox = nullptr;
  CSkinButton* ansButton = nullptr;
  CWordLabel* answerWord = nullptr;
  CWordLabel* answerPronunciation = nullptr;
  CWordLabel* example = nullptr;
  CWordLabel* example2 = nullptr;
  CWordLabel* reference = nullptr;
  QLineEdit* exerciseBox = nullptr;
  std::array<CBadgeLabel*, 3> sign{};  // right, wrong, neutral

 signals:
  // The enabled or ticked state of the screen's commands may have changed.
  void commandStateChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CWordLabel* MakeLabel();
  void MakeFonts();
  void SyncSound();
  bool HasVoice(const std::string& spelling) const;
  void PlayVoice(const std::string& spelling);
  // Focuses a box for typing the word: for Japanese in the kana mode of its
  // script, for Korean with the input method on.
  void PrepareInput(QLineEdit* box, const std::string& word);
  void ShowAsked(const NewQuestionResult& asked);
  void ShowAnswer(const AnswerResult& result, QLineEdit* box);
  void EnterInBox(QLineEdit* box, bool shift);
  // Places a label on one line / as a text box, with the word a click plays.
  void PlaceLine(CWordLabel* label, int entry, const std::string& text, int x, int y, int kind,
                 const std::string& word);
  void PlaceBox(CWordLabel* label, int entry, const std::string& text, int y, int kind,
                const std::string& word);
  // Places a pronunciation 25 pixels after its word, on the word's baseline.
  void PlaceAfter(CWordLabel* label, int entry, const std::string& text, const CWordLabel* word,
                  int wordEntry);
  void LayOut();
  int LayOutTest1();
  int LayOutTest2();
  int LayOutTest3();
  void ShowState();
  void ScrollBy(int dx, int dy);
  void OnLabelNotice(int code, CWordLabel* label);
  void PaintPage();

  CNorlDoc& doc_;
  IProgramWindows& windows_;
  QuizSession session_;
  QWidget* page_ = nullptr;
  std::array<QFont, kFontCount> fonts_;
  std::array<QColor, kFontCount> colours_;
  std::map<const CWordLabel*, std::string> words_;  // the word a click on a label plays
  bool boxEnter_ = false;                           // an Enter of a box is being handed to the box
  int contentHeight_ = 0;                           // the last layout's, margin included
  std::function<QString()> chooseTestFile_;
};

}  // namespace tallomere
