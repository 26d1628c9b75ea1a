#pragma once

#include <functional>

#include "voice/wave_notice.h"

namespace tallomere {

// The notify window of word voices played by PlayWordVoice: it hands buffer
// notices to the shared voice device, closes a playback when it has finished,
// and reports the end of a voice played in mode 1.
class WordVoiceNotifier final : public INotifyWindow {
 public:
  void OnWaveNotice(WaveNotice notice) override;
  void OnPlaybackFinished(PlaybackKind kind) override;
  void SetVoiceEndedListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  std::function<void()> listener_;
};

}  // namespace tallomere
