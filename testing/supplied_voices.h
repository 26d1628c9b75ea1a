#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallomere::testing {

// Supplied voices for a test or benchmark: one compressed voice file
// "pronun00.vwp" in the voice folder holding 'count' voices one after another,
// with their table records and index entries (as the maker delivers them). The
// voice store must be open.
struct SuppliedVoices {
  std::vector<std::string> words;     // "supplied0000", ...
  std::vector<std::int16_t> decoded;  // the whole stream as the decoder gives it
  std::uint32_t samplesPerVoice = 0;
  std::string plainOgg;  // the file's bytes before rotation
};

SuppliedVoices InstallSuppliedVoices(std::uint32_t count, std::uint32_t samplesPerVoice);

}  // namespace tallomere::testing
