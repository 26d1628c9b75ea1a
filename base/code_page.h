#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallomere {

// Texts in the core and in the files are bytes of the language's code page:
// English Windows-1252, Japanese and Korean CP949 (kana in rows 0xAA/0xAB),
// Mongolian Windows-1251 with Ө ө Ү ү at the places of Є є Ї ї (0xAA, 0xBA,
// 0xAF, 0xBF), where the Mongolian faces draw them. Conversion happens only at the boundaries
// (windows, command line, file names) through iconv.
enum class CodePage { kWindows1252, kCp949, kWindows1251 };

CodePage LanguageCodePage(int languageIndex);
CodePage CurrentCodePage();  // of the current language

// Bytes of the code page to UTF-8. Bytes the code page leaves undefined are kept
// as the code point of the same value so that a round trip gives them back;
// a broken double-byte sequence becomes U+FFFD.
std::string ToUtf8(std::string_view bytes, CodePage codePage);
std::string ToUtf8(std::string_view bytes);

// UTF-8 to bytes of the code page; nullopt when a character has no code there
// or the input is not UTF-8.
std::optional<std::string> FromUtf8(std::string_view utf8, CodePage codePage);
std::optional<std::string> FromUtf8(std::string_view utf8);

// UTF-8 to the code page, with '?' for each character it cannot hold.
std::string FromUtf8OrQuestionMarks(std::string_view utf8);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// Lead byte of a CP949 double-byte character (0x81-0xFE).
bool IsLeadByte(unsigned char byte);

// ASCII-only case rules: only A-Z and a-z change.
char AsciiLower(char c);
char AsciiUpper(char c);
std::string AsciiLowered(std::string_view text);
// Writes the text lowered by the same rule to out (text.size() bytes; out may
// be the text itself).
void AsciiLowerCopy(std::string_view text, char* out);
// Lower case by the code page's own letters (Latin-1 and Cyrillic capitals too;
// CP949 changes ASCII only, and never a trail byte).
std::string CodePageLowered(std::string_view text, CodePage codePage);
std::string CodePageUppered(std::string_view text, CodePage codePage);

// The longest start of the text of at most maxBytes bytes that does not end
// inside a CP949 double-byte character (the text starts at a character), so a
// cut can come one byte short and a lone lead byte at the end is dropped.
std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes, CodePage codePage);
int CompareIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace tallomere
