#pragma once

#include "voice/audio_plugin.h"
#include "voice/qt/qt_event_loop.h"

namespace tallomere {

// Installs the Qt event loop and the sound devices of the audio plug-in (loaded
// when the first sound is opened) as the core's, for the life of the object
// (create it after the QCoreApplication).
class QtVoiceBackend {
 public:
  QtVoiceBackend();
  ~QtVoiceBackend();
  QtVoiceBackend(const QtVoiceBackend&) = delete;
  QtVoiceBackend& operator=(const QtVoiceBackend&) = delete;

 private:
  QtEventLoop loop_;
  PluginAudioSystem audio_;
};

}  // namespace tallomere
