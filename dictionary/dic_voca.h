#pragma once

// One entry of the mini dictionary's data file, at the byte offset its index
// value gives (bit 31 of the value is ignored). Little-endian, texts are
// length-prefixed (length_prefixed_text.h) and not scrambled:
//
//   order  field        type
//   1      part flags   uint32 (1 "n.", 2 "vt.", 4 "a.", 8 "ad.", 0x10 "vi.", 0x40 "v.")
//   2      headword     text, the word as listed
//   3      second text  text, read and kept, not shown
//   4      entry text   text, what the popup shows
//   5      fourth text  text, read and kept, not shown

#include <cstdint>
#include <string>

#include "dictionary/length_prefixed_text.h"

namespace tallomere {

inline constexpr std::uint32_t kMiniNoun = 0x01;
inline constexpr std::uint32_t kMiniTransitiveVerb = 0x02;
inline constexpr std::uint32_t kMiniAdjective = 0x04;
inline constexpr std::uint32_t kMiniAdverb = 0x08;
inline constexpr std::uint32_t kMiniIntransitiveVerb = 0x10;
inline constexpr std::uint32_t kMiniVerb = 0x40;

// Longest text an entry may hold; a longer length prefix marks a corrupt entry.
inline constexpr std::size_t kMiniMaxTextLength = 64 * 1024;

// CDicVoca: one entry of the mini dictionary (a name kept from the program's
// design, like every C-prefixed name).
class CDicVoca {
 public:
  std::uint32_t partFlags = 0;
  std::uint32_t dataOffset = 0;  // where the entry was read from
  std::string headword;
  std::string secondText;
  std::string entryText;
  std::string fourthText;

  void Clear() { *this = CDicVoca{}; }
  // The entry's bytes as the data file holds them.
  std::string Encode() const;
  // Reads the five fields; false (and the fields undefined) on a short or
  // oversized read.
  bool Read(ByteSource& source);
};

}  // namespace tallomere
