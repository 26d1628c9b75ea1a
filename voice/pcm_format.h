#pragma once

// The PCM format record of a WAV file's 'fmt ' chunk, handed in the same form
// to the sound devices. 16 bytes, little-endian:
//   offset  size  field                     normal voice format  old voice format
//   0       2     format tag                1 (PCM)              1
//   2       2     channels                  1                    1
//   4       4     samples per second        11025                11025
//   8       4     average bytes per second  22050                11025
//   12      2     block align               2                    1
//   14      2     bits per sample           16 (signed)          8 (unsigned)
// The old voice format is chosen for the whole run by "/oldv".

#include <cstddef>
#include <cstdint>

namespace tallomere {

inline constexpr std::uint16_t kPcmFormatTag = 1;
inline constexpr std::uint32_t kVoiceSampleRate = 11025;
inline constexpr std::size_t kPcmFormatSize = 16;

struct PcmFormat {
  std::uint16_t formatTag = kPcmFormatTag;
  std::uint16_t channels = 1;
  std::uint32_t samplesPerSecond = kVoiceSampleRate;
  std::uint32_t averageBytesPerSecond = 2 * kVoiceSampleRate;
  std::uint16_t blockAlign = 2;
  std::uint16_t bitsPerSample = 16;

  bool operator==(const PcmFormat&) const = default;
  // The byte of silence: 0x80 for 8-bit unsigned samples, 0 for 16-bit.
  std::uint8_t SilenceByte() const { return bitsPerSample == 8 ? 0x80 : 0x00; }
};

PcmFormat NormalVoiceFormat();  // 16-bit
PcmFormat OldVoiceFormat();     // 8-bit
// True when the run uses the old voice format ("/oldv").
bool OldVoiceFormatActive();
PcmFormat CurrentVoiceFormat();

// The loudest sample of plain sample bytes in the format, in percent of full
// scale (0 for silence or no bytes): what a level meter shows.
int PeakLevelPercent(const std::uint8_t* data, std::size_t bytes, const PcmFormat& format);

}  // namespace tallomere
