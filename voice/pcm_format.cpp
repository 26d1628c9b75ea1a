#include "voice/pcm_format.h"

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

}  // namespace tallomere
