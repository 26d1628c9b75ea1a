/*
 * Stateless helpers for reading text input by lines; the byte-order mark must be skipped before
 * the first line is read.
 */
#include "voice/voice_text_lines.h"

#include <cctype>

#include "base/code_page.h"

namespace tallomere {

namespace {
// Bytes of non-ASCII text can be negative as plain char, which std::isspace does not accept, hence
// the cast.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

void SkipByteOrderMark(std::istream& in) {
  std::string start(kUtf8ByteOrderMark.size(), '\0');
  if (in.read(start.data(), static_cast<std::streamsize>(start.size())) &&
      start == kUtf8ByteOrderMark)
    return;
  // An input shorter than the mark sets failbit, and seekg would not move until it is cleared.
  in.clear();
  in.seekg(0);
}

bool ReadTextLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string TrimmedText(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::uint32_t ParseOffset(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  if (i < line.size() && line[i] == '+') ++i;
  if (i < line.size() && line[i] == '-') return 0xFFFFFFFFu;
  std::uint64_t value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(line[i] - '0');
    // Checked after each digit, so the 64-bit value cannot overflow: "4294967296" returns
    // 0xFFFFFFFF at its last digit.
    if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace tallomere
