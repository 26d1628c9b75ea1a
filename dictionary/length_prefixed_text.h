#pragma once

// Length-prefixed texts, as the detail blocks, the mini dictionary's data file,
// the user profile and the font records store them:
//
//   length < 255            1 byte length, then the bytes
//   length < 0xFFFE         0xFF, 16-bit length, then the bytes
//   otherwise               0xFF, 0xFFFF, 32-bit length, then the bytes
//
// All integers little-endian, no terminator; the empty text is the byte 0.
// On reading, 0xFF followed by the 16-bit value 0xFFFE announces a text of
// 16-bit characters: a second prefix of the same form gives the character count,
// then the UTF-16LE characters follow; they are converted to the language's code
// page ('?' for a character it cannot hold). That form is never written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/coding.h"

namespace tallomere {

inline constexpr std::uint8_t kLongLengthMark = 0xFF;
inline constexpr std::uint16_t kWideTextMark = 0xFFFE;
inline constexpr std::uint16_t kLongerLengthMark = 0xFFFF;

void AppendLengthPrefix(std::string& out, std::size_t length);
void AppendLengthPrefixed(std::string& out, std::string_view text);

// Reads one length-prefixed text. The length is checked against maxLength before
// anything is allocated, so a corrupt prefix cannot ask for gigabytes; false on a
// short read or an oversized length.
[[nodiscard]] bool ReadLengthPrefixed(ByteSource& source, std::string& text,
                                      std::size_t maxLength = 16 * 1024 * 1024);

}  // namespace tallomere
