/*
 * Drives sound code on simulated time: the audio system moves on by a step, then the event loop
 * handles what that step caused. Notices left in the shared queue are dropped at both ends of a
 * test.
 */
#include "testing/voice_test_environment.h"

#include "voice/audio_device.h"
#include "voice/event_loop.h"
#include "voice/notice_queue.h"

namespace tallomere::testing {

VoiceTestEnvironment::VoiceTestEnvironment() {
  WaveNotices().Clear();
  SetEventLoop(&loop_);
  SetAudioSystem(&audio_);
}

VoiceTestEnvironment::~VoiceTestEnvironment() {
  WaveNotices().Clear();
  SetAudioSystem(nullptr);
  SetEventLoop(nullptr);
}

void VoiceTestEnvironment::Run(std::chrono::milliseconds duration, std::chrono::milliseconds step) {
  // Work already waiting runs before time moves. The duration is rounded up to whole steps: 25 ms
  // in steps of 10 advances 30 ms.
  loop_.RunPending();
  for (std::chrono::milliseconds t{0}; t < duration; t += step) {
    audio_.Advance(step);
    loop_.RunPending();
  }
}

void VoiceTestEnvironment::RunUntilIdle(std::chrono::milliseconds limit) {
  const std::chrono::milliseconds step(10);
  loop_.RunPending();
  for (std::chrono::milliseconds t{0}; t < limit; t += step) {
    if (audio_.QueuedOutputBuffers() == 0 && !loop_.HasPending()) return;
    audio_.Advance(step);
    loop_.RunPending();
  }
}

void TestNotifyWindow::OnWaveNotice(WaveNotice notice) { device_.HandleNotice(std::move(notice)); }

void TestNotifyWindow::OnPlaybackFinished(PlaybackKind kind) {
  finished.push_back(kind);
  // With closeOnFinish off, the device stays open for the test to examine.
  if (!closeOnFinish) return;
  if (kind == PlaybackKind::kCompressed)
    device_.CloseCompressed();
  else
    device_.ClosePlayback();
}

}  // namespace tallomere::testing
