// The sound plug-in: Qt Multimedia's devices and short sounds, made by one
// exported factory. It links Qt only and calls no code of the program.

#include "voice/audio_plugin.h"

#include "voice/qt/qt_audio_system.h"
#include "voice/qt/qt_sound_effect_player.h"

namespace tallomere {
namespace {

class QtAudioPlugin final : public IAudioPlugin {
 public:
  explicit QtAudioPlugin(WaveNoticePoster post) : devices_(post) {}

  IAudioSystem& Devices() override { return devices_; }
  std::unique_ptr<ISoundEffectPlayer> MakeSoundEffectPlayer() override {
    return std::make_unique<QtSoundEffectPlayer>();
  }

 private:
  QtAudioSystem devices_;
};

}  // namespace
}  // namespace tallomere

extern "C" __attribute__((visibility("default"))) tallomere::IAudioPlugin* TallomereMakeAudioPlugin(
    tallomere::WaveNoticePoster post) {
  return new tallomere::QtAudioPlugin(post);
}
