#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QPlainTextEdit;

namespace tallomere {

// Code-page bytes of the current language to the window's text and back.
QString WordText(std::string_view bytes);
// Empty when a character has no byte form in the current code page.
std::optional<std::string> WordBytes(const QString& text);
// Pronunciations are the pronunciation font's codes: one byte per character.
QString PronunciationText(std::string_view codes);
std::string PronunciationCodes(const QString& text);

// The hint shown when a typed character is refused.
inline constexpr const char* kNotInCodePageHint =
    "This character cannot be stored in the words of this language.";

// Refuses, as they are typed, characters the current code page cannot hold:
// the field goes back to its text before the edit and a short hint shows
// beside it.
void KeepToCodePage(QLineEdit* field);
void KeepToCodePage(QPlainTextEdit* field);

}  // namespace tallomere
