#include "ui/controls/kana_edit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QTextBlock>
#include <QTimer>

#include "base/code_page.h"
#include "ui/controls/program_windows.h"

namespace tallomere {

namespace {

IProgramWindows* lookUpWindows = nullptr;

constexpr int kPlainCaretWidth = 2;  // twice the thin border

bool IsWordLetter(QChar c) { return c.isLetter(); }
bool IsWordCharacter(QChar c) { return c.isLetter() || c == u'\'' || c == u'-'; }

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool KanaPossible() { return CurrentCodePage() == CodePage::kCp949; }

// The platform's keys that switch its own input method: they end romaji input.
bool IsInputMethodToggle(int key) {
  switch (key) {
    case Qt::Key_Hangul:
    case Qt::Key_Kana_Lock:
    case Qt::Key_Kana_Shift:
    case Qt::Key_Zenkaku_Hankaku:
    case Qt::Key_Hiragana_Katakana:
      return true;
    default:
      return false;
  }
}

// Keys that move the caret or end a line: pending romaji go in first.
bool IsCommitKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      return false;
  }
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool IsModifierKey(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// A chord the field takes as a command (paste, cut, undo, select all...):
// pending romaji go in first, so that the kana typed before it stay before
// what it changes.
bool IsEditCommand(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if ((modifiers & Qt::ControlModifier) && !(modifiers & (Qt::AltModifier | Qt::MetaModifier)) &&
      !IsModifierKey(event.key()))
    return true;
  return event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut);
}

}  // namespace

// A line edit draws the caret as wide as its style says: one style per field.
class CKanaEdit::CaretStyle final : public QProxyStyle {
 public:
  int width = kPlainCaretWidth;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TextCursorWidth) return width;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

void SetLookUpWindows(IProgramWindows* windows) { lookUpWindows = windows; }
IProgramWindows* LookUpWindows() { return lookUpWindows; }

CKanaEdit::CKanaEdit(QWidget* field, QWidget* mouseArea, FieldKind kind)
    : QObject(field), field_(field), mouseArea_(mouseArea), kind_(kind) {
  setObjectName(QStringLiteral("KanaEdit"));
  field_->installEventFilter(this);
  if (mouseArea_ != field_) mouseArea_->installEventFilter(this);
  MeasureFont();
  SetKind(kind);
}

CKanaEdit::CKanaEdit(QLineEdit* field, FieldKind kind) : CKanaEdit(field, field, kind) {
  line_ = field;
  // An editable combo box holds the focus for its line edit and hands it the
  // keys and focus changes straight, past the line edit's event filters: the
  // box is watched for them instead.
  if (auto* combo = qobject_cast<QComboBox*>(field->parentWidget())) {
    keySource_ = combo;
    keySource_->installEventFilter(this);
  }
  caretStyle_ = new CaretStyle;
  line_->setStyle(caretStyle_);
  RebuildCaret();
}

CKanaEdit::CKanaEdit(QPlainTextEdit* field, FieldKind kind)
    : CKanaEdit(field, field->viewport(), kind) {
  text_ = field;
  RebuildCaret();
}

CKanaEdit::~CKanaEdit() {
  if (popup_) delete popup_.data();
  // The field may still draw while it is taken apart: the style goes afterwards.
  if (caretStyle_) caretStyle_->deleteLater();
}

CKanaEdit* CKanaEdit::Of(const QWidget* field) {
  return field
             ? field->findChild<CKanaEdit*>(QStringLiteral("KanaEdit"), Qt::FindDirectChildrenOnly)
             : nullptr;
}

void CKanaEdit::SetKind(FieldKind kind) {
  kind_ = kind;
  // A right click looks up instead of opening the edit menu, except in a plain box.
  field_->setContextMenuPolicy(kind_ == FieldKind::kPlain ? Qt::DefaultContextMenu
                                                          : Qt::PreventContextMenu);
  if (kind_ == FieldKind::kPlain) SetMode(KanaMode::kOff);
}

// --- Modes and committing ---------------------------------------------------

void CKanaEdit::SetMode(KanaMode mode) {
  if (kind_ == FieldKind::kPlain || !KanaPossible()) mode = KanaMode::kOff;
  Insert(engine_.SetMode(mode));
  UpdatePopup();
  // With a kana mode on, the platform's input method passes Latin letters through.
  const bool kana = mode != KanaMode::kOff;
  field_->setAttribute(Qt::WA_InputMethodEnabled, !kana);
  field_->setInputMethodHints(kana ? Qt::ImhLatinOnly : Qt::ImhNone);
  RebuildCaret();
}

void CKanaEdit::Commit() {
  Insert(engine_.Commit());
  UpdatePopup();
}

void CKanaEdit::Insert(const std::string& codePageKana) {
  if (codePageKana.empty()) return;
  const QString kana = QString::fromStdString(ToUtf8(codePageKana, CodePage::kCp949));
  if (line_)
    line_->insert(kana);
  else
    text_->insertPlainText(kana);
}

QLabel* CKanaEdit::RomajiPopup() const { return popup_.data(); }

void CKanaEdit::UpdatePopup() {
  const std::string& pending = engine_.PendingRomaji();
  if (pending.empty()) {
    if (popup_) popup_->deleteLater();
    popup_.clear();
    return;
  }
  if (!popup_) {
    popup_ = new QLabel(field_, Qt::ToolTip | Qt::FramelessWindowHint);
    popup_->setObjectName(QStringLiteral("RomajiPopup"));
    popup_->setAttribute(Qt::WA_ShowWithoutActivating);
    popup_->setFrameShape(QFrame::Box);
    popup_->setLineWidth(1);
    popup_->setAlignment(Qt::AlignCenter);
    popup_->setFixedSize(kPopupWidth, kPopupHeight);
    popup_->setFocusPolicy(Qt::NoFocus);
    const QPoint caret = mouseArea_->mapToGlobal(CaretRect().topLeft());
    popup_->move(caret.x() < 0 && caret.y() < 0 ? field_->mapToGlobal(QPoint(3, 3))
                                                : caret + QPoint(0, lineHeight_));
  }
  popup_->setText(QString::fromLatin1(pending.data(), static_cast<qsizetype>(pending.size())));
  popup_->show();
}

// --- Font and caret -----------------------------------------------------------

void CKanaEdit::MeasureFont() {
  const QFontMetrics metrics(field_->font());
  lineHeight_ = metrics.height();
  charWidth_ = metrics.averageCharWidth();
}

int CKanaEdit::CaretWidth() const {
  switch (engine_.Mode()) {
    case KanaMode::kHiragana:
      return charWidth_ / 2 + 1;
    case KanaMode::kKatakana:
      return charWidth_ + 1;
    case KanaMode::kOff:
      break;
  }
  return kPlainCaretWidth;
}

void CKanaEdit::RebuildCaret() {
  if (text_) text_->setCursorWidth(CaretWidth());
  if (caretStyle_) {
    caretStyle_->width = CaretWidth();
    line_->update();
  }
}

// --- Text access ----------------------------------------------------------------

bool CKanaEdit::IsReadOnly() const { return line_ ? line_->isReadOnly() : text_->isReadOnly(); }

bool CKanaEdit::IsModified() const {
  return line_ ? line_->isModified() : text_->document()->isModified();
}

QString CKanaEdit::Text() const { return line_ ? line_->text() : text_->toPlainText(); }

QRect CKanaEdit::CaretRect() const {
  if (text_) return text_->cursorRect();
  return line_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

QPoint CKanaEdit::CharacterPoint(int index) const {
  if (text_) {
    QTextCursor cursor(text_->document());
    cursor.setPosition(index);
    return text_->cursorRect(cursor).topLeft();
  }
  // The line edit shows one line: the caret's place and the widths between.
  const QRect caret = CaretRect();
  const QFontMetrics metrics(line_->font());
  const QString text = line_->text();
  const int caretAt = line_->cursorPosition();
  return {caret.x() + metrics.horizontalAdvance(text.left(index)) -
              metrics.horizontalAdvance(text.left(caretAt)),
          caret.y()};
}

int CKanaEdit::CharacterAt(const QPoint& areaPoint) const {
  const QString text = Text();
  if (text.isEmpty()) return -1;
  if (line_) {
    for (int i = 0; i < text.size(); ++i)
      if (areaPoint.x() < CharacterPoint(i + 1).x()) return i;
    return -1;  // beyond the text
  }
  const QTextCursor gap = text_->cursorForPosition(areaPoint);
  const QRect gapRect = text_->cursorRect(gap);
  // The point must lie on the found line (two pixels below its top is on it).
  if (areaPoint.y() < gapRect.top() || areaPoint.y() > gapRect.bottom()) {
    // Where a word is broken across lines, the gap after the first line's
    // last character is drawn at the next line's start: the point may still
    // lie on that character.
    if (gap.atBlockStart()) return -1;
    QTextCursor before(gap);
    before.movePosition(QTextCursor::PreviousCharacter);
    const QRect beforeRect = text_->cursorRect(before);
    const int right =
        beforeRect.x() + QFontMetrics(text_->font()).horizontalAdvance(text.at(before.position()));
    if (areaPoint.y() < beforeRect.top() || areaPoint.y() > beforeRect.bottom() ||
        areaPoint.x() < beforeRect.x() || areaPoint.x() >= right)
      return -1;
    return before.position();
  }
  int index = gap.position();
  if (areaPoint.x() < gapRect.x() && index > 0 && !gap.atBlockStart()) --index;
  // The gap at the end of a line has no character after it.
  if (index >= text.size() || text.at(index) == u'\n') return -1;
  return index;
}

bool CKanaEdit::HasSelection() const {
  return line_ ? line_->hasSelectedText() : text_->textCursor().hasSelection();
}

void CKanaEdit::SelectionSpan(int& start, int& length) const {
  if (line_) {
    start = line_->selectionStart();
    length = static_cast<int>(line_->selectedText().size());
  } else {
    const QTextCursor cursor = text_->textCursor();
    start = cursor.selectionStart();
    length = cursor.selectionEnd() - start;
  }
}

// --- Looking up ------------------------------------------------------------------

bool CKanaEdit::LookUpAt(const QPoint& fieldPoint) {
  if (kind_ == FieldKind::kPlain) return false;
  Commit();
  field_->setFocus(Qt::MouseFocusReason);
  const QString text = Text();
  QString word;
  int start = 0;
  if (HasSelection()) {
    int length = 0;
    SelectionSpan(start, length);
    word = text.mid(start, length);
  } else {
    const int under = CharacterAt(fieldPoint);
    if (under < 0) return false;
    // Left over letters, right over letters, apostrophes and hyphens:
    // "well-known" from its first part, "known" from its second.
    start = under;
    if (IsWordLetter(text.at(under)))
      while (start > 0 && IsWordLetter(text.at(start - 1))) --start;
    else
      start = under + 1;
    int end = under;
    while (end < text.size() && IsWordCharacter(text.at(end))) ++end;
    if (end <= start) return false;
    word = text.mid(start, end - start);
  }
  // Only words in Latin letters are looked up (the mini dictionary's words).
  if (word.isEmpty() || !IsAsciiLetter(word.at(0))) return false;
  word = word.trimmed();
  if (word.isEmpty()) return false;
  Notify(word, CharacterPoint(start));
  return true;
}

void CKanaEdit::Notify(const QString& word, const QPoint& areaPoint) {
  lookUpText_ = word;
  lookUpPoint_ = mouseArea_->mapToGlobal(areaPoint + QPoint(0, lineHeight_));
  emit lookUpRequested(word, lookUpPoint_);
  if (lookUpWindows)
    lookUpWindows->LookUpWord(FromUtf8OrQuestionMarks(word.toStdString()), lookUpPoint_,
                              lineHeight_);
}

// --- Events ------------------------------------------------------------------------

bool CKanaEdit::TakesKey(const QKeyEvent* key) const {
  const bool ctrl = key->modifiers() & Qt::ControlModifier;
  const bool shift = key->modifiers() & Qt::ShiftModifier;
  return (key->key() == Qt::Key_F1 && kind_ != FieldKind::kPlain) ||
         (!IsReadOnly() && ((key->key() == Qt::Key_Space && (ctrl || shift)) ||
                            (ctrl && (key->key() == Qt::Key_H || key->key() == Qt::Key_K))));
}

bool CKanaEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ || (keySource_ && watched == keySource_)) {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
        // The box's own keys win over the shortcuts of its window.
        if (TakesKey(static_cast<QKeyEvent*>(event))) {
          event->accept();
          return true;
        }
        break;
      case QEvent::KeyPress:
        return OnKeyPress(static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease:
        if (kind_ == FieldKind::kListEditor && IsModified()) emit changedByKey();
        break;
      case QEvent::FocusIn:
        if (kind_ != FieldKind::kAnswer) MeasureFont();
        RebuildCaret();
        break;
      case QEvent::FocusOut:
        Commit();
        break;
      case QEvent::FontChange:
        MeasureFont();
        break;
      default:
        break;
    }
  }
  if (watched == mouseArea_ &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A right click looks up; the second press of a quick pair comes as a
    // double click and looks up as the first did.
    if (mouse->button() == Qt::RightButton && kind_ != FieldKind::kPlain) {
      LookUpAt(mouse->position().toPoint());
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      Commit();
    } else if (kind_ == FieldKind::kListEditor && text_ && mouse->button() == Qt::LeftButton) {
      const QTextCursor at = text_->cursorForPosition(mouse->position().toPoint());
      lookUpText_ = at.block().text().left(kMaxDoubleClickLine);
      emit lineDoubleClicked(lookUpText_);
    }
  }
  return QObject::eventFilter(watched, event);
}

bool CKanaEdit::OnKeyPress(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool alt = modifiers & (Qt::AltModifier | Qt::MetaModifier);
  if (!IsReadOnly()) {
    if (key == Qt::Key_Space && (ctrl || shift) && !alt) {
      switch (engine_.Mode()) {
        case KanaMode::kOff:
          SetMode(KanaMode::kHiragana);
          break;
        case KanaMode::kHiragana:
          SetMode(KanaMode::kKatakana);
          break;
        case KanaMode::kKatakana:
          SetMode(KanaMode::kOff);
          break;
      }
      return true;
    }
    if (ctrl && !alt && (key == Qt::Key_H || key == Qt::Key_K)) {
      SetMode(key == Qt::Key_H ? KanaMode::kHiragana : KanaMode::kKatakana);
      return true;
    }
  }
  if (IsInputMethodToggle(key)) {
    SetMode(KanaMode::kOff);
    return false;
  }
  if (key == Qt::Key_F1) {
    if (kind_ == FieldKind::kPlain) return false;
    LookUpAt(CaretRect().topLeft() + QPoint(2, 2));
    return true;
  }
  if (kind_ == FieldKind::kAnswer && IsEnter(key)) {
    Commit();
    if (answerNumber_ && *answerNumber_ != 0) {
      const int number = *answerNumber_;
      QTimer::singleShot(0, this, [this, number] { emit answerEntered(number); });
    }
    // The Enter is never inserted; a line edit still sends its returnPressed.
    return text_ != nullptr;
  }
  if (engine_.Mode() == KanaMode::kOff) return false;
  if (IsCommitKey(key) || IsEditCommand(*event)) {
    Commit();
    return false;
  }
  const QString typed = event->text();
  if (typed.size() != 1 || ctrl || alt) return false;
  char c = '\0';  // any character that is neither a letter nor Backspace
  if (key == Qt::Key_Backspace)
    c = RomajiKana::kBackspace;
  else if (typed.at(0).unicode() < 0x80)
    c = static_cast<char>(typed.at(0).unicode());
  const RomajiKana::KeyResult result = engine_.Type(c);
  Insert(result.insert);
  UpdatePopup();
  return result.handled;  // a letter or a dropped letter is taken; others go in
}

}  // namespace tallomere
