/*
 * Turns 16-bit samples into an Ogg Vorbis stream in memory and back again. Encoding passes the
 * samples through the Vorbis analysis in chunks, packs the resulting packets into Ogg pages and
 * appends those to a string. Decoding lets vorbisfile read such a string through callbacks that
 * act like a file. The decoder takes the plain bytes, so a stream meant for it must be encoded
 * with rotate set to false.
 */
#include "testing/ogg_fixture.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "testing/wave_fixture.h"
#include "voice/pcm_format.h"

namespace tallomere::testing {

namespace {

// The page points into memory owned by the stream state, so its bytes are copied before the next
// call on the stream.
void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::string EncodeCompressedVoice(const std::vector<std::int16_t>& samples, bool rotate) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kVoiceSampleRate, 0.4f) != 0)
    throw std::runtime_error("vorbis_encode_init_vbr failed");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The serial number tells streams apart within one file; there is a single stream here.
  ogg_stream_init(&stream, 20260101);

  std::string out;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing forces the three headers out now, because Vorbis requires the audio to begin on a
  // fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  constexpr std::size_t kChunk = 1024;
  std::size_t done = 0;
  bool finished = false;
  while (!finished) {
    // For 2,500 samples the passes take 1,024, 1,024, 452 and then 0; the pass with 0 tells the
    // encoder that the input has ended.
    const std::size_t n = std::min(kChunk, samples.size() - done);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      // Scales to the encoder's float range: -32768 becomes -1.0 and 16384 becomes 0.5.
      for (std::size_t i = 0; i < n; ++i) buffer[0][i] = samples[done + i] / 32768.0f;
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    // One chunk may complete no block or several, so blocks, packets and pages are each drained
    // until none is left.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    // After the end mark no more packets follow, so a page that is still partly filled is written
    // out too.
    if (n == 0) {
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
      finished = true;
    }
  }
  // The block and the analysis state refer to info, so info is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return rotate ? Stored(std::move(out)) : out;
}

namespace {

struct MemorySource {
  const std::string* bytes;
  std::size_t position = 0;
};

std::size_t MemoryRead(void* buffer, std::size_t size, std::size_t count, void* source) {
  auto* s = static_cast<MemorySource*>(source);
  // Near the end fewer bytes are left than asked for; at the end n is 0, which vorbisfile takes as
  // the end of the file.
  const std::size_t n = std::min(size * count, s->bytes->size() - s->position);
  std::memcpy(buffer, s->bytes->data() + s->position, n);
  s->position += n;
  // Like fread, the result counts whole items, not bytes.
  return size ? n / size : 0;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemorySource*>(source);
  const std::int64_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? static_cast<std::int64_t>(s->position)
                                                 : static_cast<std::int64_t>(s->bytes->size());
  const std::int64_t to = base + offset;
  // The position never leaves the range from 0 to the size, so the subtraction in MemoryRead
  // cannot wrap around. The size itself is allowed, as vorbisfile seeks to the end to learn the
  // length.
  if (to < 0 || to > static_cast<std::int64_t>(s->bytes->size())) return -1;
  s->position = static_cast<std::size_t>(to);
  return 0;
}

long MemoryTell(void* source) {
  return static_cast<long>(static_cast<MemorySource*>(source)->position);
}

}  // namespace

std::vector<std::int16_t> DecodeReference(const std::string& plainOgg) {
  MemorySource source{&plainOgg};
  OggVorbis_File file;
  // There is no close callback, because the source is a local object that ov_clear has nothing to
  // free for.
  const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0)
    throw std::runtime_error("not an Ogg Vorbis stream");
  std::vector<std::int16_t> samples;
  char buffer[4096];
  int section = 0;
  for (;;) {
    // Asks for little-endian, 2-byte, signed samples, whatever the byte order of the machine.
    const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
    // Zero is the end of the stream; a negative error code ends the loop as well, and the samples
    // read so far are returned.
    if (got <= 0) break;
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    for (long i = 0; i + 1 < got; i += 2)
      samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(buffer[i]) |
                                                  (static_cast<std::uint8_t>(buffer[i + 1]) << 8)));
  }
  ov_clear(&file);
  return samples;
}

}  // namespace tallomere::testing
