#include "voice/qt/qt_wave_out.h"

#include <QAudioSink>
#include <QIODevice>
#include <algorithm>

namespace tallomere {

namespace {
constexpr int kPumpIntervalMs = 10;
// The sink's own buffer: short, so that buffer-done notices follow the sound
// closely and a reset silences it at once.
constexpr qint64 kSinkBufferUsecs = 250'000;
}  // namespace

std::unique_ptr<QtWaveOut> QtWaveOut::Open(const QAudioDevice& device, const QAudioFormat& format,
                                           INotifyWindow* window, WaveNoticePoster post) {
  std::unique_ptr<QtWaveOut> out(new QtWaveOut(device, format, window, post));
  if (!out->Start()) return nullptr;
  return out;
}

QtWaveOut::QtWaveOut(const QAudioDevice& device, const QAudioFormat& format, INotifyWindow* window,
                     WaveNoticePoster post)
    : sink_(std::make_unique<QAudioSink>(device, format)),
      format_(format),
      window_(window),
      post_(post) {
  timer_.setInterval(kPumpIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Pump(); });
  // A sink that stops with an error while playing has lost its device (the
  // sound server has gone): it will play nothing more.
  QObject::connect(sink_.get(), &QAudioSink::stateChanged, [this](QAudio::State state) {
    if (state != QAudio::StoppedState || !io_ || sink_->error() == QAudio::NoError) return;
    io_ = nullptr;
    lost_ = true;
    timer_.stop();
    while (!queue_.empty()) Finish();
  });
}

QtWaveOut::~QtWaveOut() {
  timer_.stop();
  io_ = nullptr;
  sink_->stop();  // queued buffers are dropped without notices
}

bool QtWaveOut::Start() {
  sink_->setBufferSize(format_.bytesForDuration(kSinkBufferUsecs));
  io_ = sink_->start();
  streamWritten_ = 0;
  streamQueued_ = 0;
  return io_ != nullptr && sink_->error() == QAudio::NoError;
}

bool QtWaveOut::Queue(WaveBufferPtr buffer) {
  // A lost device hands every buffer back as done at once, so that a playback
  // runs to its end and its window is told, without a sound.
  if (lost_) {
    post_(window_, WaveNotice{NoticeKind::kBufferDone, this, std::move(buffer)});
    return true;
  }
  if (!io_) return false;
  streamQueued_ += buffer->Length();
  queue_.push_back(Queued{std::move(buffer), streamQueued_});
  if (!timer_.isActive()) timer_.start();
  Pump();
  return true;
}

void QtWaveOut::Reset() {
  timer_.stop();
  io_ = nullptr;  // a stop asked for is no lost device
  sink_->reset();
  sink_->stop();
  while (!queue_.empty()) Finish();
  writing_ = 0;
  writtenInIt_ = 0;
  Start();
}

void QtWaveOut::Finish() {
  WaveNotice notice{NoticeKind::kBufferDone, this, std::move(queue_.front().buffer)};
  queue_.pop_front();
  if (writing_ > 0) --writing_;
  post_(window_, std::move(notice));
}

void QtWaveOut::Pump() {
  // Write what the sink has room for, in queue order.
  while (io_ && writing_ < queue_.size()) {
    WaveBuffer& buffer = *queue_[writing_].buffer;
    const qint64 room = sink_->bytesFree();
    const qint64 left = buffer.Length() - writtenInIt_;
    if (left > 0 && room <= 0) break;
    const qint64 n =
        left > 0 ? io_->write(reinterpret_cast<const char*>(buffer.data.data()) + writtenInIt_,
                              std::min(left, room))
                 : 0;
    if (n < 0) break;
    writtenInIt_ += static_cast<std::uint32_t>(n);
    streamWritten_ += n;
    if (writtenInIt_ < buffer.Length()) break;
    ++writing_;
    writtenInIt_ = 0;
  }
  // Hand back what has been played: by the sink's processed time, or all that
  // was written once the sink has run dry.
  const qint64 played = sink_->state() == QAudio::IdleState && writing_ == queue_.size()
                            ? streamWritten_
                            : format_.bytesForDuration(sink_->processedUSecs());
  while (!queue_.empty() && writing_ > 0 && queue_.front().end <= played) Finish();
  if (queue_.empty()) timer_.stop();
}

}  // namespace tallomere
