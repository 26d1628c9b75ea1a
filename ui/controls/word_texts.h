#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace tallomere {

// Code-page bytes of the current language to the window's text and back.
QString WordText(std::string_view bytes);
// Empty when a character has no byte form in the current code page.
std::optional<std::string> WordBytes(const QString& text);
// Pronunciations are the pronunciation font's codes: one byte per character.
QString PronunciationText(std::string_view codes);
std::string PronunciationCodes(const QString& text);

}  // namespace tallomere
