#pragma once

#include "voice/qt/qt_audio_system.h"
#include "voice/qt/qt_event_loop.h"

namespace tallomere {

// Installs the Qt event loop and the Qt Multimedia devices as the core's, for
// the life of the object (create it after the QCoreApplication).
class QtVoiceBackend {
 public:
  QtVoiceBackend();
  ~QtVoiceBackend();
  QtVoiceBackend(const QtVoiceBackend&) = delete;
  QtVoiceBackend& operator=(const QtVoiceBackend&) = delete;

 private:
  QtEventLoop loop_;
  QtAudioSystem audio_;
};

}  // namespace tallomere
