/*
 * Decodes byte-rotated Ogg Vorbis files through vorbisfile, which sees plain bytes because the
 * read callback undoes the rotation. Open must succeed before samples can be counted, sought or
 * decoded; those calls check decoderOpen first. Users of Shared() work on the same state and
 * buffer, so opening a file ends the previous one and a Decode overwrites the bytes of the one
 * before.
 */
#include "voice/compressed_decoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "voice/sample_rotation.h"

namespace tallomere {

struct CompressedDecoder::State {
  std::FILE* file = nullptr;
  OggVorbis_File vorbis{};
  bool decoderOpen = false;
};

namespace {

// The decoder's callbacks: the file is read with every byte turned back to plain.
std::size_t ReadPlain(void* buffer, std::size_t size, std::size_t count, void* source) {
  auto* state = static_cast<CompressedDecoder::State*>(source);
  if (!state->file) return 0;
  const std::size_t read = std::fread(buffer, size, count, state->file);
  // fread counts items, so read * size is the number of bytes to turn; after a short read the rest
  // of the buffer stays untouched.
  RotateToPlain(static_cast<std::uint8_t*>(buffer), read * size);
  return read;
}

int SeekFile(void* source, ogg_int64_t offset, int whence) {
  auto* state = static_cast<CompressedDecoder::State*>(source);
  if (!state->file) return -1;
  return fseeko(state->file, static_cast<off_t>(offset), whence);
}

int CloseFile(void* source) {
  auto* state = static_cast<CompressedDecoder::State*>(source);
  if (!state->file) return 0;
  const int rc = std::fclose(state->file);
  // Null marks the file as closed: Close calls this again after ov_clear, and a second fclose on
  // the same file would be undefined.
  state->file = nullptr;
  return rc;
}

long TellFile(void* source) {
  auto* state = static_cast<CompressedDecoder::State*>(source);
  if (!state->file) return -1;
  return static_cast<long>(ftello(state->file));
}

}  // namespace

CompressedDecoder& CompressedDecoder::Shared() {
  static CompressedDecoder decoder;
  return decoder;
}

CompressedDecoder::CompressedDecoder() : state_(new State), buffer_{} {}

CompressedDecoder::~CompressedDecoder() {
  Close();
  delete state_;
}

bool CompressedDecoder::Open(const std::string& path) {
  Close();
  state_->file = std::fopen(path.c_str(), "rb");
  if (!state_->file) return false;
  const ov_callbacks callbacks{ReadPlain, SeekFile, CloseFile, TellFile};
  if (ov_open_callbacks(state_, &state_->vorbis, nullptr, 0, callbacks) != 0) {
    // On a failed open the caller still owns the file.
    CloseFile(state_);
    return false;
  }
  state_->decoderOpen = true;
  // Counting samples and seeking to one both need a seekable stream, so any other is turned away
  // here.
  if (!ov_seekable(&state_->vorbis)) {
    Close();
    return false;
  }
  return true;
}

void CompressedDecoder::Close() {
  if (state_->decoderOpen) {
    ov_clear(&state_->vorbis);  // closes the file through the close callback
    state_->decoderOpen = false;
  }
  CloseFile(state_);
}

bool CompressedDecoder::IsOpen() const { return state_->decoderOpen; }

std::int64_t CompressedDecoder::TotalSamples() const {
  if (!state_->decoderOpen) return 0;
  // -1 asks for the whole stream; a negative result is an error code and is given as 0 samples.
  const ogg_int64_t total = ov_pcm_total(&state_->vorbis, -1);
  return total < 0 ? 0 : total;
}

bool CompressedDecoder::SeekSample(std::int64_t sample) {
  return state_->decoderOpen && ov_pcm_seek(&state_->vorbis, sample) == 0;
}

// One call may give fewer bytes than the buffer holds, so a short count does not mean the end;
// only 0 does.
long CompressedDecoder::Decode() {
  if (!state_->decoderOpen) return -1;
  int section = 0;
  // Little-endian (0), 16-bit words (2), signed (1).
  return ov_read(&state_->vorbis, reinterpret_cast<char*>(buffer_),
                 static_cast<int>(kDecodeBufferSize), 0, 2, 1, &section);
}

}  // namespace tallomere
