#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace tallomere {

// Line helpers of the voice data files (VDF and word lists).

// Passes over the UTF-8 byte-order mark that editors of other systems begin
// a text file with, when the input starts with one: it is no part of the
// first line.
void SkipByteOrderMark(std::istream& in);
// Reads one line without its line feed (and a carriage return before it);
// false at the end of the input.
bool ReadTextLine(std::istream& in, std::string& line);
// Without white space at both ends.
std::string TrimmedText(std::string_view text);
// The decimal number at the start of the line, after white space, as a C
// reader takes it: 0 when no digit comes first; 0xFFFFFFFF when it is negative
// or does not fit in 32 bits (an offset no file has).
std::uint32_t ParseOffset(std::string_view line);

}  // namespace tallomere
