#include "ui/controls/word_label.h"

#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <cmath>
#include <utility>

#include "base/code_page.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin.h"
#include "voice/voice_store.h"

namespace tallomere {

namespace {

// Characters from U+1100 on (hangul, kana, CJK, full-width forms) are the
// double-byte characters of CP949; every letter below is a letter of a
// single-byte code page.
bool IsWordLetter(QChar c) { return c.isLetter() && c.unicode() < 0x1100; }

bool IsAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// The label's text laid out as it is drawn and as the edit box maps points:
// no margins, the default font, wrapped at the width (no wrapping below 0).
void PrepareDocument(QTextDocument& doc, const QString& text, const QFont& font, int width) {
  doc.setDocumentMargin(0);
  doc.setDefaultFont(font);
  doc.setPlainText(text);
  doc.setTextWidth(width);
}

// Texts of the core end their lines with CR LF; a line is a paragraph here.
QString WindowText(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

}  // namespace

PickedSpan PickWordAt(const QString& text, int index) {
  if (index < 0 || index >= text.size()) return {};
  int start = index;
  if (IsWordLetter(text[index]))
    while (start > 0 && IsWordLetter(text[start - 1])) --start;
  int end = index;
  while (end < text.size() && (IsWordLetter(text[end]) || text[end] == QLatin1Char('\'') ||
                               text[end] == QLatin1Char('-')))
    ++end;
  while (start < end && text[start].isSpace()) ++start;
  while (end > start && text[end - 1].isSpace()) --end;
  if (start >= end || !IsAsciiLetter(text[start])) return {};
  return {start, end - start};
}

CWordLabel::CWordLabel(QWidget* parent) : QWidget(parent) {
  InitUiResources();
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  font_ = font();
}

std::string CWordLabel::WordBytes() const {
  return spoken_.empty() ? FromUtf8OrQuestionMarks(text_.toStdString()) : spoken_;
}

void CWordLabel::SetSpokenWord(std::string word) {
  spoken_ = std::move(word);
  UpdatePointer();
}

int CWordLabel::LineHeight() const { return QFontMetrics(font_).height(); }

void CWordLabel::SetTextAt(const QString& text, int x, int y, int kind) {
  text_ = WindowText(text);
  spoken_.clear();
  kind_ = kind;
  wrapped_ = false;
  const QFontMetrics metrics(font_);
  setGeometry(x, y, metrics.horizontalAdvance(text_), metrics.height());
  UpdatePointer();
  update();
}

void CWordLabel::SetTextIn(const QString& text, const QRect& rect, int kind) {
  text_ = WindowText(text);
  spoken_.clear();
  kind_ = kind;
  wrapped_ = true;
  QTextDocument doc;
  PrepareDocument(doc, text_, font_, rect.width());
  setGeometry(rect.x(), rect.y(), rect.width(), static_cast<int>(std::ceil(doc.size().height())));
  UpdatePointer();
  update();
}

void CWordLabel::SetFont(const QFont& font, const QColor& colour) {
  font_ = font;
  colour_ = colour;
  update();
}

void CWordLabel::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  QPainter painter(this);
  QTextDocument doc;
  PrepareDocument(doc, text_, font_, WrapWidth());
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, colour_);
  context.clip = QRectF(rect());
  doc.documentLayout()->draw(&painter, context);
}

QTextEdit* CWordLabel::SharedPickEdit(QWidget* topLevel) {
  if (auto* edit = topLevel->findChild<QTextEdit*>(QString::fromLatin1(kPickEditName),
                                                   Qt::FindDirectChildrenOnly))
    return edit;
  auto* edit = new QTextEdit(topLevel);
  edit->setObjectName(QString::fromLatin1(kPickEditName));
  edit->setFrameShape(QFrame::NoFrame);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
  edit->setFocusPolicy(Qt::NoFocus);
  edit->hide();
  return edit;
}

bool CWordLabel::PickWordAtPoint(const QPoint& point) {
  if (kind_ == kNoPicking || text_.isEmpty()) return false;
  QTextEdit* edit = SharedPickEdit(window());
  edit->setGeometry(rect());
  edit->setLineWrapMode(wrapped_ ? QTextEdit::FixedPixelWidth : QTextEdit::NoWrap);
  edit->setLineWrapColumnOrWidth(std::max(width(), 1));
  QTextDocument* doc = edit->document();
  PrepareDocument(*doc, text_, font_, WrapWidth());

  // The line under the point and the character under it on that line; a point
  // past the end of its line maps to no character.
  int index = -1;
  for (QTextBlock block = doc->begin(); block.isValid() && index < 0; block = block.next()) {
    const QRectF box = doc->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    for (int n = 0; n < layout->lineCount(); ++n) {
      const QTextLine line = layout->lineAt(n);
      const QRectF lineBox = line.rect().translated(box.topLeft());
      if (point.y() < lineBox.top() || point.y() >= lineBox.bottom()) continue;
      const qreal x = point.x() - box.left();
      if (x < line.x() || x >= line.x() + line.naturalTextWidth()) return false;
      const int inLine = line.xToCursor(x, QTextLine::CursorOnCharacter);
      if (inLine < line.textStart() || inLine >= line.textStart() + line.textLength()) return false;
      index = block.position() + inLine;
      break;
    }
  }
  if (index < 0) return false;
  const QString plain = doc->toPlainText();
  const PickedSpan span = PickWordAt(plain, index);
  if (!span.IsPicked()) return false;

  const QTextBlock block = doc->findBlock(span.start);
  const QRectF box = doc->documentLayout()->blockBoundingRect(block);
  const int inBlock = span.start - block.position();
  const QTextLine line = block.layout()->lineForTextPosition(inBlock);
  pickedLineHeight_ = LineHeight();
  pickedWord_ = plain.mid(span.start, span.length);
  pickedPosition_ = QPoint(static_cast<int>(box.left() + line.cursorToX(inBlock)),
                           static_cast<int>(box.top() + line.y()) + pickedLineHeight_);
  emit notice(kCodeLookUp, this);
  return true;
}

void CWordLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && (kind_ == kVoiceWord || kind_ == kPlayLabel)) {
    emit notice(kCodePlay, this);
    event->accept();
    return;
  }
  if (event->button() == Qt::RightButton && PickWordAtPoint(event->position().toPoint())) {
    event->accept();
    return;
  }
  // Everything else is the owner's (the Study screen steps on clicks).
  event->ignore();
}

void CWordLabel::mouseMoveEvent(QMouseEvent* event) {
  UpdatePointer();
  event->ignore();
}

void CWordLabel::enterEvent(QEnterEvent* event) {
  UpdatePointer();
  QWidget::enterEvent(event);
}

void CWordLabel::UpdatePointer() {
  bool voice = kind_ == kPlayLabel;
  if (kind_ == kVoiceWord && soundOn_ && soundOn_() && underMouse())
    voice = CanHearWord(WordBytes());
  if (voice)
    setCursor(VoicePointer());
  else
    unsetCursor();
}

void LookUpPickedWord(const CWordLabel& label, IProgramWindows& windows) {
  if (label.PickedWord().isEmpty()) return;
  windows.LookUpWord(FromUtf8OrQuestionMarks(label.PickedWord().toStdString()),
                     label.mapToGlobal(label.PickedPosition()), label.PickedLineHeight());
}

std::int64_t PlayLabelVoice(const CWordLabel& label, bool soundOn) {
  if (!soundOn || label.Text().isEmpty()) return -1;
  return PlayWordVoice(label.WordBytes(), 0);
}

const QCursor& VoicePointer() {
  // The speaker of the toolbar's voice picture (the eighth of twelve).
  static const QCursor pointer = [] {
    const QPixmap pictures = LoadProgramPicture(QStringLiteral("TOOLBARHI"));
    const QPixmap speaker = pictures.copy(7 * 43, 0, 43, 44)
                                .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QCursor(speaker, 8, 16);
  }();
  return pointer;
}

}  // namespace tallomere
