/*
 * Supplies the two voice formats, picks the one for this run by the program's data version, and
 * measures the peak level of sample bytes.
 */
#include "voice/pcm_format.h"

#include <algorithm>
#include <cstdlib>

#include "base/language.h"

namespace tallomere {

PcmFormat NormalVoiceFormat() { return PcmFormat{}; }

PcmFormat OldVoiceFormat() {
  PcmFormat format;
  format.averageBytesPerSecond = kVoiceSampleRate;
  format.blockAlign = 1;
  format.bitsPerSample = 8;
  return format;
}

bool OldVoiceFormatActive() { return Program().dataVersion == kDataVersionOld; }

PcmFormat CurrentVoiceFormat() {
  return OldVoiceFormatActive() ? OldVoiceFormat() : NormalVoiceFormat();
}

int PeakLevelPercent(const std::uint8_t* data, std::size_t bytes, const PcmFormat& format) {
  int peak = 0;  // in units of the format's full scale
  int fullScale = 0;
  if (format.bitsPerSample == 8) {
    fullScale = 128;  // unsigned, silence at 0x80
    // 0x00 lies 128 below silence and gives 100 percent; 0xFF lies 127 above it and gives 99.
    for (std::size_t i = 0; i < bytes; ++i) peak = std::max(peak, std::abs(int{data[i]} - 0x80));
  } else {
    fullScale = 32768;  // signed little-endian; an odd last byte is no sample
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
      // The bytes 0x00 0xC0 make -16384, which counts as 50 percent.
      const auto sample = static_cast<std::int16_t>(data[i] | (data[i + 1] << 8));
      // Widened to int first, so that -32768 has a positive counterpart.
      peak = std::max(peak, std::abs(int{sample}));
    }
  }
  return std::min(100, peak * 100 / fullScale);
}

}  // namespace tallomere
