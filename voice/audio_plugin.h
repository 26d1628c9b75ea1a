#pragma once

// The sound part of the program lives in a plug-in (libtallomere_audio.so)
// loaded when the first sound is opened: the sound devices and the player of
// the short sounds. The plug-in calls no code of the program; it hands its
// buffer notices back through the poster it is made with.

#include <memory>
#include <string>

#include "voice/audio_device.h"
#include "voice/wave_notice.h"

namespace tallomere {

// Hands a device's buffer notice to the notice queue.
using WaveNoticePoster = void (*)(INotifyWindow* window, WaveNotice notice);

// Plays one short sound at a time, asynchronously: a new one stops the one
// playing.
class ISoundEffectPlayer {
 public:
  virtual ~ISoundEffectPlayer() = default;
  // A sound of the program's resources ("qrc:/sounds/STAR.wav").
  virtual void Play(const std::string& url) = 0;
};

class IAudioPlugin {
 public:
  virtual ~IAudioPlugin() = default;
  virtual IAudioSystem& Devices() = 0;
  virtual std::unique_ptr<ISoundEffectPlayer> MakeSoundEffectPlayer() = 0;
};

inline constexpr char kAudioPluginFile[] = "libtallomere_audio.so";
// extern "C" IAudioPlugin* TallomereMakeAudioPlugin(WaveNoticePoster post)
inline constexpr char kAudioPluginFactory[] = "TallomereMakeAudioPlugin";
using MakeAudioPluginFunction = IAudioPlugin* (*)(WaveNoticePoster post);

// The plug-in, loaded at the first call. When it cannot be loaded the first
// call says so in a message and every call gives nullptr: the program goes on
// without sound.
IAudioPlugin* AudioPlugin();

// The sound devices of the plug-in, loaded at the first use; without the
// plug-in every open fails and there is no input.
class PluginAudioSystem final : public IAudioSystem {
 public:
  std::unique_ptr<IWaveOut> OpenOutput(const PcmFormat& format, INotifyWindow* window) override;
  std::unique_ptr<IWaveIn> OpenInput(const PcmFormat& format, INotifyWindow* window) override;
  bool HasInput() const override;
};

}  // namespace tallomere
