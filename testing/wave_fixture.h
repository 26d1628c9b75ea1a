#pragma once

// Fixtures for the voice tests and benchmarks: RIFF files built chunk by chunk,
// WAV files of known samples.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "voice/pcm_format.h"

namespace tallomere::testing {

std::string Le16(std::uint16_t value);
std::string Le32(std::uint32_t value);
// A chunk: identifier, size (given, or the body's length), body, pad byte when odd.
std::string Chunk(std::string_view id, std::string_view body);
std::string ChunkWithSize(std::string_view id, std::uint32_t size, std::string_view body);
// 'RIFF', the size of what follows, 'WAVE', the chunks.
std::string RiffWave(std::string_view chunks);
// The 16-byte format record; with extraSize the 18-byte form with a cbSize field.
std::string FormatBody(const PcmFormat& format, bool extraSize = false);
// A plain WAV file: 'fmt ' (16 bytes) and 'data' with the given bytes.
std::string WaveFile(const PcmFormat& format, std::string_view sampleBytes);

// Known 16-bit samples: a tone that changes with the index, never silent.
std::vector<std::int16_t> ToneSamples(std::size_t count, unsigned seed = 1);
// The samples as little-endian bytes.
std::string SampleBytes(const std::vector<std::int16_t>& samples);
// Known 8-bit bytes, never 0x80 for long.
std::string ByteSamples(std::size_t count, unsigned seed = 1);
// The whole file; empty when missing.
std::string ReadBytes(const std::string& path);

// Every byte rotated to stored form.
std::string Stored(std::string bytes);
std::string Plain(std::string bytes);

}  // namespace tallomere::testing
