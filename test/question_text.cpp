/*
 * Handles text byte by byte under the rules of its code page, without state between calls.
 * Upper-casing replaces bytes in place, so the result is as long as the input. Both functions ask
 * IsLeadByte where a double-byte CP949 character starts, since its second byte can look like an
 * ASCII letter.
 */
#include "test/question_text.h"

namespace tallomere {

std::string UpperCasedWord(std::string_view text, CodePage codePage) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    unsigned char upper = static_cast<unsigned char>(AsciiUpper(static_cast<char>(c)));
    switch (codePage) {
      case CodePage::kWindows1252:
        // 0xF7 is the division sign among the small letters and has no capital; 0xE9 becomes 0xC9.
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
          upper = c - 0x20;
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
          upper = c - 0x10;
        else if (c == 0xFF)
          upper = 0x9F;
        break;
      case CodePage::kWindows1251:
        if (c >= 0xE0)
          upper = c - 0x20;
        else if (c == 0xB8)
          upper = 0xA8;
        break;
      case CodePage::kCp949:
        // A lead byte that ends the text has no partner and is handled as a single byte.
        if (IsLeadByte(c) && i + 1 < out.size()) {
          ++i;  // leave the double-byte character whole
          continue;
        }
        break;
    }
    out[i] = static_cast<char>(upper);
  }
  return out;
}

std::string CutText(std::string_view text, std::size_t maxBytes, CodePage codePage) {
  if (text.size() <= maxBytes) return std::string(text);
  std::size_t end = maxBytes;
  if (codePage == CodePage::kCp949) {
    // Walk the characters: a lead byte at maxBytes - 1 would lose its trail byte.
    std::size_t i = 0;
    while (i < maxBytes) {
      const std::size_t width = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
      // With "abc", 0xB0, 0xA1 and a limit of 4, i stops at 3, because 3 + 2 is past the limit.
      if (i + width > maxBytes) break;
      i += width;
    }
    end = i;
  }
  return std::string(text.substr(0, end));
}

}  // namespace tallomere
