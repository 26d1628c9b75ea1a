#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QTimer>
#include <deque>
#include <memory>

#include "voice/audio_device.h"
#include "voice/audio_plugin.h"

class QAudioSink;
class QIODevice;

namespace tallomere {

// A wave-out device on a QAudioSink in push mode. Queued buffers are written
// to the sink as it has room; a buffer is done when the sink has processed its
// last byte (or has run dry after it), and its notice is posted then. When the
// sound server goes away, every buffer is done at once.
class QtWaveOut final : public IWaveOut {
 public:
  static std::unique_ptr<QtWaveOut> Open(const QAudioDevice& device, const QAudioFormat& format,
                                         INotifyWindow* window, WaveNoticePoster post);
  ~QtWaveOut() override;

  bool Queue(WaveBufferPtr buffer) override;
  void Reset() override;

 private:
  QtWaveOut(const QAudioDevice& device, const QAudioFormat& format, INotifyWindow* window,
            WaveNoticePoster post);
  bool Start();
  void Pump();
  void Finish();

  struct Queued {
    WaveBufferPtr buffer;
    qint64 end = 0;  // stream offset just after its last byte
  };

  std::unique_ptr<QAudioSink> sink_;
  QIODevice* io_ = nullptr;
  QAudioFormat format_;
  INotifyWindow* window_;
  WaveNoticePoster post_;
  QTimer timer_;
  std::deque<Queued> queue_;
  std::size_t writing_ = 0;        // index of the buffer being written
  std::uint32_t writtenInIt_ = 0;  // its bytes written so far
  qint64 streamWritten_ = 0;       // bytes written since the sink started
  qint64 streamQueued_ = 0;        // bytes queued since the sink started
  bool lost_ = false;              // the device has gone
};

}  // namespace tallomere
