// Voice refresh: rewrites the WAV voice files so that sound no record refers to
// is dropped and the remaining voices lie together.

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/binary_file.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "voice/pcm_format.h"
#include "voice/voice_data_file.h"
#include "voice/voice_store.h"
#include "voice/wave_header.h"

namespace tallomere {

namespace {

constexpr std::size_t kCopyBlockSize = 4096;
constexpr int kProgressPerRecord = 10;

std::function<bool()>& ShiftQuery() {
  static std::function<bool()> query;
  return query;
}

// Rewrites voice file k into the temporary file, then puts the temporary file
// in its place with one rename, and only then points the records at their new
// offsets: a failure on the way leaves the voice file and its records as they
// were. False when the refresh has to end.
bool RefreshVoiceFile(std::uint32_t k, const std::string& tempPath, IProgressWindow& progress) {
  const std::string path = VoiceFilePath(k * kVoicesPerFile);
  BinaryFile source;
  if (!FileExists(path) || !source.Open(path, BinaryFile::Mode::kReadOnly)) return false;
  BinaryFile temp;
  if (!temp.Open(tempPath, BinaryFile::Mode::kCreate)) return false;
  auto abandon = [&] {
    temp.Close();
    std::remove(tempPath.c_str());
    return false;
  };
  std::array<std::uint8_t, kWaveHeaderSize> headerBytes{};
  if (source.Read(headerBytes.data(), kWaveHeaderSize) !=
          static_cast<std::int64_t>(kWaveHeaderSize) ||
      !temp.Write(headerBytes.data(), kWaveHeaderSize))
    return abandon();

  const std::uint32_t first = k * kVoicesPerFile;
  const std::uint32_t stop = std::min(first + kVoicesPerFile, VoiceRecordCount());
  progress.SetRange(0, kProgressPerRecord * static_cast<int>(stop - first));
  char text[512];
  std::snprintf(text, sizeof text, caption::kRefreshingVoiceFile, path.c_str());
  progress.SetText(text);

  const std::uint8_t silence = CurrentVoiceFormat().SilenceByte();  // the same stored or plain
  const std::int64_t sourceLength = source.Length();
  std::vector<VoiceRecord> moved;
  std::vector<std::uint8_t> block(kCopyBlockSize);
  std::int64_t length = static_cast<std::int64_t>(kWaveHeaderSize);
  std::uint32_t sum = 0;
  for (std::uint32_t n = first; n < stop; ++n) {
    progress.Step();
    VoiceRecord record{n, 0, 0};
    if (ReadVoiceRecord(record) != 0 || record.IsFree()) continue;  // free records stay free
    // Voices begin on even offsets.
    if ((length - static_cast<std::int64_t>(kWaveHeaderSize)) % 2 != 0) {
      if (!temp.Write(&silence, 1)) return abandon();
      ++length;
    }
    const auto newStart =
        static_cast<std::uint32_t>(length - static_cast<std::int64_t>(kWaveHeaderSize));
    // A record that runs past the end of its file (damaged) keeps only the
    // bytes that are there, so a bad end can never make gigabytes of silence.
    const std::int64_t held =
        sourceLength - static_cast<std::int64_t>(kWaveHeaderSize) - record.start;
    const std::uint32_t wanted = record.end > record.start ? record.end - record.start : 0;
    const auto voiceLength = static_cast<std::uint32_t>(std::clamp<std::int64_t>(held, 0, wanted));
    std::uint32_t copied = 0;
    while (copied < voiceLength) {
      const std::size_t want = std::min<std::size_t>(kCopyBlockSize, voiceLength - copied);
      source.Seek(static_cast<std::int64_t>(kWaveHeaderSize) + record.start + copied);
      std::int64_t got = source.Read(block.data(), want);
      if (got <= 0) {
        // The source ends early: the rest of the voice becomes silence, so
        // that its length stays and the next voice does not overlap it.
        std::fill(block.begin(), block.begin() + static_cast<long>(want), silence);
        got = static_cast<std::int64_t>(want);
      }
      if (!temp.Write(block.data(), static_cast<std::size_t>(got))) return abandon();
      copied += static_cast<std::uint32_t>(got);
    }
    length += voiceLength;
    sum += voiceLength;
    moved.push_back(VoiceRecord{n, newStart, newStart + voiceLength});
  }

  WaveHeader header(headerBytes);
  header.SetDataSize(sum);
  if (temp.Seek(0) != 0 || !temp.Write(header.Bytes().data(), kWaveHeaderSize) || !temp.Sync())
    return abandon();
  temp.Close();
  source.Close();
  if (std::rename(tempPath.c_str(), path.c_str()) != 0) {
    std::remove(tempPath.c_str());
    return false;
  }
  SyncPath(Program().programFolder);
  for (const VoiceRecord& record : moved) WriteVoiceRecord(record);
  return true;
}

}  // namespace

void SetShiftKeyQuery(std::function<bool()> query) { ShiftQuery() = std::move(query); }
bool IsShiftKeyDown() { return ShiftQuery() && ShiftQuery()(); }

int RefreshVoiceStore() {
  if (IsShiftKeyDown() && ExportVoiceData() == 0) return 0;
  if (Ui().Ask(MessageText(msg::kAskRefreshVoiceStore), Buttons::kYesNo, MessageIcon::kQuestion) !=
      Answer::kYes)
    return -1;
  ReopenVoiceStore();
  const std::string tempPath = Program().programFolder + "temp.wav";
  {
    std::unique_ptr<IProgressWindow> progress = Ui().OpenProgress("");
    progress->SetButtonCaption("");
    for (std::uint32_t k = kFirstUserVoice / kVoicesPerFile;
         k <= kLastUserVoiceFile && VoiceRecordCount() > 0 &&
         k <= (VoiceRecordCount() - 1) / kVoicesPerFile;
         ++k) {
      if (!RefreshVoiceFile(k, tempPath, *progress)) break;
    }
  }
  ReopenVoiceStore();
  return 0;
}

}  // namespace tallomere
