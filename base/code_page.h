#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
// so that a round trip gives them back: in a single-byte page as the code point
// of the same value, in CP949 (a lone lead byte, a byte of no character) as
// U+F700 plus the byte.
std::string ToUtf8(std::string_view bytes, CodePage codePage);
std::string ToUtf8(std::string_view bytes);

// UTF-8 to bytes of the code page; nullopt when a character has no code there
// or the input is not UTF-8.
std::optional<std::string> FromUtf8(std::string_view utf8, CodePage codePage);
std::optional<std::string> FromUtf8(std::string_view utf8);

// UTF-8 to the code page, with '?' for each character it cannot hold.
std::string FromUtf8OrQuestionMarks(std::string_view utf8);

// The signature that editors of other systems write at the start of a UTF-8
// text file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// True when the bytes are UTF-8 throughout.
bool IsUtf8(std::string_view text);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// Lead byte of a CP949 double-byte character (0x81-0xFE).
bool IsLeadByte(unsigned char byte);

// ASCII-only case rules: only A-Z and a-z change.
inline char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiUpper(char c);
std::string AsciiLowered(std::string_view text);

namespace code_page_detail {

// Lowers A-Z in the four or eight bytes at from into to, all at once: a byte
// gets 0x20 when its low seven bits lie in 'A'..'Z' and its top bit is clear.
template <typename Word>
void AsciiLowerWord(const char* from, char* to) {
  constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xFF;  // 0x01 in every byte
  Word w;
  std::memcpy(&w, from, sizeof w);
  const Word low = w & (kOnes * 0x7F);
  const Word fromA = low + kOnes * (0x80 - 'A');      // top bit set from 'A' on
  const Word pastZ = low + kOnes * (0x80 - 'Z' - 1);  // top bit set after 'Z'
  const Word capitals = (fromA ^ pastZ) & ~w & (kOnes * 0x80);
  w |= capitals >> 2;
  std::memcpy(to, &w, sizeof w);
}

}  // namespace code_page_detail

// Writes the text lowered by the same rule to out (text.size() bytes; out may
// be the text itself). Inline: keys are lowered once per line read.
inline void AsciiLowerCopy(std::string_view text, char* out) {
  using code_page_detail::AsciiLowerWord;
  // The last word may overlap the one before: it is lowered from the same
  // bytes, so it writes what is there already.
  const char* p = text.data();
  const std::size_t n = text.size();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) AsciiLowerWord<std::uint64_t>(p + i, out + i);
    if (n % 8 != 0) AsciiLowerWord<std::uint64_t>(p + n - 8, out + n - 8);
  } else if (n >= 4) {
    AsciiLowerWord<std::uint32_t>(p, out);
    AsciiLowerWord<std::uint32_t>(p + n - 4, out + n - 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) out[i] = AsciiLower(p[i]);
  }
}
// AsciiLowered that keeps double-byte characters whole: in CP949 a trail
// byte may look like a capital (the 0x41 of 갂, 0x81 0x41) and stays as it is.
std::string AsciiLowered(std::string_view text, CodePage codePage);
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
