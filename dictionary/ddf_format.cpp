/*
 * Converts dictionary texts to single DDF lines and back, and finds the items that a line of field
 * names refers to. Encoding escapes a text first, if it must, and then scrambles it; decoding
 * undoes the two steps in the opposite order. Marks at the start of the value tell the decoder
 * which steps to undo, so a line without marks is taken as it stands. No state is kept between
 * calls.
 */
#include "dictionary/ddf_format.h"

#include <algorithm>

namespace tallomere {

namespace {

constexpr char kBackslash = '\\';

// The amount must lie from 0 to 4. Rotating 0x69 by 1 turns the low bits 1001 into 0011 and gives
// 0x63. The high half stays, so printable ASCII never becomes a control byte, and a tab can become
// 0x03, 0x06 or 0x0C but not a line end.
std::uint8_t RotateLowNibble(std::uint8_t byte, int amount) {
  const unsigned low = byte & 0x0Fu;
  const unsigned rotated = ((low << amount) | (low >> ((4 - amount) % 4))) & 0x0Fu;
  return static_cast<std::uint8_t>((byte & 0xF0u) | rotated);
}

bool IsControl(unsigned char c) { return c < 0x20 && c != '\t'; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A plain text that happens to begin with a mark would be decoded by mistake, so it is escaped.
// The scramble mark matters only without scrambling, because the decoder strips just one such
// mark.
bool NeedsEscape(std::string_view text, bool scramble) {
  if (StartsWith(text, kDdfEscapeMark)) return true;
  if (!scramble && StartsWith(text, kDdfScrambleMark)) return true;
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}

void AppendHex(std::string& out, unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out.push_back(kDigits[c >> 4]);
  out.push_back(kDigits[c & 0x0F]);
}

std::string Escape(std::string_view text) {
  std::string out(kDdfEscapeMark);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Doubled so that a backslash followed by "n" in the text does not come back as a line feed.
    if (c == kBackslash) {
      out += "\\\\";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (IsControl(c) || (c == ' ' && i + 1 == text.size())) {
      AppendHex(out, c);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The body after the escape mark. An escape it does not know stays as it is.
std::string Unescape(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (body[i] != kBackslash || i + 1 == body.size()) {
      out.push_back(body[i]);
      continue;
    }
    const char e = body[i + 1];
    if (e == kBackslash) {
      out.push_back(kBackslash);
      ++i;
    } else if (e == 'r') {
      out.push_back('\r');
      ++i;
    } else if (e == 'n') {
      out.push_back('\n');
      ++i;
    } else if (e == 't') {
      out.push_back('\t');
      ++i;
    } else if (e == 'x' && i + 3 < body.size() && HexDigit(body[i + 2]) >= 0 &&
               HexDigit(body[i + 3]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(body[i + 2]) * 16 + HexDigit(body[i + 3])));
      i += 3;
    } else {
      // Only the backslash is copied here; the next round handles the character after it.
      out.push_back(body[i]);
    }
  }
  return out;
}

}  // namespace

// Slots beyond the listed items hold -1, and items beyond the last slot are ignored.
std::array<int, kDdfItemCount> DdfFieldMap::Slots() const {
  std::array<int, kDdfItemCount> slots;
  slots.fill(-1);
  for (std::size_t i = 0; i < items.size() && i < slots.size(); ++i) slots[i] = items[i];
  return slots;
}

std::vector<int> FindDdfItemsInLine(std::string_view line) {
  std::vector<std::pair<std::size_t, int>> found;
  for (int item = 0; item < kDdfItemCount; ++item) {
    std::size_t at = line.find(kDdfItemNames[item]);
    // npos is the largest value, so the minimum picks whichever name was found, or the earlier of
    // two. An empty alternative is skipped because searching for it would match at position 0.
    if (!kDdfOtherItemNames[item].empty()) at = std::min(at, line.find(kDdfOtherItemNames[item]));
    if (at != std::string_view::npos) found.emplace_back(at, item);
  }
  // Sorting by position restores the order of the line, since the search ran in item order.
  std::sort(found.begin(), found.end());
  std::vector<int> items;
  for (const auto& [at, item] : found) items.push_back(item);
  return items;
}

// Items 0 and 2 have no detail text, hence the shift by two from item 3 on: item 3 gives 1 and
// item 8 gives 6.
int DdfItemDetailIndex(int item) {
  // Detail texts: pronunciation, origin, meaning, meaning2, example, example2, reference.
  switch (item) {
    case 1:
      return 0;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      return item - 2;
    default:
      return -1;
  }
}

// The backward amount completes the forward one to a full turn of four bits, 1 with 3 for example,
// so the two cancel. Amounts depend on the position in the text, so callers must pass it without
// the scramble mark.
std::string RotateDdfBytes(std::string_view text, bool forward) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int amount = kDdfRotation[i % kDdfRotation.size()];
    out[i] = static_cast<char>(
        RotateLowNibble(static_cast<std::uint8_t>(out[i]), forward ? amount : (4 - amount) % 4));
  }
  return out;
}

std::string EncodeDdfValue(std::string_view text, bool scramble) {
  // An empty value becomes an empty line with no mark, even when scrambling.
  if (text.empty()) return {};
  // Escaping has to come before the rotation, as it removes line ends that would otherwise split
  // the value over several lines.
  std::string body = NeedsEscape(text, scramble) ? Escape(text) : std::string(text);
  if (!scramble) return body;
  return std::string(kDdfScrambleMark) + RotateDdfBytes(body, true);
}

std::string DecodeDdfValue(std::string_view line) {
  std::string body = StartsWith(line, kDdfScrambleMark)
                         ? RotateDdfBytes(line.substr(kDdfScrambleMark.size()), false)
                         : std::string(line);
  // Looked for only after unscrambling, because a scrambled line hides this mark. The 2 must equal
  // the length of kDdfEscapeMark.
  if (StartsWith(body, kDdfEscapeMark)) return Unescape(std::string_view(body).substr(2));
  return body;
}

}  // namespace tallomere
