/*
 * Builds RIFF files in memory as byte strings, from the inside out: the little-endian writers feed
 * the chunk builders, and WaveFile wraps a format chunk and a data chunk in the RIFF header. The
 * tone and byte generators depend only on index and seed, so a test can make the same samples
 * again for comparison.
 */
#include "testing/wave_fixture.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "voice/sample_rotation.h"
#include "voice/wave_header.h"

namespace tallomere::testing {

std::string Le16(std::uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Le32(std::uint32_t value) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((value >> (8 * i)) & 0xFF);
  return s;
}

// The size field holds whatever is passed, even when it differs from the body, while padding
// follows the real body length. A 3-byte body sent through Chunk gives 8 header bytes, 3 body
// bytes and 1 pad byte, with 3 in the size field.
std::string ChunkWithSize(std::string_view id, std::uint32_t size, std::string_view body) {
  std::string s(id);
  s += Le32(size);
  s += body;
  if (body.size() % 2 != 0) s += '\0';
  return s;
}

std::string Chunk(std::string_view id, std::string_view body) {
  return ChunkWithSize(id, static_cast<std::uint32_t>(body.size()), body);
}

std::string RiffWave(std::string_view chunks) {
  // The 4 counts the WAVE tag.
  return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" +
         std::string(chunks);
}

std::string FormatBody(const PcmFormat& format, bool extraSize) {
  std::string body(kPcmFormatSize, '\0');
  EncodePcmFormat(format, reinterpret_cast<std::uint8_t*>(body.data()));
  if (extraSize) body += Le16(0);
  return body;
}

std::string WaveFile(const PcmFormat& format, std::string_view sampleBytes) {
  return RiffWave(Chunk("fmt ", FormatBody(format)) + Chunk("data", sampleBytes));
}

std::vector<std::int16_t> ToneSamples(std::size_t count, unsigned seed) {
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kVoiceSampleRate;
    const double f = 220.0 * seed + 40.0 * std::sin(t * 3.0);
    // Stays between -8700 and 9300, inside the 16-bit range; sample 0 is 300.
    samples[i] = static_cast<std::int16_t>(9000.0 * std::sin(2 * M_PI * f * t) + 300.0);
  }
  return samples;
}

std::string SampleBytes(const std::vector<std::int16_t>& samples) {
  std::string s;
  s.reserve(samples.size() * 2);
  for (const std::int16_t v : samples) s += Le16(static_cast<std::uint16_t>(v));
  return s;
}

std::string ByteSamples(std::size_t count, unsigned seed) {
  std::string s(count, '\0');
  // 13 is odd, so the bytes repeat only after 256; seed 1 starts 30, 43, 56.
  for (std::size_t i = 0; i < count; ++i) s[i] = static_cast<char>((i * 13 + seed * 29 + 1) & 0xFF);
  return s;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Stored(std::string bytes) {
  RotateToStored(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  return bytes;
}

std::string Plain(std::string bytes) {
  RotateToPlain(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  return bytes;
}

}  // namespace tallomere::testing
