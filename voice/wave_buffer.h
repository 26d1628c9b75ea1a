#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tallomere {

// Bit 31 of a buffer number marks a buffer of compressed-voice playback; the low
// 28 bits are the buffer's sequence number within its playback, from 0.
inline constexpr std::uint32_t kCompressedBufferFlag = 0x80000000u;
inline constexpr std::uint32_t kBufferSequenceMask = 0x0FFFFFFFu;

// One device buffer, allocated when it is queued and freed when it comes back.
struct WaveBuffer {
  std::vector<std::uint8_t> data;  // its size is the buffer's length
  std::uint32_t number = 0;
  std::uint32_t bytesRecorded = 0;  // recording: bytes the device filled

  std::uint32_t Length() const { return static_cast<std::uint32_t>(data.size()); }
  std::uint32_t Sequence() const { return number & kBufferSequenceMask; }
  bool IsCompressed() const { return (number & kCompressedBufferFlag) != 0; }
};

using WaveBufferPtr = std::unique_ptr<WaveBuffer>;

WaveBufferPtr MakeWaveBuffer(std::uint32_t length, std::uint32_t number);

}  // namespace tallomere
