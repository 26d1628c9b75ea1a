#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QTimer>
#include <deque>
#include <memory>

#include "voice/audio_device.h"
#include "voice/audio_plugin.h"

class QAudioSource;
class QIODevice;

namespace tallomere {

// A wave-in device on a QAudioSource in push mode: recorded bytes fill the
// queued buffers in order, and each full buffer is posted as a notice.
class QtWaveIn final : public IWaveIn {
 public:
  // Fails when the device does not start, or is held by another program.
  static std::unique_ptr<QtWaveIn> Open(const QAudioDevice& device, const QAudioFormat& format,
                                        INotifyWindow* window, WaveNoticePoster post);
  ~QtWaveIn() override;

  bool Queue(WaveBufferPtr buffer) override;
  bool Start() override;
  void Reset() override;

 private:
  QtWaveIn(const QAudioDevice& device, const QAudioFormat& format, INotifyWindow* window,
           WaveNoticePoster post);
  void Pull();
  void Finish();

  std::unique_ptr<QAudioSource> source_;
  QIODevice* io_ = nullptr;
  INotifyWindow* window_;
  WaveNoticePoster post_;
  QTimer timer_;
  std::deque<WaveBufferPtr> queue_;
};

}  // namespace tallomere
