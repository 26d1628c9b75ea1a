// Voice import: each record of a Voice Data File makes a stretch of its
// companion WAV file the user voice of a word.

#include <filesystem>
#include <fstream>

#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/index_engine.h"
#include "voice/pcm_format.h"
#include "voice/voice_data_file.h"
#include "voice/voice_store.h"
#include "voice/voice_text_lines.h"
#include "voice/wave_device.h"

namespace tallomere {

std::string CompanionWavePath(const std::string& vdfPath) {
  const std::size_t slash = vdfPath.rfind('/');
  const std::size_t dot = vdfPath.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? vdfPath.substr(0, dot) : vdfPath) + ".wav";
}

int ImportVoiceData(const std::string& vdfPath, const std::string& wavePath) {
  if (ReopenVoiceStore() != 0) return -1;
  // A folder opens as a stream that reads nothing, which would be reported as
  // an import of no voice.
  std::error_code ec;
  std::ifstream vdf;
  if (!std::filesystem::is_directory(vdfPath, ec)) vdf.open(vdfPath, std::ios::binary);
  if (!vdf.is_open()) {
    ShowMessage(MessagePrintf(msg::kCantOpenVoiceDataFile, vdfPath.c_str()),
                MessageIcon::kExclamation);
    return -1;
  }
  SkipByteOrderMark(vdf);
  CWaveDevice check;
  const WaveCheck checked = check.CheckWaveFile(wavePath);
  const std::uint32_t dataOffset = check.DataOffset();
  const std::uint32_t dataSize = check.DataSize();
  check.CloseFile();
  BinaryFile wave;
  if (checked != WaveCheck::kAccepted || !wave.Open(wavePath, BinaryFile::Mode::kReadOnly)) {
    ShowMessage(MessagePrintf(msg::kCantImportWaveFile, wavePath.c_str()),
                MessageIcon::kExclamation);
    return -1;
  }

  std::unique_ptr<IProgressWindow> progress = Ui().OpenProgress("");
  progress->SetRange(-1, -1);
  progress->SetText(caption::kImportingVoiceData);
  progress->SetButtonCaption(caption::kStop);
  const std::uint32_t align = CurrentVoiceFormat().blockAlign;
  IndexFile& index = VoiceIndex();
  int imported = 0;
  bool replaced = false;

  std::string line;
  while (ReadTextLine(vdf, line)) {
    if (progress->Poll() && Ui().Ask(MessageText(msg::kAskStopProcessing), Buttons::kYesNo,
                                     MessageIcon::kQuestion) == Answer::kYes)
      break;
    // The empty line between records (or several) gives an empty word.
    const std::string word = TrimmedText(line);
    if (word.empty()) continue;
    std::string sequenceLine, startLine, endLine;
    if (!ReadTextLine(vdf, sequenceLine) || !ReadTextLine(vdf, startLine) ||
        !ReadTextLine(vdf, endLine))
      break;
    // A record outside the sample data ends the import quietly; what came
    // before it stays imported.
    const std::uint32_t start = ParseOffset(startLine);
    const std::uint32_t end = ParseOffset(endLine);
    if (start >= dataSize || end >= dataSize || start > end || end == 0) break;

    IndexEntry entry(VoiceKey(word), 0);
    std::int64_t n;
    if (index.SeekKey(entry) == 1) {
      n = entry.value;
      if (n < kFirstUserVoice) {
        n = FindFreeVoiceNumber();  // the supplied voice's entry goes below
      } else {
        replaced = true;  // its old sound stays in the voice file, unused
      }
    } else {
      n = FindFreeVoiceNumber();
    }
    if (n < kFirstUserVoice) {
      ShowMessage(MessageText(msg::kVoiceImportAbnormalError), MessageIcon::kExclamation);
      break;
    }
    // The end line names the first byte of the last sample: the voice runs to
    // the last byte of that sample.
    VoiceRecord record{static_cast<std::uint32_t>(n), 0, 0};
    const auto last = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{end} + align - 1, dataSize - 1));
    if (AppendVoiceData(record, wave, dataOffset, start, last, false) != 0) break;
    // The record goes first: an index entry written before it would point at a
    // free record, which the next voice would take while the word still
    // pointed at it.
    if (WriteVoiceRecord(record) != 0 || !PointWordAtUserVoice(word, record.number)) {
      ShowMessage(MessageText(msg::kCantRegisterVoice), MessageIcon::kExclamation);
      break;
    }
    ++imported;
  }

  progress.reset();
  vdf.close();
  wave.Close();
  ReopenVoiceStore();
  ShowMessage(MessagePrintf(msg::kTotalItemsProcessed, imported));
  if (replaced) RefreshVoiceStore();
  return 0;
}

}  // namespace tallomere
