#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "voice/audio_device.h"

namespace tallomere {

// Sound devices for tests: outputs play and inputs record in simulated time,
// moved on by Advance. Every byte an output plays is kept, in the order played;
// inputs record a signal chosen by the test. Notices are posted to the notice
// queue like those of the real devices and delivered when the event loop runs.
class VirtualAudioSystem final : public IAudioSystem {
 public:
  VirtualAudioSystem();
  ~VirtualAudioSystem() override;
  VirtualAudioSystem(const VirtualAudioSystem&) = delete;
  VirtualAudioSystem& operator=(const VirtualAudioSystem&) = delete;

  std::unique_ptr<IWaveOut> OpenOutput(const PcmFormat& format, INotifyWindow* window) override;
  std::unique_ptr<IWaveIn> OpenInput(const PcmFormat& format, INotifyWindow* window) override;
  bool HasInput() const override { return inputAvailable_; }

  // A missing or busy device: opening it fails.
  void SetOutputAvailable(bool available) { outputAvailable_ = available; }
  void SetInputAvailable(bool available) { inputAvailable_ = available; }
  // An input that opens but cannot start (a sound server that refuses the stream).
  void SetInputStartFails(bool fails) { inputStartFails_ = fails; }
  // The input device goes away: open inputs stop and tell their windows, and
  // opening fails from now on.
  void LoseInput();
  // The next count buffers queued on an output are refused.
  void RefuseNextOutputBuffers(int count) { refuseOutputs_ = count; }
  // Byte i of everything the inputs record; by default (i * 7 + 1) mod 256.
  void SetInputSignal(std::function<std::uint8_t(std::uint64_t)> signal);

  // Moves simulated time on: outputs play their buffers at the format's byte
  // rate, inputs fill theirs, and finished buffers are posted as notices.
  void Advance(std::chrono::microseconds duration);
  std::chrono::microseconds Now() const { return now_; }

  const std::vector<std::uint8_t>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  std::uint64_t Recorded() const { return recorded_; }  // bytes the inputs produced

  int OpenOutputCount() const { return static_cast<int>(outputs_.size()); }
  int OpenInputCount() const { return static_cast<int>(inputs_.size()); }
  std::size_t QueuedOutputBuffers() const;
  std::size_t QueuedInputBuffers() const;
  // The most buffers an output held at once since the counters were cleared.
  std::size_t MaxQueuedOutputBuffers() const { return maxQueuedOutputs_; }
  std::uint64_t OutputBuffersQueued() const { return outputBuffersQueued_; }
  void ClearCounters();
  const PcmFormat& LastOutputFormat() const { return lastOutputFormat_; }
  const PcmFormat& LastInputFormat() const { return lastInputFormat_; }

 private:
  class Output;
  class Input;
  friend class Output;
  friend class Input;

  std::vector<Output*> outputs_;
  std::vector<Input*> inputs_;
  bool outputAvailable_ = true;
  bool inputAvailable_ = true;
  bool inputStartFails_ = false;
  int refuseOutputs_ = 0;
  std::function<std::uint8_t(std::uint64_t)> signal_;
  std::chrono::microseconds now_{0};
  std::vector<std::uint8_t> played_;
  std::uint64_t recorded_ = 0;
  std::size_t maxQueuedOutputs_ = 0;
  std::uint64_t outputBuffersQueued_ = 0;
  PcmFormat lastOutputFormat_;
  PcmFormat lastInputFormat_;
};

}  // namespace tallomere
