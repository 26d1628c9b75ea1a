/*
 * Converts words by way of UTF-8 in the current code page, but pronunciations byte for byte.
 */
#include "ui/controls/word_texts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <algorithm>

#include "base/code_page.h"

namespace tallomere {

QString WordText(std::string_view bytes) { return QString::fromStdString(ToUtf8(bytes)); }

std::optional<std::string> WordBytes(const QString& text) { return FromUtf8(text.toStdString()); }

QString PronunciationText(std::string_view codes) {
  // Latin-1 makes byte 0xE6 the character U+00E6, so each code keeps its value.
  return QString::fromLatin1(codes.data(), static_cast<qsizetype>(codes.size()));
}

std::string PronunciationCodes(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace tallomere
