/*
 * Writes and reads texts behind a length prefix of one, three or seven bytes. The writer picks the
 * shortest form that fits; the reader accepts longer forms too, and turns 16-bit characters into
 * code page text by way of UTF-8.
 */
#include "dictionary/length_prefixed_text.h"

#include <cstring>

#include "base/code_page.h"

namespace tallomere {

namespace {

// Reads a prefix; wide is set when the 16-bit-character mark came instead.
bool ReadPrefix(ByteSource& source, std::uint32_t& length, bool& wide) {
  wide = false;
  unsigned char first = 0;
  if (!source.ReadExactly(&first, 1)) return false;
  if (first < kLongLengthMark) {
    length = first;
    return true;
  }
  std::uint16_t second = 0;
  if (!ReadLe16(source, second)) return false;
  if (second == kWideTextMark) {
    wide = true;
    return true;
  }
  if (second < kWideTextMark) {
    length = second;
    return true;
  }
  // Only 0xFFFF is left here, so the real length follows in 32 bits.
  return ReadLe32(source, length);
}

}  // namespace

// 254 gives FE, 255 gives FF FF 00, and 65534 needs FF FF FF FE FF 00 00, because FE FF after the
// first byte would announce wide text.
void AppendLengthPrefix(std::string& out, std::size_t length) {
  if (length < kLongLengthMark) {
    out.push_back(static_cast<char>(length));
  } else if (length < kWideTextMark) {
    out.push_back(static_cast<char>(kLongLengthMark));
    AppendLe16(out, static_cast<std::uint16_t>(length));
  } else {
    out.push_back(static_cast<char>(kLongLengthMark));
    AppendLe16(out, kLongerLengthMark);
    AppendLe32(out, static_cast<std::uint32_t>(length));
  }
}

void AppendLengthPrefixed(std::string& out, std::string_view text) {
  AppendLengthPrefix(out, text.size());
  out.append(text);
}

bool ReadLengthPrefixed(ByteSource& source, std::string& text, std::size_t maxLength) {
  std::uint32_t length = 0;
  bool wide = false;
  if (!ReadPrefix(source, length, wide)) return false;
  if (!wide) {
    if (length > maxLength) return false;
    text.resize(length);
    return length == 0 || source.ReadExactly(text.data(), length);
  }
  bool wideAgain = false;
  // The count is in 16-bit units of two bytes, hence half of maxLength; a second wide mark is
  // refused.
  if (!ReadPrefix(source, length, wideAgain) || wideAgain || length > maxLength / 2) return false;
  std::string utf8;
  for (std::uint32_t i = 0; i < length; ++i) {
    std::uint16_t unit = 0;
    if (!ReadLe16(source, unit)) return false;
    // Surrogate halves cannot be represented in any of the code pages.
    AppendUtf8(utf8, (unit >= 0xD800 && unit <= 0xDFFF) ? U'?' : unit);
  }
  // Assigned last, so a short read among the units leaves the caller's text unchanged.
  text = FromUtf8OrQuestionMarks(utf8);
  return true;
}

}  // namespace tallomere
