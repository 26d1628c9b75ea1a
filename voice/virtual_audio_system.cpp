/*
 * Simulates sound devices whose time passes only when Advance is called, so that tests get the
 * same bytes on every run. Opened outputs and inputs register with the system; Advance turns the
 * elapsed time into a number of bytes for them, and they play or fill their queued buffers in
 * order. A finished buffer goes back to its owner as a notice in the shared queue and not by a
 * direct call, so refills arrive once the notices are delivered. Played bytes, counters and the
 * position in the input signal belong to the system and are common to its devices.
 */
#include "voice/virtual_audio_system.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "voice/notice_queue.h"

namespace tallomere {

namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;

// Whole bytes a device moves in the given time; the remainder is carried over
// in 'carry' (byte-microseconds) so that no time is lost between calls.
std::uint64_t BytesFor(std::chrono::microseconds duration, std::uint32_t bytesPerSecond,
                       std::int64_t& carry) {
  // At 22050 bytes per second, 1 ms adds 22,050,000: 22 bytes, with 50,000 carried. The twentieth
  // such call finds 1,000,000 in total from the remainders and returns 23, so 20 ms give exactly
  // 441 bytes.
  carry += duration.count() * static_cast<std::int64_t>(bytesPerSecond);
  const std::int64_t bytes = carry / kMicrosecondsPerSecond;
  carry %= kMicrosecondsPerSecond;
  return static_cast<std::uint64_t>(bytes);
}

}  // namespace

// Keeps a reference to the system and is listed there by plain pointer, so it must be destroyed
// before the system.
class VirtualAudioSystem::Output final : public IWaveOut {
 public:
  Output(VirtualAudioSystem& system, const PcmFormat& format, INotifyWindow* window)
      : system_(system), format_(format), window_(window) {
    system_.outputs_.push_back(this);
  }
  ~Output() override { std::erase(system_.outputs_, this); }

  bool Queue(WaveBufferPtr buffer) override {
    // A refused buffer is neither queued nor counted, and no notice is sent for it; the caller
    // learns of it from the return value alone.
    if (system_.refuseOutputs_ > 0) {
      --system_.refuseOutputs_;
      return false;
    }
    queue_.push_back(std::move(buffer));
    ++system_.outputBuffersQueued_;
    // The longest queue that a single output has had, not the sum over several outputs.
    system_.maxQueuedOutputs_ = std::max(system_.maxQueuedOutputs_, queue_.size());
    return true;
  }

  // Hands back all buffers, the partly played one included, as if they were done. Their remaining
  // bytes are not added to played_, and the notices still wait in the queue afterwards.
  void Reset() override {
    while (!queue_.empty()) Finish();
    carry_ = 0;
  }

  // One call can span several buffers: with two of 4410 bytes, 300 ms are 6615 bytes, which finish
  // the first and leave 2205 played in the second. A buffer of length 0 is finished even with no
  // budget left, so an empty one still produces its notice.
  void Advance(std::chrono::microseconds duration) {
    std::uint64_t budget = BytesFor(duration, format_.averageBytesPerSecond, carry_);
    while (!queue_.empty()) {
      WaveBuffer& front = *queue_.front();
      const std::uint64_t left = front.Length() - playedInFront_;
      const std::uint64_t now = std::min(left, budget);
      system_.played_.insert(system_.played_.end(), front.data.begin() + playedInFront_,
                             front.data.begin() + static_cast<long>(playedInFront_ + now));
      playedInFront_ += static_cast<std::uint32_t>(now);
      budget -= now;
      // The front buffer is unfinished, so the budget is used up.
      if (playedInFront_ < front.Length()) break;
      Finish();
    }
    if (queue_.empty()) carry_ = 0;  // an idle device does not save up time
  }

  std::size_t Queued() const { return queue_.size(); }

 private:
  void Finish() {
    // The buffer moves into the notice before pop_front destroys its slot, and the receiver owns
    // it from then on.
    WaveNotice notice{NoticeKind::kBufferDone, this, std::move(queue_.front())};
    queue_.pop_front();
    playedInFront_ = 0;
    WaveNotices().Post(window_, std::move(notice));
  }

  VirtualAudioSystem& system_;
  PcmFormat format_;
  INotifyWindow* window_;
  std::deque<WaveBufferPtr> queue_;
  // Belongs to the front buffer and goes back to 0 whenever that one leaves the queue.
  std::uint32_t playedInFront_ = 0;
  std::int64_t carry_ = 0;
};

class VirtualAudioSystem::Input final : public IWaveIn {
 public:
  Input(VirtualAudioSystem& system, const PcmFormat& format, INotifyWindow* window)
      : system_(system), format_(format), window_(window) {
    system_.inputs_.push_back(this);
  }
  ~Input() override { std::erase(system_.inputs_, this); }

  bool Queue(WaveBufferPtr buffer) override {
    // A reused buffer still has its old count, and Advance fills from this position on.
    buffer->bytesRecorded = 0;
    queue_.push_back(std::move(buffer));
    return true;
  }

  bool Start() override {
    if (system_.inputStartFails_) return false;
    started_ = true;
    return true;
  }

  // Returns empty and partly filled buffers too; bytesRecorded tells the receiver how much of each
  // is sound.
  void Reset() override {
    started_ = false;
    while (!queue_.empty()) Finish();
    carry_ = 0;
  }

  void Advance(std::chrono::microseconds duration) {
    if (!started_) return;
    std::uint64_t budget = BytesFor(duration, format_.averageBytesPerSecond, carry_);
    // Sound that finds no empty buffer is lost, as on a real device.
    while (budget > 0 && !queue_.empty()) {
      WaveBuffer& front = *queue_.front();
      while (budget > 0 && front.bytesRecorded < front.Length()) {
        // The index is shared by the system and never restarts with a new device, so a test can
        // compute which bytes a recording must contain.
        front.data[front.bytesRecorded++] = system_.signal_(system_.recorded_++);
        --budget;
      }
      if (front.bytesRecorded == front.Length()) Finish();
    }
    // Lost sound still moves the signal on. After 100 lost bytes the next recorded one comes from
    // 100 positions later, so the gap can be seen in the recording.
    system_.recorded_ += budget;
  }

  std::size_t Queued() const { return queue_.size(); }

  // Clearing started_ first makes a second call do nothing, so the loss is reported once per
  // start. Queued buffers stay here until Reset, and the notice carries none.
  void Lose() {
    if (!started_) return;
    started_ = false;
    WaveNotices().Post(window_, WaveNotice{NoticeKind::kInputLost, this, nullptr});
  }

 private:
  void Finish() {
    WaveNotice notice{NoticeKind::kBufferData, this, std::move(queue_.front())};
    queue_.pop_front();
    WaveNotices().Post(window_, std::move(notice));
  }

  VirtualAudioSystem& system_;
  PcmFormat format_;
  INotifyWindow* window_;
  std::deque<WaveBufferPtr> queue_;
  bool started_ = false;
  std::int64_t carry_ = 0;
};

// The default signal gives 1, 8, 15 and so on, cut to 8 bits. As 7 is odd, 256 bytes in a row are
// all different, so a lost or repeated byte shows.
VirtualAudioSystem::VirtualAudioSystem()
    : signal_([](std::uint64_t i) { return static_cast<std::uint8_t>(i * 7 + 1); }) {}

VirtualAudioSystem::~VirtualAudioSystem() = default;

std::unique_ptr<IWaveOut> VirtualAudioSystem::OpenOutput(const PcmFormat& format,
                                                         INotifyWindow* window) {
  // Null means that the device could not be opened. The remembered format then stays that of the
  // last successful open.
  if (!outputAvailable_ || !window) return nullptr;
  lastOutputFormat_ = format;
  return std::make_unique<Output>(*this, format, window);
}

std::unique_ptr<IWaveIn> VirtualAudioSystem::OpenInput(const PcmFormat& format,
                                                       INotifyWindow* window) {
  if (!inputAvailable_ || !window) return nullptr;
  lastInputFormat_ = format;
  return std::make_unique<Input>(*this, format, window);
}

void VirtualAudioSystem::LoseInput() {
  // Later opens fail as well, while the running inputs are told by a notice.
  inputAvailable_ = false;
  for (Input* input : inputs_) input->Lose();
}

void VirtualAudioSystem::SetInputSignal(std::function<std::uint8_t(std::uint64_t)> signal) {
  signal_ = std::move(signal);
}

void VirtualAudioSystem::Advance(std::chrono::microseconds duration) {
  now_ += duration;
  // Copies: a device may not go away during Advance, but keep iteration safe.
  const std::vector<Output*> outputs = outputs_;
  for (Output* output : outputs) output->Advance(duration);
  const std::vector<Input*> inputs = inputs_;
  for (Input* input : inputs) input->Advance(duration);
}

std::size_t VirtualAudioSystem::QueuedOutputBuffers() const {
  std::size_t n = 0;
  for (const Output* output : outputs_) n += output->Queued();
  return n;
}

std::size_t VirtualAudioSystem::QueuedInputBuffers() const {
  std::size_t n = 0;
  for (const Input* input : inputs_) n += input->Queued();
  return n;
}

// Buffers already queued stay queued and count towards the new maximum at the next Queue; played_
// is not touched.
void VirtualAudioSystem::ClearCounters() {
  maxQueuedOutputs_ = 0;
  outputBuffersQueued_ = 0;
}

}  // namespace tallomere
