#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

class QTextEdit;

namespace tallomere {

class IProgramWindows;

// The word picked out of a text at a character index: the word's first
// character and its length. Letters are those of the single-byte code pages
// (ASCII, Latin-1, Cyrillic); a double-byte character ends a word.
//  - From the index go left while the characters are letters; the word starts
//    one after the first non-letter met (never after the index itself).
//  - From the index go right while the characters are letters, an apostrophe
//    or a hyphen.
//  - The word is trimmed of blanks; it counts only when it is not empty and
//    begins with an ASCII letter.
struct PickedSpan {
  int start = -1;
  int length = 0;
  bool IsPicked() const { return length > 0; }
};
PickedSpan PickWordAt(const QString& text, int index);

// CWordLabel: a plain child window showing one text of the Study and Test
// screens in its font and colour, word-wrapped, on a transparent background.
//
// Kinds: 0 plain text; 1 a word whose voice plays on a click; 2 plain text
// whose words cannot be picked; 3 a "play" label ("Click Here!").
// A left click on kinds 1 and 3 sends the owner notice kCodePlay; a right click
// on kinds other than 2 picks the word under the pointer and, when one is
// picked, sends kCodeLookUp. Over kind 3 the pointer is always the voice
// pointer, over kind 1 when sounds are on and the text has a voice.
//
// The point-to-character mapping goes through one hidden multi-line edit box
// without margins, shared by every label of a main window (a child of the
// label's top-level window, made at the first pick).
class CWordLabel : public QWidget {
  Q_OBJECT

 public:
  enum Kind { kPlain = 0, kVoiceWord = 1, kNoPicking = 2, kPlayLabel = 3 };
  static constexpr int kCodeLookUp = 1;  // owner notice: look up the picked word
  static constexpr int kCodePlay = 7;    // owner notice: play the text's voice
  static constexpr const char* kPickEditName = "WordPickEdit";

  explicit CWordLabel(QWidget* parent = nullptr);

  const QString& Text() const { return text_; }
  int Kind() const { return kind_; }
  // The text as a word of the current code page (for playing and looking up),
  // or the spoken word when one is set.
  std::string WordBytes() const;
  // The word a play notice and the voice pointer stand for when the text
  // shows it otherwise (a word written in capitals); setting a text clears it.
  void SetSpokenWord(std::string word);

  // Sets the text and the kind and moves the label to (x, y) with the size of
  // the text's extent in its font, on one line.
  void SetTextAt(const QString& text, int x, int y, int kind);
  // Sets the text and the kind, measures the text word-wrapped within the
  // rectangle's width and moves the label to the measured rectangle.
  void SetTextIn(const QString& text, const QRect& rect, int kind);
  void SetFont(const QFont& font, const QColor& colour);
  const QFont& TextFont() const { return font_; }
  const QColor& TextColour() const { return colour_; }
  int LineHeight() const;

  // Whether sounds are on, asked when the pointer moves over a kind-1 label.
  void SetSoundSwitch(std::function<bool()> soundOn) { soundOn_ = std::move(soundOn); }

  // Picks the word at a point of the label as a right click does; true when a
  // word was picked (and the look-up notice was sent).
  bool PickWordAtPoint(const QPoint& point);
  // The last picked word, the position of its first character in the label
  // with y one line lower (below the word), and the line height.
  const QString& PickedWord() const { return pickedWord_; }
  QPoint PickedPosition() const { return pickedPosition_; }
  int PickedLineHeight() const { return pickedLineHeight_; }

  // The shared hidden edit box of a main window.
  static QTextEdit* SharedPickEdit(QWidget* topLevel);

 signals:
  void notice(int code, CWordLabel* label);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  void UpdatePointer();
  // The width the text wraps at: the label's for a measured rectangle, none
  // for a one-line label.
  int WrapWidth() const { return wrapped_ ? std::max(width(), 1) : -1; }

  QString text_;
  std::string spoken_;  // code-page bytes; empty: the text
  int kind_ = kPlain;
  bool wrapped_ = false;
  QFont font_;
  QColor colour_ = Qt::black;
  std::function<bool()> soundOn_;
  QString pickedWord_;
  QPoint pickedPosition_;
  int pickedLineHeight_ = 0;
};

// The owner's side of the two notices, as the screens answer them: the picked
// word is looked up in the mini-dictionary popup under the word; a play
// notice plays the label's text as a word (nothing when sounds are off).
void LookUpPickedWord(const CWordLabel& label, IProgramWindows& windows);
std::int64_t PlayLabelVoice(const CWordLabel& label, bool soundOn);

// The program's voice pointer (a speaker).
const QCursor& VoicePointer();

}  // namespace tallomere
