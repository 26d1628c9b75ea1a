#include "voice/qt/qt_wave_in.h"

#include <QAudioSource>
#include <QIODevice>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <memory>

namespace tallomere {

namespace {

constexpr int kPullIntervalMs = 20;
// How long a trial start of the input may take before the device counts as
// held by another program.
constexpr int kTrialStartMs = 2000;

// Qt's start of an input waits until the sound server has the stream ready,
// which it does not while another program holds the device (the server has
// suspended it for that program): a start on the user-interface thread would
// freeze the program for as long. The device is first started on a thread of
// its own; when that does not come back in time, the device is held. A trial
// left waiting ends by itself when the device is free again.
bool InputStartsInTime(const QAudioDevice& device, const QAudioFormat& format) {
  const auto started = std::make_shared<QSemaphore>();
  QThread* trial = QThread::create([device, format, started] {
    QAudioSource source(device, format);
    source.start();
    source.stop();
    started->release();
  });
  QObject::connect(trial, &QThread::finished, trial, &QObject::deleteLater);
  trial->start();
  return started->tryAcquire(1, kTrialStartMs);
}

}  // namespace

std::unique_ptr<QtWaveIn> QtWaveIn::Open(const QAudioDevice& device, const QAudioFormat& format,
                                         INotifyWindow* window, WaveNoticePoster post) {
  if (!InputStartsInTime(device, format)) return nullptr;
  std::unique_ptr<QtWaveIn> in(new QtWaveIn(device, format, window, post));
  if (in->source_->error() != QAudio::NoError) return nullptr;
  return in;
}

QtWaveIn::QtWaveIn(const QAudioDevice& device, const QAudioFormat& format, INotifyWindow* window,
                   WaveNoticePoster post)
    : source_(std::make_unique<QAudioSource>(device, format)), window_(window), post_(post) {
  timer_.setInterval(kPullIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Pull(); });
  // A source that stops with an error while recording has lost its device.
  QObject::connect(source_.get(), &QAudioSource::stateChanged, [this](QAudio::State state) {
    if (state != QAudio::StoppedState || !io_ || source_->error() == QAudio::NoError) return;
    io_ = nullptr;
    timer_.stop();
    post_(window_, WaveNotice{NoticeKind::kInputLost, this, nullptr});
  });
}

QtWaveIn::~QtWaveIn() {
  timer_.stop();
  io_ = nullptr;
  source_->stop();
}

bool QtWaveIn::Queue(WaveBufferPtr buffer) {
  buffer->bytesRecorded = 0;
  queue_.push_back(std::move(buffer));
  return true;
}

bool QtWaveIn::Start() {
  io_ = source_->start();
  if (!io_ || source_->error() != QAudio::NoError) return false;
  QObject::connect(io_, &QIODevice::readyRead, [this] { Pull(); });
  timer_.start();
  return true;
}

void QtWaveIn::Reset() {
  timer_.stop();
  io_ = nullptr;  // a stop asked for is no lost device
  source_->stop();
  while (!queue_.empty()) Finish();
}

void QtWaveIn::Finish() {
  WaveNotice notice{NoticeKind::kBufferData, this, std::move(queue_.front())};
  queue_.pop_front();
  post_(window_, std::move(notice));
}

void QtWaveIn::Pull() {
  if (!io_) return;
  // Sound that finds no empty buffer is lost, as with any wave-in device.
  const QByteArray bytes = io_->readAll();
  qsizetype used = 0;
  while (used < bytes.size() && !queue_.empty()) {
    WaveBuffer& front = *queue_.front();
    const auto n = std::min<qsizetype>(front.Length() - front.bytesRecorded, bytes.size() - used);
    std::memcpy(front.data.data() + front.bytesRecorded, bytes.constData() + used,
                static_cast<std::size_t>(n));
    front.bytesRecorded += static_cast<std::uint32_t>(n);
    used += n;
    if (front.bytesRecorded == front.Length()) Finish();
  }
}

}  // namespace tallomere
