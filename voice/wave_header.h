#pragma once

// The 44-byte header of every WAV file the program writes (recordings, WAV voice
// files, the voice export), little-endian:
//   offset  size  value
//   0       4     'RIFF'
//   4       4     RIFF size: data size + 36 (the bytes after this field up to the data)
//   8       4     'WAVE'
//   12      4     'fmt '
//   16      4     16, the size of the format record
//   20      16    the PCM format record (pcm_format.h)
//   36      4     'data'
//   40      4     data size
//   44            the sample bytes
// Readers of WAV voice files find the data at offset 44 and rely on neither size
// field: such a file may be longer than its data size says.

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/coding.h"
#include "voice/pcm_format.h"

namespace tallomere {

inline constexpr std::size_t kWaveHeaderSize = 44;
inline constexpr std::uint32_t kWaveRiffSizeOverData =
    36;  // 'WAVE' + fmt chunk + data chunk header
inline constexpr std::size_t kWaveRiffSizeOffset = 4;
inline constexpr std::size_t kWaveFormatOffset = 20;
inline constexpr std::size_t kWaveDataSizeOffset = 40;

class WaveHeader {
 public:
  // A header with both size fields 0 for the given format.
  explicit WaveHeader(const PcmFormat& format);
  // The header as read from a file; not checked.
  explicit WaveHeader(const std::array<std::uint8_t, kWaveHeaderSize>& bytes) : bytes_(bytes) {}

  // Sets the data size and the RIFF size (data size + 36).
  void SetDataSize(std::uint32_t size);
  std::uint32_t DataSize() const;
  void SetFormat(const PcmFormat& format);
  PcmFormat Format() const;

  const std::array<std::uint8_t, kWaveHeaderSize>& Bytes() const { return bytes_; }
  std::array<std::uint8_t, kWaveHeaderSize>& Bytes() { return bytes_; }

 private:
  std::array<std::uint8_t, kWaveHeaderSize> bytes_{};
};

// The 16 bytes of a format record.
void EncodePcmFormat(const PcmFormat& format, std::uint8_t* p);
PcmFormat DecodePcmFormat(const std::uint8_t* p);

}  // namespace tallomere
