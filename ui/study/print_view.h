#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "dictionary/norl_voca.h"
#include "study/study_display.h"
#include "study/study_options.h"
#include "study/study_session.h"
#include "ui/controls/screen.h"

class QMenu;
class QScrollBar;
class QTimer;

namespace tallomere {

class CNorlDoc;
class CStudyBar;
class CWordLabel;
class IProgramWindows;

// CPrintView (a name kept from the program's design, like every C-prefixed
// name): the Study screen. It shows the words of the study wordlist one at a
// time with the items the study bar switches on, steps through them by keys,
// mouse, scroll bar and the slide show, plays each word's voice with its
// repeats, sets marks, prints and saves the list. It is made anew each time
// the screen is entered and opens the Study Options dialog at once; the list
// is built only when that dialog is closed with OK.
class CPrintView final : public QWidget, public IScreen {
  Q_OBJECT

 public:
  // The display items laid out under the word, in screen order.
  enum Item { kOriginPart, kMeaning, kMeaning2, kExample, kExample2, kReference, kItemCount };

  CPrintView(CNorlDoc& doc, IProgramWindows& windows, QWidget* parent);
  ~CPrintView() override;

  // IScreen
  std::uint16_t ScreenCommand() const override;
  QWidget* Widget() override { return this; }
  bool OnCommand(std::uint16_t command) override;
  bool IsCommandEnabled(std::uint16_t command) const override;
  bool IsCommandChecked(std::uint16_t command) const override;
  void LeaveScreen() override { StopSlideShow(); }
  bool HasCurrentWord() const override;
  std::uint32_t CurrentWord() const override;
  void FontsChanged() override;
  void WordChanged(std::uint32_t number) override;

  // The Study Options dialog; on OK the options are stored and the list is
  // built. False on Cancel.
  bool RunStudyOptions();
  void BuildStudyWordlist(std::uint32_t options);

  // Shows the word at position i (wrapped), with its voice when sounds are on.
  void ShowWordAt(int i);
  // Next, Right, Enter, Space, Down, right click: in delay mode with the show
  // stopped, the first press reveals the meanings and the second moves on.
  void Advance();
  void StepToPrevious();
  // "Next" and the Right key: a running slide show stops first while the
  // dictionary window is shown (so the user can read both).
  void AdvanceByButton();
  // The voice recorder's "Next": the next word.
  void StepToNextWord();
  void ToggleSlideShow();
  void StopSlideShow();
  bool SlideShowRunning() const { return running_; }
  // One tick of the slide-show timer.
  void SlideShowTick();
  void ToggleCheckMark();
  void ToggleMasterMark();
  void DropCurrentWord();
  // Inserts a word before or after the current one (the dictionary window's
  // memo command with Shift).
  void InsertWord(WordNumber number);
  void PlayCurrentVoice();
  void StepShowPeriod(int delta);
  void StepSecondPeriod(int delta);
  void ToggleDelay();
  void ToggleItem(std::uint16_t bit);
  void ChangeBackgroundColour();
  void SaveWordlist();
  void PrintWordlist();

  // What the screen shows, for the windows beside it and for tests.
  StudySession& Session() { return session_; }
  const StudySession& Session() const { return session_; }
  const CNorlVoca& Entry() const { return entry_; }
  bool MeaningShown() const { return meaningShown_; }
  bool DelayMode() const;
  int ShowPeriod() const;
  int SecondPeriod() const;
  CStudyBar* Bar() const { return bar_; }
  QScrollBar* ScrollBar() const { return scrollBar_; }
  QTimer* SlideTimer() const { return timer_; }
  CWordLabel* NumberLabel() const { return numberLabel_; }
  CWordLabel* MarkLabel() const { return markLabel_; }
  CWordLabel* WordLabel() const { return wordLabel_; }
  CWordLabel* ItemLabel(Item item) const { return itemLabels_[item]; }
  // Where the pronunciation is drawn; empty while it is not shown.
  QRect PronunciationRect() const { return pronunciationShown_ ? pronunciationRect_ : QRect(); }
  int VoiceRepeatCount() const { return repeatCount_; }

  // The dialogs, replaced by tests: the Study Options dialog (true on OK, the
  // items changed in place), the colour chooser (an invalid colour on
  // Cancel), the save-file dialog (empty on Cancel) and the printing, handed
  // its printer already set up and whether to preview.
  void SetOptionsRunner(std::function<bool(StudyOptionsItems&)> runner) {
    optionsRunner_ = std::move(runner);
  }
  void SetColourChooser(std::function<QColor(const QColor&)> chooser) {
    colourChooser_ = std::move(chooser);
  }
  // The chooser of Save Wordlist's file gets the folder the dialog starts in.
  void SetSaveFileChooser(std::function<QString(const QString& folder)> chooser) {
    saveChooser_ = std::move(chooser);
  }

 signals:
  // The enabled commands may have changed (a word shown, the list changed).
  void commandsChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void MakeFonts();
  // Shows the session's current word: reads it, lays it out and shows it. A
  // word newly shown (not the same one drawn again) also starts without its
  // meanings in delay mode, restarts a running show's timer and plays its
  // voice when sounds are on.
  void Present(bool newWord);
  void LayOut();
  void HideItems();
  void RestartTimer();
  void StopShowBesideDictionary();
  void UpdateCountAndScroll();
  // After entries left or came: the count, the scroll range and the word now
  // current (none for an emptied list), newly shown or drawn again.
  void ShowChangedList(bool newWord);
  void OnScrollAction(int action);
  void OnLabelNotice(int code, CWordLabel* label);
  void OnVoiceEnded();
  void StoreSwitches(std::uint16_t switches);
  int DisplayWidth() const;

  CNorlDoc& doc_;
  IProgramWindows& windows_;
  StudySession session_;
  CNorlVoca entry_;
  StudyItemTexts texts_;
  bool running_ = false;
  bool meaningShown_ = false;
  bool hasVoice_ = false;
  int repeatCount_ = 0;

  CStudyBar* bar_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  QTimer* timer_ = nullptr;
  CWordLabel* numberLabel_ = nullptr;
  CWordLabel* markLabel_ = nullptr;
  CWordLabel* wordLabel_ = nullptr;
  std::array<CWordLabel*, kItemCount> itemLabels_{};
  QRect pronunciationRect_;
  bool pronunciationShown_ = false;
  int pronunciationSize_ = 24;
  QColor pronunciationColour_;

  std::function<bool(StudyOptionsItems&)> optionsRunner_;
  std::function<QColor(const QColor&)> colourChooser_;
  std::function<QString(const QString&)> saveChooser_;
};

// The "&Study" popup of the menu bar: check and master mark (ticked from the
// current word's marks), the study options, printing and saving. `run` runs a
// command as the main window does; `screen` gives the Study screen shown.
QMenu* MakeStudyPopup(QWidget* parent, std::function<void(std::uint16_t)> run,
                      std::function<const IScreen*()> screen);

}  // namespace tallomere
