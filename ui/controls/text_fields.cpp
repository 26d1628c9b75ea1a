#include "ui/controls/text_fields.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QToolTip>
#include <algorithm>

#include "ui/controls/kana_edit.h"
#include "ui/controls/word_texts.h"

namespace tallomere {

namespace {

// The last text that passed is kept in a property of the field.
constexpr const char* kAcceptedText = "acceptedText";

void ShowHint(QWidget* field) {
  QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                     QString::fromLatin1(kNotInCodePageHint), field);
}

// Where the caret goes back to: where the refused edit began.
int CaretBefore(int caret, qsizetype now, qsizetype before) {
  return std::clamp(caret - static_cast<int>(now - before), 0, static_cast<int>(before));
}

void KeepToCodePage(QLineEdit* field) {
  field->setProperty(kAcceptedText, field->text());
  QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
    const QString before = field->property(kAcceptedText).toString();
    if (WordBytes(text).has_value()) {
      field->setProperty(kAcceptedText, text);
      return;
    }
    const int at = CaretBefore(field->cursorPosition(), text.size(), before.size());
    field->setText(before);
    field->setCursorPosition(at);
    ShowHint(field);
  });
}

// The refused edit is taken back as an edit of its own, joined to it: the
// text's modified flag, the Undo steps before it and the scroll position
// stay, where putting the whole text back cleared them (a changed wordlist
// then closed without its save question).
void KeepToCodePage(QPlainTextEdit* field) {
  field->setProperty(kAcceptedText, field->toPlainText());
  QObject::connect(field, &QPlainTextEdit::textChanged, field, [field] {
    const QString text = field->toPlainText();
    const QString before = field->property(kAcceptedText).toString();
    if (WordBytes(text).has_value()) {
      field->setProperty(kAcceptedText, text);
      return;
    }
    // The edit replaced what lies between the parts both texts share.
    const qsizetype shorter = std::min(text.size(), before.size());
    qsizetype start = 0;
    while (start < shorter && text[start] == before[start]) ++start;
    qsizetype end = 0;
    while (end < shorter - start && text[text.size() - 1 - end] == before[before.size() - 1 - end])
      ++end;
    QTextCursor undo(field->document());
    undo.joinPreviousEditBlock();
    undo.setPosition(static_cast<int>(start));
    undo.setPosition(static_cast<int>(text.size() - end), QTextCursor::KeepAnchor);
    undo.insertText(before.mid(start, before.size() - end - start));
    undo.endEditBlock();
    QTextCursor caret = field->textCursor();
    caret.setPosition(static_cast<int>(start));
    field->setTextCursor(caret);
    ShowHint(field);
  });
}

// A line field holds one line: lines pasted into it are joined, a blank for
// each line break (CR LF counting as one). A text set by the program (a
// stored one, say) is left as it is.
void KeepToOneLine(QLineEdit* field) {
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|[\r\n]"));
    if (!text.contains(kLineBreak)) return;
    const int caret = field->cursorPosition();
    const int caretLost = static_cast<int>(text.left(caret).count(QStringLiteral("\r\n")));
    QString joined = text;
    joined.replace(kLineBreak, QStringLiteral(" "));
    field->setText(joined);
    field->setCursorPosition(caret - caretLost);
  });
}

}  // namespace

QLineEdit* MakeLineField(QWidget* parent, FieldKind kind) {
  auto* field = new QLineEdit(parent);
  new CKanaEdit(field, kind);
  if (kind != FieldKind::kPlain) {
    KeepToOneLine(field);
    KeepToCodePage(field);
  }
  return field;
}

QPlainTextEdit* MakeTextField(QWidget* parent, FieldKind kind) {
  auto* field = new QPlainTextEdit(parent);
  new CKanaEdit(field, kind);
  if (kind != FieldKind::kPlain) KeepToCodePage(field);
  return field;
}

}  // namespace tallomere
