// Voice export: the user voices of the words in "extract.wlf" written out as a
// Voice Data File with its companion WAV file, the inverse of the import.

#include <fstream>
#include <vector>

#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "voice/pcm_format.h"
#include "voice/sample_rotation.h"
#include "voice/voice_data_file.h"
#include "voice/voice_store.h"
#include "voice/voice_text_lines.h"
#include "voice/wave_header.h"

namespace tallomere {

namespace {

int ExportError() {
  ShowMessage(MessageText(msg::kVoiceExportError), MessageIcon::kExclamation);
  return -1;
}

}  // namespace

int ExportVoiceData() {
  std::ifstream list(kExportWordListName, std::ios::binary);
  if (!list) return -1;
  SkipByteOrderMark(list);
  BinaryFile wave;
  if (!wave.Open(kExportWaveName, BinaryFile::Mode::kCreate)) return -1;
  std::ofstream vdf(kExportVdfName, std::ios::binary | std::ios::trunc);
  if (!vdf) return -1;

  const PcmFormat format = CurrentVoiceFormat();
  WaveHeader header(format);
  if (!wave.Write(header.Bytes().data(), kWaveHeaderSize)) return ExportError();
  std::uint32_t total = 0;
  std::uint32_t sequence = 0;
  std::string line;
  while (ReadTextLine(list, line)) {
    const std::string word = TrimmedText(line);
    const std::int64_t n = FindPlayableVoice(word);
    // Supplied voices are compressed; only user voices can be copied out.
    if (n < static_cast<std::int64_t>(kFirstUserVoice)) continue;
    VoiceRecord record{static_cast<std::uint32_t>(n), 0, 0};
    if (ReadVoiceRecord(record) != 0) continue;
    const std::string path = VoiceFilePath(record.number);
    BinaryFile source;
    if (!source.Open(path, BinaryFile::Mode::kReadOnly)) continue;
    ShowMessage(MessagePrintf(msg::kVoiceExportTrace, ToUtf8(word).c_str(), path.c_str(),
                              static_cast<int>(n), static_cast<int>(record.start)));
    // A record that points past its voice file is damaged: nothing is read
    // (or allocated) for it.
    if (record.end < record.start ||
        static_cast<std::int64_t>(kWaveHeaderSize) + record.end > source.Length())
      return ExportError();
    std::uint32_t length = record.end - record.start;
    length -= length % format.blockAlign;
    if (length == 0) continue;  // no sound to export

    std::int64_t outLength = wave.Length();
    if ((outLength - static_cast<std::int64_t>(kWaveHeaderSize)) % 2 != 0) {
      const std::uint8_t pad = format.SilenceByte();
      if (wave.Seek(outLength) < 0 || !wave.Write(&pad, 1)) return ExportError();
      ++outLength;
    }
    const auto start =
        static_cast<std::uint32_t>(outLength - static_cast<std::int64_t>(kWaveHeaderSize));
    // The end line names the first byte of the voice's last sample.
    const std::uint32_t end = start + length - format.blockAlign;
    vdf << word << '\n' << sequence << '\n' << start << '\n' << end << "\n\n";
    ++sequence;
    total += length;

    std::vector<std::uint8_t> bytes(length);
    source.Seek(static_cast<std::int64_t>(kWaveHeaderSize) + record.start);
    if (source.Read(bytes.data(), length) != static_cast<std::int64_t>(length))
      return ExportError();
    if (!OldVoiceFormatActive()) RotateToPlain(bytes.data(), bytes.size());
    if (wave.Seek(outLength) < 0 || !wave.Write(bytes.data(), bytes.size())) return ExportError();
  }
  header.SetDataSize(total);
  if (wave.Seek(0) != 0 || !wave.Write(header.Bytes().data(), kWaveHeaderSize))
    return ExportError();
  wave.Close();
  vdf.close();
  return vdf ? 0 : -1;
}

}  // namespace tallomere
