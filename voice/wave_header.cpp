#include "voice/wave_header.h"

#include <cstring>

namespace tallomere {

std::uint16_t ReadLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteLe16(std::uint8_t* p, std::uint16_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteLe32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void EncodePcmFormat(const PcmFormat& format, std::uint8_t* p) {
  WriteLe16(p + 0, format.formatTag);
  WriteLe16(p + 2, format.channels);
  WriteLe32(p + 4, format.samplesPerSecond);
  WriteLe32(p + 8, format.averageBytesPerSecond);
  WriteLe16(p + 12, format.blockAlign);
  WriteLe16(p + 14, format.bitsPerSample);
}

PcmFormat DecodePcmFormat(const std::uint8_t* p) {
  PcmFormat format;
  format.formatTag = ReadLe16(p + 0);
  format.channels = ReadLe16(p + 2);
  format.samplesPerSecond = ReadLe32(p + 4);
  format.averageBytesPerSecond = ReadLe32(p + 8);
  format.blockAlign = ReadLe16(p + 12);
  format.bitsPerSample = ReadLe16(p + 14);
  return format;
}

WaveHeader::WaveHeader(const PcmFormat& format) {
  std::memcpy(bytes_.data(), "RIFF", 4);
  std::memcpy(bytes_.data() + 8, "WAVEfmt ", 8);
  WriteLe32(bytes_.data() + 16, static_cast<std::uint32_t>(kPcmFormatSize));
  std::memcpy(bytes_.data() + 36, "data", 4);
  SetFormat(format);
  // Both size fields stay 0 until the first sample bytes are counted.
}

void WaveHeader::SetDataSize(std::uint32_t size) {
  WriteLe32(bytes_.data() + kWaveDataSizeOffset, size);
  WriteLe32(bytes_.data() + kWaveRiffSizeOffset, size + kWaveRiffSizeOverData);
}

std::uint32_t WaveHeader::DataSize() const { return ReadLe32(bytes_.data() + kWaveDataSizeOffset); }

void WaveHeader::SetFormat(const PcmFormat& format) {
  EncodePcmFormat(format, bytes_.data() + kWaveFormatOffset);
}

PcmFormat WaveHeader::Format() const { return DecodePcmFormat(bytes_.data() + kWaveFormatOffset); }

}  // namespace tallomere
