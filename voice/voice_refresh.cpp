// Voice refresh: rewrites the WAV voice files so that sound no record refers to
// is dropped and the remaining voices lie together.

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

#include "base/atomic_file.h"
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

std::string TemporaryPath() { return Program().programFolder + "temp.wav"; }
// Written once the temporary file is complete: the voice file it replaces and
// the records that point into it. While it exists the refresh of that file is
// decided, and an open of the store finishes it.
std::string CommitNotePath() { return TemporaryPath() + ".commit"; }

// The note: the voice file number on the first line, then a line
// "number start end" for each record.
std::string CommitNote(std::uint32_t k, const std::vector<VoiceRecord>& records) {
  std::string note = std::to_string(k) + '\n';
  for (const VoiceRecord& r : records)
    note += std::to_string(r.number) + ' ' + std::to_string(r.start) + ' ' + std::to_string(r.end) +
            '\n';
  return note;
}

bool ReadCommitNote(const std::string& note, std::uint32_t& k, std::vector<VoiceRecord>& records) {
  std::istringstream in(note);
  if (!(in >> k) || k < kFirstUserVoice / kVoicesPerFile || k > kLastUserVoiceFile) return false;
  VoiceRecord r;
  while (in >> r.number >> r.start >> r.end) {
    if (r.number / kVoicesPerFile != k) return false;
    records.push_back(r);
  }
  return in.eof();
}

enum class Outcome { kDone, kFailed, kUnfinished };

// Carries out a decided refresh of voice file k: the temporary file (when it is
// still there) replaces the voice file, the records are written, and the note
// goes last. Every step can be done again, so a run stopped anywhere is
// finished by the next.
bool CarryOut(std::uint32_t k, const std::vector<VoiceRecord>& records) {
  const std::string path = VoiceFilePath(k * kVoicesPerFile);
  const std::string temporary = TemporaryPath();
  if (FileExists(temporary) && !RenameFile(temporary, path)) return false;
  SyncPath(Program().programFolder);
  for (const VoiceRecord& record : records)
    if (WriteVoiceRecord(record) != 0) return false;
  if (!SyncVoiceTable() || !RemoveFile(CommitNotePath())) return false;
  SyncPath(Program().programFolder);
  return true;
}

// Rewrites voice file k into the temporary file; once that is complete on disk
// the note decides the refresh, which is then carried out. kFailed: nothing was
// changed; kUnfinished: decided but not carried out (the next open does).
Outcome RefreshVoiceFile(std::uint32_t k, const std::string& tempPath, IProgressWindow& progress) {
  const std::string path = VoiceFilePath(k * kVoicesPerFile);
  BinaryFile source;
  if (!FileExists(path)) return Outcome::kDone;  // no file, nothing to compact
  if (!source.Open(path, BinaryFile::Mode::kReadOnly)) return Outcome::kFailed;
  BinaryFile temp;
  if (!temp.Open(tempPath, BinaryFile::Mode::kCreate)) return Outcome::kFailed;
  auto abandon = [&] {
    temp.Close();
    RemoveFile(tempPath);
    return Outcome::kFailed;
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
    // Keeps the window painted; it has no button, so a press stops nothing.
    static_cast<void>(progress.Poll());
    VoiceRecord record{n, 0, 0};
    if (ReadVoiceRecord(record) != 0 || record.IsFree()) continue;  // free records stay free
    // A record that runs past the end of its file (damaged) keeps only the
    // bytes that are there, so a bad end can never make gigabytes of silence.
    const std::int64_t held =
        sourceLength - static_cast<std::int64_t>(kWaveHeaderSize) - record.start;
    const std::uint32_t wanted = record.end > record.start ? record.end - record.start : 0;
    const auto voiceLength = static_cast<std::uint32_t>(std::clamp<std::int64_t>(held, 0, wanted));
    // A voice without a byte (damaged) stays where it is: moved to the start
    // of the file it would become 0 to 0, a free record that the next voice
    // would take while its word still pointed at it.
    if (voiceLength == 0) continue;
    // Voices begin on even offsets.
    if ((length - static_cast<std::int64_t>(kWaveHeaderSize)) % 2 != 0) {
      if (!temp.Write(&silence, 1)) return abandon();
      ++length;
    }
    const auto newStart =
        static_cast<std::uint32_t>(length - static_cast<std::int64_t>(kWaveHeaderSize));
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
  if (temp.Seek(0) != 0 || !temp.Write(header.Bytes().data(), kWaveHeaderSize) || !temp.Sync() ||
      !temp.Close() || !WriteFileAtomically(CommitNotePath(), CommitNote(k, moved)))
    return abandon();
  source.Close();
  return CarryOut(k, moved) ? Outcome::kDone : Outcome::kUnfinished;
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
  Outcome outcome = Outcome::kDone;
  std::uint32_t k = kFirstUserVoice / kVoicesPerFile;
  {
    std::unique_ptr<IProgressWindow> progress = Ui().OpenProgress("");
    progress->SetButtonCaption("");
    for (; k <= kLastUserVoiceFile && VoiceRecordCount() > 0 &&
           k <= (VoiceRecordCount() - 1) / kVoicesPerFile;
         ++k) {
      outcome = RefreshVoiceFile(k, TemporaryPath(), *progress);
      if (outcome != Outcome::kDone) break;
    }
  }
  ReopenVoiceStore();
  if (outcome == Outcome::kDone) return 0;
  const std::string path = VoiceFilePath(k * kVoicesPerFile);
  ShowMessage(MessageWith(outcome == Outcome::kFailed ? msg::kVoiceRefreshFailed
                                                      : msg::kVoiceRefreshUnfinished,
                          path),
              MessageIcon::kExclamation);
  return -1;
}

bool FinishVoiceRefresh() {
  RemoveFile(CommitNotePath() + ".part");
  std::string note;
  if (!ReadWholeFile(CommitNotePath(), note)) {
    // Without its note a temporary file is a refresh that was never decided.
    if (FileExists(TemporaryPath())) RemoveFile(TemporaryPath());
    return true;
  }
  std::uint32_t k = 0;
  std::vector<VoiceRecord> records;
  if (ReadCommitNote(note, k, records) && CarryOut(k, records)) return true;
  ShowMessage(MessageWith(msg::kVoiceRefreshUnfinished, VoiceFilePath(k * kVoicesPerFile)),
              MessageIcon::kExclamation);
  return false;
}

}  // namespace tallomere
