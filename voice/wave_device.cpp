#include "voice/wave_device.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/messages.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "voice/compressed_decoder.h"
#include "voice/notice_queue.h"
#include "voice/sample_rotation.h"
#include "voice/wave_header.h"

namespace tallomere {

namespace {

// A RIFF file: 'RIFF', its size (the bytes after this field), the form type;
// then sub-chunks of a 4-byte identifier, a 4-byte size and the contents, each
// padded to an even length.
constexpr std::size_t kRiffHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
// 'fmt ' holds the 16-byte format record, in the 18-byte form with an extra-size field.
constexpr std::uint32_t kFormatReadSize = 18;

bool IdIs(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

std::uint32_t BufferSizeFor(const PcmFormat& format, std::uint32_t perSecondDivisor) {
  const std::uint32_t size = format.averageBytesPerSecond / perSecondDivisor;
  const std::uint32_t align = std::max<std::uint32_t>(format.blockAlign, 1);
  return size - size % align;
}

}  // namespace

CWaveDevice::~CWaveDevice() {
  StopRecording();
  ClosePlayback();
  CloseFile();
}

WaveCheck CWaveDevice::CheckWaveFile(const std::string& path) {
  CloseFile();
  dataOffset_ = 0;
  dataSize_ = 0;
  if (!file_.Open(path, BinaryFile::Mode::kReadOnly)) return WaveCheck::kNotReadable;
  const std::int64_t length = file_.Length();
  std::uint8_t riff[kRiffHeaderSize];
  if (length < static_cast<std::int64_t>(kRiffHeaderSize) || file_.Seek(0) != 0 ||
      file_.Read(riff, sizeof riff) != static_cast<std::int64_t>(sizeof riff) ||
      !IdIs(riff, "RIFF") || !IdIs(riff + 8, "WAVE")) {
    CloseFile();
    return WaveCheck::kNotReadable;
  }
  // The sub-chunks lie inside the RIFF chunk; a RIFF size beyond the end of the
  // file counts up to the end of the file.
  const std::int64_t riffEnd = std::min<std::int64_t>(8 + std::int64_t{GetLe32(riff + 4)}, length);

  bool haveFormat = false;
  bool formatShort = false;
  bool haveData = false;
  PcmFormat format;
  std::int64_t pos = kRiffHeaderSize;
  while (pos + static_cast<std::int64_t>(kChunkHeaderSize) <= riffEnd) {
    std::uint8_t chunk[kChunkHeaderSize];
    file_.Seek(pos);
    if (file_.Read(chunk, sizeof chunk) != static_cast<std::int64_t>(sizeof chunk)) break;
    const std::uint32_t size = GetLe32(chunk + 4);
    const std::int64_t body = pos + static_cast<std::int64_t>(kChunkHeaderSize);
    if (IdIs(chunk, "fmt ")) {
      // The chunk must lie in the file; the record is read as 18 bytes at most
      // (a 16-byte chunk at the very end of the file is whole all the same).
      std::uint8_t record[kFormatReadSize] = {};
      const auto wanted =
          static_cast<std::size_t>(std::min<std::int64_t>(kFormatReadSize, length - body));
      if (body + size > length || file_.Read(record, wanted) != static_cast<std::int64_t>(wanted)) {
        CloseFile();
        return WaveCheck::kNotReadable;
      }
      format = DecodePcmFormat(record);
      if (format.formatTag != kPcmFormatTag) {
        CloseFile();
        return WaveCheck::kNotPcm;
      }
      formatShort = size < kPcmFormatSize;  // bits per sample missing
      haveFormat = true;
    } else if (IdIs(chunk, "data")) {
      // A size pointing past the end of the file counts the bytes present.
      dataOffset_ = static_cast<std::uint32_t>(body);
      dataSize_ = static_cast<std::uint32_t>(std::min<std::int64_t>(size, length - body));
      haveData = true;
    }
    // 'fact' and every other chunk: skipped.
    pos = body + size + (size & 1);
  }

  if (!haveFormat || !haveData) {
    CloseFile();
    dataOffset_ = 0;
    dataSize_ = 0;
    return WaveCheck::kNotReadable;
  }
  const std::uint16_t bits = OldVoiceFormatActive() ? 8 : 16;
  const bool right = !formatShort && format.channels == 1 &&
                     format.samplesPerSecond == kVoiceSampleRate &&
                     format.averageBytesPerSecond == format.blockAlign * kVoiceSampleRate &&
                     format.blockAlign == format.bitsPerSample / 8 && format.bitsPerSample == bits;
  if (!right) {
    CloseFile();
    dataOffset_ = 0;
    dataSize_ = 0;
    return WaveCheck::kWrongFormat;
  }
  format_ = format;
  return WaveCheck::kAccepted;
}

void CWaveDevice::CloseFile() { file_.Close(); }

void CWaveDevice::ReleaseStopped(const void* device) {
  // The reset handed every queued buffer back as a notice; those notices are
  // released here: the buffers are freed, nothing is queued or sent.
  WaveNotices().TakePending(window_, device);
}

void CWaveDevice::ResetOutput() {
  if (!output_) return;
  stopping_ = true;
  output_->Reset();
  ReleaseStopped(output_.get());
  stopping_ = false;
}

// ---- WAV playback ----

bool CWaveDevice::OpenPlayback(const std::string& path, INotifyWindow* window) {
  // A recording in progress ends first: its file and buffer size are not the
  // playback's.
  StopRecording();
  if (compressedOpen_) CloseCompressed();
  if (output_) {
    ResetOutput();
    output_.reset();
  }
  if (!file_.IsOpen() && CheckWaveFile(path) != WaveCheck::kAccepted) return false;
  if (!window) {
    CloseFile();
    return false;
  }
  bufferSize_ = BufferSizeFor(format_, 5);  // a fifth of a second
  output_ = AudioSystem().OpenOutput(format_, window);
  if (!output_) {
    CloseFile();
    return false;
  }
  window_ = window;
  bufferCount_ = 0;
  nextBuffer_ = 0;
  return true;
}

void CWaveDevice::PlayRange(std::uint32_t start, std::uint32_t end, std::uint32_t silence) {
  StopPlayback();
  if (!output_ || compressedOpen_ || bufferSize_ == 0) return;
  const std::uint32_t align = std::max<std::uint32_t>(format_.blockAlign, 1);
  rangeStart_ = start - start % align;
  rangeEnd_ = std::max(end - end % align, rangeStart_);
  const std::uint64_t total = std::uint64_t{silence} + (rangeEnd_ - rangeStart_);
  total_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
  // A range of no bytes at all plays one empty buffer, so that its finished
  // notice still ends the playback.
  bufferCount_ = total_ == 0 ? 1 : (total_ - 1) / bufferSize_ + 1;
  nextBuffer_ = 0;
  for (std::uint32_t i = 0; i < kMaxQueuedPlaybackBuffers && nextBuffer_ < bufferCount_; ++i) {
    if (!output_) break;
    const std::uint32_t before = nextBuffer_;
    FillAndQueue();
    if (nextBuffer_ == before) break;  // refused: tried again when a buffer comes back
  }
}

void CWaveDevice::FillAndQueue() {
  const std::uint32_t n = nextBuffer_;
  const std::uint32_t length =
      n == bufferCount_ - 1 ? total_ - (bufferCount_ - 1) * bufferSize_ : bufferSize_;
  WaveBufferPtr buffer = MakeWaveBuffer(length, n);
  // Whatever lies at or beyond the range end, or beyond the end of the file, is silence.
  std::fill(buffer->data.begin(), buffer->data.end(), format_.SilenceByte());
  const std::uint64_t p = std::uint64_t{rangeStart_} + std::uint64_t{n} * bufferSize_;
  if (p < rangeEnd_) {
    const std::uint64_t wanted = std::min<std::uint64_t>(length, rangeEnd_ - p);
    std::int64_t read = 0;
    if (file_.Seek(static_cast<std::int64_t>(dataOffset_ + p)) >= 0)
      read = file_.Read(buffer->data.data(), static_cast<std::size_t>(wanted));
    if (read < 0) read = 0;
    if (!OldVoiceFormatActive()) RotateToPlain(buffer->data.data(), static_cast<std::size_t>(read));
  }
  if (output_->Queue(std::move(buffer))) ++nextBuffer_;
}

void CWaveDevice::OnPlaybackBufferDone(WaveBufferPtr buffer) {
  const std::uint32_t sequence = buffer->Sequence();
  buffer.reset();
  if (stopping_ || !output_ || compressedOpen_) return;
  if (sequence + 1 < bufferCount_) {
    if (nextBuffer_ < bufferCount_) FillAndQueue();
  } else if (sequence + 1 == bufferCount_) {
    // Last statement: the window closes this playback in its handler.
    window_->OnPlaybackFinished(PlaybackKind::kWave);
  }
}

void CWaveDevice::StopPlayback() { ResetOutput(); }

void CWaveDevice::ClosePlayback() {
  if (compressedOpen_) {
    CloseCompressed();
  } else if (output_) {
    StopPlayback();
    output_.reset();
  }
  if (!input_) window_ = nullptr;
  if (!input_) CloseFile();
}

// ---- compressed playback ----

bool CWaveDevice::OpenCompressed(const std::string& path, INotifyWindow* window) {
  if (compressedOpen_) CloseCompressed();
  if (!window) return false;
  StopRecording();
  if (output_) ClosePlayback();
  CompressedDecoder& decoder = CompressedDecoder::Shared();
  if (!decoder.Open(path)) return false;
  dataSize_ =
      static_cast<std::uint32_t>(std::min<std::int64_t>(2 * decoder.TotalSamples(), 0xFFFFFFFEu));
  bufferSize_ = kCompressedBufferSize;
  // Compressed voices are mono 11,025 Hz, 16-bit, whatever the stream header says.
  format_ = NormalVoiceFormat();
  output_ = AudioSystem().OpenOutput(format_, window);
  if (!output_) {
    decoder.Close();
    return false;
  }
  window_ = window;
  compressedOpen_ = true;
  bufferCount_ = 0;
  return true;
}

void CWaveDevice::PlayCompressedRange(std::uint32_t start, std::uint32_t end,
                                      std::uint32_t silence) {
  if (!compressedOpen_ || !output_) return;
  ResetOutput();
  bufferCount_ = 0;
  start &= ~1u;
  end = std::max(end & ~1u, start);
  const std::uint32_t total = end - start;
  CompressedDecoder& decoder = CompressedDecoder::Shared();
  // A start the stream cannot be positioned on plays nothing.
  if (!decoder.SeekSample(start / 2)) return;

  std::uint32_t sequence = 0;
  auto queue = [&](const std::uint8_t* bytes, std::uint32_t length) {
    WaveBufferPtr buffer = MakeWaveBuffer(length, sequence | kCompressedBufferFlag);
    if (bytes && length > 0) std::memcpy(buffer->data.data(), bytes, length);
    if (output_->Queue(std::move(buffer))) ++sequence;
  };
  // The whole range is decoded and queued now; nothing is read later.
  std::uint32_t queued = 0;
  bool streamEnded = false;
  while (queued < total) {
    const long got = decoder.Decode();
    if (got <= 0) {
      streamEnded = true;
      break;
    }
    const std::uint32_t piece =
        std::min<std::uint32_t>(static_cast<std::uint32_t>(got), total - queued);
    queue(decoder.DecodedBytes(), piece);
    queued += piece;
  }
  if (!streamEnded) {
    for (std::uint32_t i = 0; i < silence / kCompressedBufferSize; ++i)
      queue(nullptr, kCompressedBufferSize);
    queue(nullptr, silence % kCompressedBufferSize);  // may be empty
  }
  bufferCount_ = sequence;
}

void CWaveDevice::OnCompressedBufferDone(WaveBufferPtr buffer) {
  const std::uint32_t sequence = buffer->Sequence();
  buffer.reset();
  if (stopping_ || !output_ || !compressedOpen_) return;
  if (sequence + 1 >= bufferCount_) window_->OnPlaybackFinished(PlaybackKind::kCompressed);
}

void CWaveDevice::CloseCompressed() {
  if (!compressedOpen_) return;
  ResetOutput();
  output_.reset();
  compressedOpen_ = false;
  if (!input_) window_ = nullptr;
  CompressedDecoder::Shared().Close();
}

// ---- recording ----

bool CWaveDevice::OpenRecording(const std::string& path, INotifyWindow* window) {
  if (!window) return false;
  if (input_) StopRecording();
  // A playback ends first: its file and buffer size are not the recording's.
  ClosePlayback();
  format_ = CurrentVoiceFormat();
  bufferSize_ = BufferSizeFor(format_, 10);  // a tenth of a second
  // A finished recording is a WAV file with the 44-byte header; both sizes are
  // written when it is completed.
  CloseFile();
  const WaveHeader header(format_);
  if (!file_.Open(path, BinaryFile::Mode::kCreate) ||
      !file_.Write(header.Bytes().data(), kWaveHeaderSize)) {
    ShowMessage(MessageWith(msg::kCantWriteRecording, path), MessageIcon::kExclamation);
    CloseFile();
    return false;
  }
  recordingPath_ = path;
  dataOffset_ = kWaveHeaderSize;
  dataSize_ = 0;
  input_ = AudioSystem().OpenInput(format_, window);
  if (!input_) {
    ShowMessage(MessageText(msg::kWaveDeviceBusy), MessageIcon::kExclamation);
    CloseFile();
    return false;
  }
  window_ = window;
  return true;
}

bool CWaveDevice::StartRecording() {
  if (!input_) return false;
  nextRecordBuffer_ = 0;
  for (std::uint32_t i = 0; i < kRecordingBufferCount; ++i)
    input_->Queue(MakeWaveBuffer(bufferSize_, nextRecordBuffer_++));
  if (input_->Start()) return true;
  // A device that opened but does not start is busy all the same.
  ShowMessage(MessageText(msg::kWaveDeviceBusy), MessageIcon::kExclamation);
  return false;
}

void CWaveDevice::OnRecordBufferData(WaveBufferPtr buffer) {
  if (stopping_ || !input_) return;
  input_->Queue(MakeWaveBuffer(bufferSize_, nextRecordBuffer_++));
  const std::uint32_t bytes = std::min(buffer->bytesRecorded, buffer->Length());
  if (bytes == 0) return;
  if (!OldVoiceFormatActive()) RotateToStored(buffer->data.data(), bytes);
  if (file_.Seek(std::int64_t{dataOffset_} + dataSize_) >= 0 &&
      file_.Write(buffer->data.data(), bytes)) {
    dataSize_ += bytes;
    return;
  }
  // The file cannot grow (a full disk): the recording ends with what it holds,
  // and the user is told.
  StopRecording();
  ShowMessage(MessageWith(msg::kCantWriteRecording, recordingPath_), MessageIcon::kExclamation);
}

void CWaveDevice::StopRecording() {
  if (!input_) return;
  stopping_ = true;
  input_->Reset();
  ReleaseStopped(input_.get());
  stopping_ = false;
  input_.reset();
  window_ = nullptr;
  // Completing the file writes the RIFF and 'data' sizes.
  WaveHeader header(format_);
  header.SetDataSize(dataSize_);
  if (file_.Seek(0) == 0) file_.Write(header.Bytes().data(), kWaveHeaderSize);
  CloseFile();
}

void CWaveDevice::HandleNotice(WaveNotice notice) {
  if (!notice.buffer) return;
  if (notice.kind == NoticeKind::kBufferData) {
    if (input_ && notice.device == input_.get()) OnRecordBufferData(std::move(notice.buffer));
    return;
  }
  // A notice of a device this one no longer has is only freed.
  if (!output_ || notice.device != output_.get()) return;
  if (notice.buffer->IsCompressed())
    OnCompressedBufferDone(std::move(notice.buffer));
  else
    OnPlaybackBufferDone(std::move(notice.buffer));
}

}  // namespace tallomere
