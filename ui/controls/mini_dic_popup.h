#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <string>

class QTimer;

namespace tallomere {

class IProgramWindows;

// CMiniDicPopup (a name kept from the program's design): the yellow note that
// shows the mini dictionary's entry for a word the user pointed at: the
// headword in bold, its parts of speech, the entry text wrapped to 276
// pixels. It opens under the word (above it when there is no room below),
// kept on the screen, and closes after the display time ("MiniDic"/"Timer"),
// at the next click or key. While it is open it watches the program's events:
// Left/Right page to the previous/next entry, Up/Down look the headword up
// again, F3 stars it, Page Up/Down lengthen or shorten the display time by a
// second, Escape closes it; any other key closes it and goes on. The buttons
// in its top line do the same: "<" previous, ">" next, the third looks up
// again, "*" stars. Star puts the headword into the dictionary window's find
// box and on the memo pad; with Alt it also
// copies the entry into the dictionary and opens the word editor on it.
// There is at most one note.
class CMiniDicPopup final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 280;
  static constexpr int kTextWidth = 276;
  static constexpr int kButtonSize = 10;
  static constexpr int kButtonTop = 2;
  static constexpr int kPreviousX = 225;
  static constexpr int kNextX = 238;
  static constexpr int kLookUpAgainX = 251;
  static constexpr int kStarX = 264;

  // Closes an open note, then shows the note for the word under the screen
  // point (the word's left edge, one line below it); nothing when the mini
  // dictionary is closed or has no entry for the word.
  // The owner is the main window; `windows` takes the memo and the word editor.
  static CMiniDicPopup* ShowMiniDicPopup(IProgramWindows& windows, QWidget* owner,
                                         const std::string& word, const QPoint& anchor,
                                         int lineHeight);
  static void CloseMiniDicPopup();
  static CMiniDicPopup* Current();

  ~CMiniDicPopup() override;

  void StepEntry(int direction);
  void LookUpAgain();
  void Star(bool withAlt);
  void ChangeDisplayTime(int deltaMilliseconds);

  // What the note shows (code-page text turned to the window's).
  QString Headword() const { return headword_; }
  QString PartsText() const { return parts_; }
  QString EntryText() const { return text_; }
  QTimer* DisplayTimer() const { return timer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CMiniDicPopup(IProgramWindows& windows, QWidget* owner, const QPoint& anchor, int lineHeight);
  // Takes the entry last read, with an extra text after it.
  void TakeEntry(const std::string& extra = {});
  void LayOut();
  // The button under a point of the note: 0 previous .. 3 star, -1 none.
  static int ButtonAt(const QPoint& point);
  void PressButton(int button, bool withAlt);

  IProgramWindows& windows_;
  QPoint anchor_;
  int lineHeight_;
  QFont regular_;
  QFont bold_;
  std::string headwordBytes_;
  QString headword_;
  QString parts_;
  QString text_;
  QTimer* timer_;
};

}  // namespace tallomere
