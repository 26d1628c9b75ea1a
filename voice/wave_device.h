#pragma once

// CWaveDevice: the program's contact with the sound devices and with WAV files.
// It checks that a WAV file has the one format the program accepts, plays a
// byte range of a WAV file, plays a byte range of a compressed voice file, and
// records into a new WAV file. Only one of these runs at a time.
//
// All sample bytes of files it plays or records are in stored form
// (sample_rotation.h) in the normal voice format and plain in the old one;
// compressed voice files are always 16-bit and always rotated.

#include <cstdint>
#include <memory>
#include <string>

#include "base/binary_file.h"
#include "voice/audio_device.h"
#include "voice/pcm_format.h"
#include "voice/wave_notice.h"

namespace tallomere {

// CheckWaveFile results; the numbers are the ones the tool prints.
enum class WaveCheck : int {
  kAccepted = 0,
  kNotReadable = -1,  // cannot open, not RIFF 'WAVE', no 'fmt ' or 'data'
  kNotPcm = 1,        // format tag other than PCM
  kWrongFormat = -2,  // any other format field wrong
};

// WAV playback streams at most this many buffers of a fifth of a second.
inline constexpr std::uint32_t kMaxQueuedPlaybackBuffers = 10;
inline constexpr std::uint32_t kRecordingBufferCount = 3;  // of a tenth of a second
inline constexpr std::uint32_t kCompressedBufferSize = 4096;

class CWaveDevice {
 public:
  CWaveDevice() = default;
  ~CWaveDevice();
  CWaveDevice(const CWaveDevice&) = delete;
  CWaveDevice& operator=(const CWaveDevice&) = delete;

  // kAccepted: the file stays open; data offset, data size and format are
  // filled. Any other result closes the file.
  [[nodiscard]] WaveCheck CheckWaveFile(const std::string& path);
  void CloseFile();

  // WAV playback.
  bool OpenPlayback(const std::string& path, INotifyWindow* window);
  void PlayRange(std::uint32_t start, std::uint32_t end, std::uint32_t silence);
  void StopPlayback();
  void ClosePlayback();
  void OnPlaybackBufferDone(WaveBufferPtr buffer);

  // Compressed-voice playback.
  bool OpenCompressed(const std::string& path, INotifyWindow* window);
  void PlayCompressedRange(std::uint32_t start, std::uint32_t end, std::uint32_t silence);
  void OnCompressedBufferDone(WaveBufferPtr buffer);
  void CloseCompressed();

  // Recording.
  // Both show message 61290 when the wave-in device cannot be opened or
  // started; OpenRecording shows 62120 when the file cannot be created.
  bool OpenRecording(const std::string& path, INotifyWindow* window);
  bool StartRecording();
  // A buffer that cannot be written to the file stops the recording and shows
  // 62120: the file is completed with what was written before it.
  void OnRecordBufferData(WaveBufferPtr buffer);
  void StopRecording();

  // What a notify window does with a buffer notice: buffer-data notices go to
  // OnRecordBufferData, buffer-done notices to OnCompressedBufferDone or
  // OnPlaybackBufferDone by bit 31 of the buffer number.
  void HandleNotice(WaveNotice notice);

  std::uint32_t BufferSize() const { return bufferSize_; }
  const PcmFormat& Format() const { return format_; }
  std::uint32_t DataOffset() const { return dataOffset_; }
  std::uint32_t DataSize() const { return dataSize_; }
  std::uint32_t BufferCount() const { return bufferCount_; }
  bool IsFileOpen() const { return file_.IsOpen(); }
  bool IsPlaying() const { return output_ != nullptr && !compressedOpen_; }
  bool IsPlayingCompressed() const { return compressedOpen_; }
  bool IsRecording() const { return input_ != nullptr; }
  // The window the current playback or recording reports to, or nullptr.
  INotifyWindow* NotifyWindow() const { return window_; }

 private:
  void FillAndQueue();
  // Resets a device and releases its waiting notices: buffers freed, nothing sent.
  void ResetOutput();
  void ReleaseStopped(const void* device);

  std::uint32_t bufferSize_ = 0;
  PcmFormat format_ = NormalVoiceFormat();
  std::unique_ptr<IWaveOut> output_;
  std::unique_ptr<IWaveIn> input_;
  BinaryFile file_;
  std::uint32_t dataOffset_ = 0;
  std::uint32_t dataSize_ = 0;
  INotifyWindow* window_ = nullptr;
  std::uint32_t rangeStart_ = 0;
  std::uint32_t rangeEnd_ = 0;
  std::uint32_t total_ = 0;
  std::uint32_t nextBuffer_ = 0;
  std::uint32_t bufferCount_ = 0;
  std::uint32_t nextRecordBuffer_ = 0;
  std::string recordingPath_;
  bool compressedOpen_ = false;
  bool stopping_ = false;
};

}  // namespace tallomere
