#pragma once

#include "voice/audio_device.h"
#include "voice/audio_plugin.h"

class QAudioFormat;

namespace tallomere {

// The default audio output and input of Qt Multimedia, PCM mono 11,025 Hz,
// 16-bit signed (8-bit unsigned in the old voice format). Opening fails when
// the platform has no such device or it refuses the format. This is the
// audio plug-in's code: it calls nothing of the program.
class QtAudioSystem final : public IAudioSystem {
 public:
  // The devices hand their buffer notices to post.
  explicit QtAudioSystem(WaveNoticePoster post) : post_(post) {}

  std::unique_ptr<IWaveOut> OpenOutput(const PcmFormat& format, INotifyWindow* window) override;
  std::unique_ptr<IWaveIn> OpenInput(const PcmFormat& format, INotifyWindow* window) override;
  bool HasInput() const override;

  // True when a default output and input device exist (a sound server answers).
  static bool DevicesAvailable();

 private:
  WaveNoticePoster post_;
};

QAudioFormat ToQAudioFormat(const PcmFormat& format);

}  // namespace tallomere
