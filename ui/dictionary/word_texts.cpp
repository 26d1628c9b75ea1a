/*
 * Converts word texts between stored code-page bytes and QString by way of UTF-8, maps
 * pronunciation codes straight to Latin-1, and holds edit fields to text that can be stored. The
 * field guards test each change with WordBytes and fall back on the last accepted text.
 */
#include "ui/dictionary/word_texts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <algorithm>

#include "base/code_page.h"

namespace tallomere {

namespace {

void ShowHint(QWidget* field) {
  QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                     QString::fromLatin1(kNotInCodePageHint), field);
}

}  // namespace

QString WordText(std::string_view bytes) { return QString::fromStdString(ToUtf8(bytes)); }

std::optional<std::string> WordBytes(const QString& text) { return FromUtf8(text.toStdString()); }

QString PronunciationText(std::string_view codes) {
  return QString::fromLatin1(codes.data(), static_cast<qsizetype>(codes.size()));
}

// Latin-1 has no byte for a character above U+00FF, so the result is exact only for text within
// that range.
std::string PronunciationCodes(const QString& text) { return text.toLatin1().toStdString(); }

// The last text that passed is kept in a property of the field.
constexpr const char* kAcceptedText = "acceptedText";

// The text already in the field counts as accepted without a test.
void KeepToCodePage(QLineEdit* field) {
  field->setProperty(kAcceptedText, field->text());
  QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
    const QString before = field->property(kAcceptedText).toString();
    if (WordBytes(text)) {
      field->setProperty(kAcceptedText, text);
      return;
    }
    // Puts the cursor back where the refused edit began: typing one character at position 1 of
    // "abc" leaves it at 2, and 2 - (4 - 3) gives 1.
    const int at = field->cursorPosition() - int(text.size() - before.size());
    field->setText(before);
    field->setCursorPosition(std::clamp(at, 0, int(before.size())));
    ShowHint(field);
  });
}

void KeepToCodePage(QPlainTextEdit* field) {
  field->setProperty(kAcceptedText, field->toPlainText());
  QObject::connect(field, &QPlainTextEdit::textChanged, field, [field] {
    const QString text = field->toPlainText();
    if (WordBytes(text)) {
      field->setProperty(kAcceptedText, text);
      return;
    }
    // Setting the whole text sends the cursor to the start, hence the move to the end.
    field->setPlainText(field->property(kAcceptedText).toString());
    field->moveCursor(QTextCursor::End);
    ShowHint(field);
  });
}

}  // namespace tallomere
