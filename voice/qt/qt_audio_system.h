#pragma once

#include "voice/audio_device.h"

class QAudioFormat;

namespace tallomere {

// The default audio output and input of Qt Multimedia, PCM mono 11,025 Hz,
// 16-bit signed (8-bit unsigned in the old voice format). Opening fails when
// the platform has no such device or it refuses the format.
class QtAudioSystem final : public IAudioSystem {
 public:
  std::unique_ptr<IWaveOut> OpenOutput(const PcmFormat& format, INotifyWindow* window) override;
  std::unique_ptr<IWaveIn> OpenInput(const PcmFormat& format, INotifyWindow* window) override;
  bool HasInput() const override;

  // True when a default output and input device exist (a sound server answers).
  static bool DevicesAvailable();
};

QAudioFormat ToQAudioFormat(const PcmFormat& format);

}  // namespace tallomere
