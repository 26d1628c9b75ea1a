#pragma once

// Compressed voice files for the tests and benchmarks, made with the Vorbis
// encoder (the program itself only decodes).

#include <cstdint>
#include <string>
#include <vector>

namespace tallomere::testing {

// One Ogg Vorbis stream, mono, 11,025 Hz, of the samples; rotated to stored
// form unless rotate is false.
std::string EncodeCompressedVoice(const std::vector<std::int16_t>& samples, bool rotate = true);

// Decodes plain Ogg Vorbis bytes back to 16-bit samples (a reference for tests).
std::vector<std::int16_t> DecodeReference(const std::string& plainOgg);

}  // namespace tallomere::testing
