/*
 * Builds and reads the WAV header as raw bytes, converting the format record field by field so
 * that struct padding never reaches the file. A writer constructs the header from a format and
 * sets the data size once it is known.
 */
#include "voice/wave_header.h"

#include <cstring>

namespace tallomere {

void EncodePcmFormat(const PcmFormat& format, std::uint8_t* p) {
  PutLe16(p + 0, format.formatTag);
  PutLe16(p + 2, format.channels);
  PutLe32(p + 4, format.samplesPerSecond);
  PutLe32(p + 8, format.averageBytesPerSecond);
  PutLe16(p + 12, format.blockAlign);
  PutLe16(p + 14, format.bitsPerSample);
}

// Needs 16 readable bytes at p and checks no value; judging the format is left to the caller.
PcmFormat DecodePcmFormat(const std::uint8_t* p) {
  PcmFormat format;
  format.formatTag = GetLe16(p + 0);
  format.channels = GetLe16(p + 2);
  format.samplesPerSecond = GetLe32(p + 4);
  format.averageBytesPerSecond = GetLe32(p + 8);
  format.blockAlign = GetLe16(p + 12);
  format.bitsPerSample = GetLe16(p + 14);
  return format;
}

WaveHeader::WaveHeader(const PcmFormat& format) {
  std::memcpy(bytes_.data(), "RIFF", 4);
  // Eight bytes fill two fields: the form type at 8 and the identifier "fmt " at 12, whose
  // trailing space belongs to it.
  std::memcpy(bytes_.data() + 8, "WAVEfmt ", 8);
  PutLe32(bytes_.data() + 16, static_cast<std::uint32_t>(kPcmFormatSize));
  std::memcpy(bytes_.data() + 36, "data", 4);
  SetFormat(format);
  // Both size fields stay 0 until the first sample bytes are counted.
}

void WaveHeader::SetDataSize(std::uint32_t size) {
  PutLe32(bytes_.data() + kWaveDataSizeOffset, size);
  // Set together with the data size so the two agree: 1000 data bytes give 1036 here.
  PutLe32(bytes_.data() + kWaveRiffSizeOffset, size + kWaveRiffSizeOverData);
}

std::uint32_t WaveHeader::DataSize() const { return GetLe32(bytes_.data() + kWaveDataSizeOffset); }

void WaveHeader::SetFormat(const PcmFormat& format) {
  EncodePcmFormat(format, bytes_.data() + kWaveFormatOffset);
}

PcmFormat WaveHeader::Format() const { return DecodePcmFormat(bytes_.data() + kWaveFormatOffset); }

}  // namespace tallomere
