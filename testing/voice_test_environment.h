#pragma once

#include <chrono>
#include <vector>

#include "voice/manual_event_loop.h"
#include "voice/virtual_audio_system.h"
#include "voice/wave_device.h"
#include "voice/wave_notice.h"

namespace tallomere::testing {

// Installs a manual event loop and the virtual sound devices for one test, and
// moves simulated time on with the loop running in between.
class VoiceTestEnvironment {
 public:
  VoiceTestEnvironment();
  ~VoiceTestEnvironment();
  VoiceTestEnvironment(const VoiceTestEnvironment&) = delete;
  VoiceTestEnvironment& operator=(const VoiceTestEnvironment&) = delete;

  VirtualAudioSystem& Audio() { return audio_; }
  ManualEventLoop& Loop() { return loop_; }

  // Advances by steps of 'step', running the event loop after each.
  void Run(std::chrono::milliseconds duration,
           std::chrono::milliseconds step = std::chrono::milliseconds(10));
  // Runs until no buffer is queued on any output and the loop is empty, at most
  // 'limit' of simulated time.
  void RunUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(60));

 private:
  ManualEventLoop loop_;
  VirtualAudioSystem audio_;
};

// A notify window for device tests: hands notices to its device and counts the
// finished notices (closing the playback as a real window does).
class TestNotifyWindow final : public INotifyWindow {
 public:
  explicit TestNotifyWindow(CWaveDevice& device) : device_(device) {}
  void OnWaveNotice(WaveNotice notice) override;
  void OnPlaybackFinished(PlaybackKind kind) override;

  std::vector<PlaybackKind> finished;
  bool closeOnFinish = true;

 private:
  CWaveDevice& device_;
};

}  // namespace tallomere::testing
