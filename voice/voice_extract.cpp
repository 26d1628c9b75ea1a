/*
 * Looks the word up in the voice store, gathers its samples in memory and writes them behind a WAV
 * header. The record's number picks the source: below kFirstUserVoice the shared decoder,
 * otherwise a plain read from the voice file, rotated back where needed. The output is opened only
 * after the reader succeeds.
 */
#include "voice/voice_extract.h"

#include <algorithm>
#include <vector>

#include "base/binary_file.h"
#include "base/replacing_file.h"
#include "voice/compressed_decoder.h"
#include "voice/pcm_format.h"
#include "voice/sample_rotation.h"
#include "voice/voice_store.h"
#include "voice/wave_device.h"
#include "voice/wave_header.h"

namespace tallomere {

namespace {

bool ReadSuppliedVoice(const std::string& path, const VoiceRecord& record,
                       std::vector<std::uint8_t>& samples) {
  // The decoder is shared with the voice device: its playback ends first.
  VoiceDevice().CloseCompressed();
  CompressedDecoder& decoder = CompressedDecoder::Shared();
  if (!decoder.Open(path)) return false;
  // Offsets count bytes of 16-bit samples, so both ends round down to even: 101 to 205 becomes 100
  // to 204, read from sample 50. Raising end to start keeps the unsigned difference from wrapping.
  const std::uint32_t start = record.start & ~1u;
  const std::uint32_t end = std::max(record.end & ~1u, start);
  bool ok = decoder.SeekSample(start / 2);
  while (ok && samples.size() < end - start) {
    const long got = decoder.Decode();
    if (got <= 0) break;
    // The last decoded block may overrun the range: with 1000 bytes wanted, 900 held and 256
    // decoded, 100 are taken.
    const std::size_t take =
        std::min<std::size_t>(static_cast<std::size_t>(got), end - start - samples.size());
    samples.insert(samples.end(), decoder.DecodedBytes(), decoder.DecodedBytes() + take);
  }
  decoder.Close();
  // Only a failed seek fails here; a stream that ends early keeps what was decoded, possibly
  // nothing.
  return ok;
}

bool ReadUserVoice(const std::string& path, const VoiceRecord& record,
                   std::vector<std::uint8_t>& samples) {
  BinaryFile file;
  if (!file.Open(path, BinaryFile::Mode::kReadOnly)) return false;
  // Never more than the file holds, whatever a damaged record says.
  const std::int64_t held =
      file.Length() - static_cast<std::int64_t>(kWaveHeaderSize) - record.start;
  const std::uint32_t wanted = record.end > record.start ? record.end - record.start : 0;
  // A start past the end of the file makes held negative, which gives length 0; 500 held and 800
  // wanted gives 500.
  const auto length = static_cast<std::uint32_t>(std::clamp<std::int64_t>(held, 0, wanted));
  samples.resize(length);
  file.Seek(static_cast<std::int64_t>(kWaveHeaderSize) + record.start);
  const std::int64_t got = file.Read(samples.data(), length);
  // Cut to the bytes really read, since the header's data size is taken from this vector.
  samples.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  if (!OldVoiceFormatActive()) RotateToPlain(samples.data(), samples.size());
  return true;
}

}  // namespace

ExtractResult ExtractWordVoice(std::string_view word, const std::string& outPath) {
  const std::int64_t n = FindPlayableVoice(word);
  if (n < 0) return ExtractResult::kNoVoice;
  VoiceRecord record{static_cast<std::uint32_t>(n), 0, 0};
  if (ReadVoiceRecord(record) != 0) return ExtractResult::kNoVoice;
  const bool supplied = record.number < kFirstUserVoice;
  std::vector<std::uint8_t> samples;
  const std::string path = VoiceFilePath(record.number);
  if (!(supplied ? ReadSuppliedVoice(path, record, samples) : ReadUserVoice(path, record, samples)))
    return ExtractResult::kNoVoice;
  WaveHeader header(supplied ? NormalVoiceFormat() : CurrentVoiceFormat());
  header.SetDataSize(static_cast<std::uint32_t>(samples.size()));
  ReplacingFile out;
  if (!out.Open(outPath)) return ExtractResult::kNotCreated;
  const bool written =
      out.Write({reinterpret_cast<const char*>(header.Bytes().data()), kWaveHeaderSize}) &&
      out.Write({reinterpret_cast<const char*>(samples.data()), samples.size()});
  // Commit runs only when both writes succeeded.
  return written && out.Commit() ? ExtractResult::kExtracted : ExtractResult::kWriteFailed;
}

}  // namespace tallomere
