#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <string>

#include "dictionary/romaji_kana.h"
#include "ui/controls/text_fields.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QKeyEvent;
class QMouseEvent;

namespace tallomere {

class IProgramWindows;

// CKanaEdit (a name kept from the program's design): the behaviour of the
// program's text box. MakeLineField and MakeTextField attach one to every
// field they make (as a child object of the field; CKanaEdit::Of finds it).
// It adds to the ordinary editing:
//  - romaji input of kana: Ctrl+Space or Shift+Space cycle off -> hiragana ->
//    katakana -> off, Ctrl+H chooses hiragana, Ctrl+K katakana; letters typed
//    are collected as pending romaji, shown in a small popup under the caret,
//    and converted by the romaji engine. The caret keys, Enter and the edit
//    chords (paste, cut, undo, select all) put pending romaji in first, so
//    that the kana typed stay before what they move or change. The kana
//    modes need a language whose code page holds kana (Japanese, Korean);
//    elsewhere they stay off. Kana are two-byte code-page characters in the
//    engine and Unicode in the field.
//  - a look-up of the word under the mouse on a right click (or at the caret
//    on F1): the word goes, as code-page bytes with the screen point one line
//    below its first character, to LookUpWindows()->LookUpWord, where the main
//    window shows the mini-dictionary note. The main window registers itself
//    there with SetLookUpWindows when it is created; lookUpRequested is
//    emitted as well, for owners that want to know.
//  - the list editor's notices (kind kListEditor): lineDoubleClicked with the
//    line under the mouse, changedByKey when a key is released while the
//    field is modified;
//  - the answer box's notice (kind kAnswer): Enter commits the pending romaji
//    and sends answerEntered (posted) with the number SetAnswerNumber points
//    to, when that is not 0; Enter is never inserted (a QLineEdit still emits
//    returnPressed).
// kPlain boxes take no kana mode and do not look up on a right click (they
// keep the ordinary context menu); kComboEdit behaves as kOrdinary.
class CKanaEdit final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPopupWidth = 40;
  static constexpr int kPopupHeight = 20;
  static constexpr int kMaxDoubleClickLine = 99;  // characters of a double-clicked line

  CKanaEdit(QLineEdit* field, FieldKind kind);
  CKanaEdit(QPlainTextEdit* field, FieldKind kind);
  ~CKanaEdit() override;

  // The behaviour attached to a field of the factory, or nullptr.
  static CKanaEdit* Of(const QWidget* field);

  QWidget* Field() const { return field_; }
  FieldKind Kind() const { return kind_; }
  void SetKind(FieldKind kind);

  KanaMode Mode() const { return engine_.Mode(); }
  // Switches the mode as the keys do (committing what is pending); a plain box
  // or a language without kana keeps it off.
  void SetMode(KanaMode mode);
  const std::string& PendingRomaji() const { return engine_.PendingRomaji(); }
  // Inserts a ready conversion, drops the pending romaji, closes the popup.
  void Commit();
  // The popup showing the pending romaji while it is open, else nullptr.
  QLabel* RomajiPopup() const;

  // kAnswer: Enter sends answerEntered(*number) while *number is not 0.
  void SetAnswerNumber(const int* number) { answerNumber_ = number; }

  // Whether the box takes the key itself (F1 looks up, Ctrl+Space and
  // Shift+Space switch the kana mode, Ctrl+H and Ctrl+K edit), whatever
  // command of its window has the same key.
  bool TakesKey(const QKeyEvent* key) const;

  // Looks up the word at a point of the field (as a right click there does);
  // true when a notice was sent.
  bool LookUpAt(const QPoint& fieldPoint);
  // The text of the last notice and, for a look-up, the screen point under it.
  const QString& LookUpText() const { return lookUpText_; }
  QPoint LookUpPoint() const { return lookUpPoint_; }
  // Line height of the field's font.
  int LineHeight() const { return lineHeight_; }
  // The caret is as wide as a kana in the kana modes: half the average
  // character width + 1 for hiragana, the whole width + 1 for katakana;
  // otherwise twice the thin border.
  int CaretWidth() const;

 signals:
  void lookUpRequested(const QString& word, const QPoint& globalPoint);
  void lineDoubleClicked(const QString& line);
  void changedByKey();
  void answerEntered(int number);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class CaretStyle;

  CKanaEdit(QWidget* field, QWidget* mouseArea, FieldKind kind);
  bool OnKeyPress(QKeyEvent* event);
  void Insert(const std::string& codePageKana);
  void UpdatePopup();
  void MeasureFont();
  void RebuildCaret();
  bool IsReadOnly() const;
  bool IsModified() const;
  QString Text() const;
  // The caret's rectangle in the mouse area's coordinates.
  QRect CaretRect() const;
  // The left top of the character at an index, in the mouse area's coordinates.
  QPoint CharacterPoint(int index) const;
  // The index of the character under a point, or -1 when the point lies
  // beyond the text or beyond the end of its line.
  int CharacterAt(const QPoint& areaPoint) const;
  bool HasSelection() const;
  void SelectionSpan(int& start, int& length) const;
  void Notify(const QString& word, const QPoint& areaPoint);

  QWidget* field_;
  QWidget* mouseArea_;            // receives the mouse events: the field or its viewport
  QWidget* keySource_ = nullptr;  // the combo box that gets the keys for the field
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  FieldKind kind_;
  RomajiKana engine_;
  QPointer<QLabel> popup_;
  CaretStyle* caretStyle_ = nullptr;  // the line edit's
  const int* answerNumber_ = nullptr;
  QString lookUpText_;
  QPoint lookUpPoint_;
  int lineHeight_ = 0;
  int charWidth_ = 0;
};

// The windows that show a look-up (the main window); nullptr until set.
void SetLookUpWindows(IProgramWindows* windows);
IProgramWindows* LookUpWindows();

}  // namespace tallomere
