/*
 * Keeps one process-wide sound system and answers with a deviceless one while none is set, so
 * callers need no null check.
 */
#include "voice/audio_device.h"

namespace tallomere {

namespace {

// The sound devices of a machine without any.
class NoAudioSystem final : public IAudioSystem {
 public:
  std::unique_ptr<IWaveOut> OpenOutput(const PcmFormat&, INotifyWindow*) override {
    return nullptr;
  }
  std::unique_ptr<IWaveIn> OpenInput(const PcmFormat&, INotifyWindow*) override { return nullptr; }
  bool HasInput() const override { return false; }
};

// Not owned: whoever sets it must keep it alive while set; null brings the deviceless one back.
IAudioSystem* g_system = nullptr;

}  // namespace

IAudioSystem& AudioSystem() {
  static NoAudioSystem none;
  return g_system ? *g_system : none;
}

void SetAudioSystem(IAudioSystem* system) { g_system = system; }

}  // namespace tallomere
