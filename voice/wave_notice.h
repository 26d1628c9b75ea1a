#pragma once

#include "voice/wave_buffer.h"

namespace tallomere {

enum class NoticeKind {
  kBufferDone,  // a playback buffer has been played (or handed back by a reset)
  kBufferData,  // a recording buffer has been filled (or handed back by a reset)
  kInputLost    // the recording device stopped on its own (unplugged, sound server gone); no buffer
};

enum class PlaybackKind { kWave, kCompressed };

// A buffer notice of a sound device, waiting in the notice queue until the
// event loop delivers it to the notify window.
struct WaveNotice {
  NoticeKind kind = NoticeKind::kBufferDone;
  const void* device = nullptr;  // the device layer's output or input that sent it
  WaveBufferPtr buffer;
};

// The window that receives a sound device's notices: the main window for word
// voices, the voice recorder for its recordings. Everything is called on the
// user-interface thread.
class INotifyWindow {
 public:
  virtual ~INotifyWindow() = default;
  // A buffer notice taken from the queue. Windows hand it to their CWaveDevice
  // (CWaveDevice::HandleNotice), which tells the kinds of buffer apart.
  virtual void OnWaveNotice(WaveNotice notice) = 0;
  // Sent synchronously from inside the buffer-done handling when the last buffer
  // of a playback has finished; the window then closes that playback.
  virtual void OnPlaybackFinished(PlaybackKind kind) = 0;
  // The shared device was taken for a word voice while this window recorded or
  // played on it: that recording or playback has ended, without its notices.
  virtual void OnDeviceTaken() {}
};

}  // namespace tallomere
