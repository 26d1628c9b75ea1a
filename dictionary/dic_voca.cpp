#include "dictionary/dic_voca.h"

namespace tallomere {

std::string CDicVoca::Encode() const {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(partFlags >> shift));
  AppendLengthPrefixed(out, headword);
  AppendLengthPrefixed(out, secondText);
  AppendLengthPrefixed(out, entryText);
  AppendLengthPrefixed(out, fourthText);
  return out;
}

bool CDicVoca::Read(ByteSource& source) {
  unsigned char flags[4];
  if (!source.ReadExactly(flags, sizeof flags)) return false;
  partFlags = static_cast<std::uint32_t>(flags[0]) | static_cast<std::uint32_t>(flags[1]) << 8 |
              static_cast<std::uint32_t>(flags[2]) << 16 |
              static_cast<std::uint32_t>(flags[3]) << 24;
  return ReadLengthPrefixed(source, headword, kMiniMaxTextLength) &&
         ReadLengthPrefixed(source, secondText, kMiniMaxTextLength) &&
         ReadLengthPrefixed(source, entryText, kMiniMaxTextLength) &&
         ReadLengthPrefixed(source, fourthText, kMiniMaxTextLength);
}

}  // namespace tallomere
