/*
 * Writes a mini dictionary entry to bytes and reads it back; both directions must keep one field
 * order, as no field is tagged.
 */
#include "dictionary/dic_voca.h"

#include "base/coding.h"

namespace tallomere {

std::string CDicVoca::Encode() const {
  std::string out;
  AppendLe32(out, partFlags);
  AppendLengthPrefixed(out, headword);
  AppendLengthPrefixed(out, secondText);
  AppendLengthPrefixed(out, entryText);
  AppendLengthPrefixed(out, fourthText);
  return out;
}

bool CDicVoca::Read(ByteSource& source) {
  // The chain stops at the first failed read, leaving later fields untouched.
  return ReadLe32(source, partFlags) && ReadLengthPrefixed(source, headword, kMiniMaxTextLength) &&
         ReadLengthPrefixed(source, secondText, kMiniMaxTextLength) &&
         ReadLengthPrefixed(source, entryText, kMiniMaxTextLength) &&
         ReadLengthPrefixed(source, fourthText, kMiniMaxTextLength);
}

}  // namespace tallomere
