/*
 * Forwards notices to the shared voice device and closes each playback that finishes.
 */
#include "voice/word_voice_notifier.h"

#include <utility>

#include "voice/voice_store.h"
#include "voice/wave_device.h"

namespace tallomere {

void WordVoiceNotifier::OnWaveNotice(WaveNotice notice) {
  VoiceDevice().HandleNotice(std::move(notice));
}

void WordVoiceNotifier::OnPlaybackFinished(PlaybackKind kind) {
  if (kind == PlaybackKind::kCompressed)
    VoiceDevice().CloseCompressed();
  else
    VoiceDevice().ClosePlayback();
  // Called after the close, so the listener finds the finished playback already closed.
  if (VoicePlayMode() == 1 && listener_) listener_();
}

}  // namespace tallomere
