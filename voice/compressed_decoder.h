#pragma once

// The program's one decoder of compressed voice files: one open file, one
// vorbisfile decoder state and one 4,096-byte decode buffer, shared by whoever
// plays compressed voice. A compressed voice file is a single Ogg Vorbis stream
// (mono, 11,025 Hz) whose every byte is stored rotated (sample_rotation.h); the
// decoder's read callback turns the bytes back to plain.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tallomere {

inline constexpr std::size_t kDecodeBufferSize = 4096;

class CompressedDecoder {
 public:
  static CompressedDecoder& Shared();

  // Opens the file and the decoder; false (everything closed) when the file
  // cannot be opened, is not an Ogg Vorbis stream or cannot be seeked.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const;

  std::int64_t TotalSamples() const;  // of the whole stream
  // Positions the decoder on the sample; false when that fails.
  bool SeekSample(std::int64_t sample);
  // Decodes up to kDecodeBufferSize bytes of 16-bit signed little-endian
  // samples into the decode buffer; the byte count, 0 at the end of the
  // stream, negative on an error.
  long Decode();
  const std::uint8_t* DecodedBytes() const { return buffer_; }

  ~CompressedDecoder();

  struct State;  // the file and the decoder state, for the callbacks

 private:
  CompressedDecoder();
  CompressedDecoder(const CompressedDecoder&) = delete;
  CompressedDecoder& operator=(const CompressedDecoder&) = delete;

  State* state_;
  std::uint8_t buffer_[kDecodeBufferSize];
};

}  // namespace tallomere
