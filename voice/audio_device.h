#pragma once

// The sound device layer: the default wave-out and wave-in devices for PCM mono
// 11,025 Hz. A device takes buffers in order, hands each back as a notice to its
// notify window through the notice queue when it has been played (output) or
// filled (input), and hands back every queued buffer on a reset. All calls run
// on the user-interface thread, and so do the notices.

#include <memory>

#include "voice/pcm_format.h"
#include "voice/wave_buffer.h"
#include "voice/wave_notice.h"

namespace tallomere {

class IWaveOut {
 public:
  virtual ~IWaveOut() = default;  // closes the device; queued buffers are dropped silently
  // Plays the buffer after those queued before it; false when refused (the
  // buffer is then freed).
  virtual bool Queue(WaveBufferPtr buffer) = 0;
  // Stops at once and posts a buffer-done notice for every queued buffer.
  virtual void Reset() = 0;
};

class IWaveIn {
 public:
  virtual ~IWaveIn() = default;
  // Adds an empty buffer to be filled; false when refused.
  virtual bool Queue(WaveBufferPtr buffer) = 0;
  virtual bool Start() = 0;
  // Stops at once and posts a buffer-data notice for every queued buffer, with
  // the bytes recorded into it so far.
  virtual void Reset() = 0;
};

// The platform's sound devices. Opening fails (nullptr) when there is no device
// or it is busy.
class IAudioSystem {
 public:
  virtual ~IAudioSystem() = default;
  virtual std::unique_ptr<IWaveOut> OpenOutput(const PcmFormat& format, INotifyWindow* window) = 0;
  virtual std::unique_ptr<IWaveIn> OpenInput(const PcmFormat& format, INotifyWindow* window) = 0;
  // True when the machine has an input device to record from (it may still be
  // busy when opened).
  virtual bool HasInput() const = 0;
};

// The process-wide sound devices; none (every open fails) until set.
IAudioSystem& AudioSystem();
void SetAudioSystem(IAudioSystem* system);

}  // namespace tallomere
