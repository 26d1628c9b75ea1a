/*
 * Installs the loop before the devices and removes them in reverse order, clearing waiting notices
 * in between.
 */
#include "voice/qt/qt_voice_backend.h"

#include "voice/notice_queue.h"

namespace tallomere {

QtVoiceBackend::QtVoiceBackend() {
  SetEventLoop(&loop_);
  SetAudioSystem(&audio_);
}

QtVoiceBackend::~QtVoiceBackend() {
  SetAudioSystem(nullptr);
  WaveNotices().Clear();
  SetEventLoop(nullptr);
}

}  // namespace tallomere
