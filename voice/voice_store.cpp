#include "voice/voice_store.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/index_engine.h"
#include "voice/pcm_format.h"
#include "voice/sample_rotation.h"
#include "voice/speech_synthesizer.h"
#include "voice/spoken_word.h"
#include "voice/voice_data_file.h"
#include "voice/wave_device.h"
#include "voice/wave_header.h"
#include "voice/word_voice_notifier.h"

namespace tallomere {

namespace {

constexpr const char* kVoiceTableName = "NorlVoca.pat";
constexpr const char* kVoiceIndexName = "NorlVoca.pix";
constexpr std::size_t kCopyBlockSize = 4096;
constexpr int kMaxPlayInterval = 50;
constexpr std::uint32_t kFreeScanBlockRecords = 1024;

struct StoreState {
  BinaryFile table;
  IndexFile index;
  std::uint32_t count = 0;
  bool open = false;
  int mode = 0;
  int interval = 0;
};

StoreState& State() {
  static StoreState state;
  return state;
}

WordVoiceNotifier& Notifier() {
  static WordVoiceNotifier notifier;
  return notifier;
}

void EncodeRecord(const VoiceRecord& record, std::uint8_t* p) {
  PutLe32(p, record.number);
  PutLe32(p + 4, record.start);
  PutLe32(p + 8, record.end);
}

// The index entry of the word's key; true when found (entry.value is the number).
bool SeekVoiceKey(IndexEntry& entry, std::string_view word) {
  entry = IndexEntry(VoiceKey(word), 0);
  return State().open && State().index.SeekKey(entry) == 1;
}

// Readies the shared device for a word voice: whatever it plays or records
// ends, and a window other than the word voices' own (the voice recorder) is
// told, so that it no longer shows a recording or playback that has ended.
CWaveDevice& TakeVoiceDevice() {
  CWaveDevice& device = VoiceDevice();
  INotifyWindow* owner = device.NotifyWindow();
  device.CloseCompressed();
  device.ClosePlayback();
  device.StopRecording();
  if (owner && owner != &Notifier()) owner->OnDeviceTaken();
  return device;
}

// A word without a voice, spoken by the synthesizer when that is on and played
// like a recorded voice; kSpokenBySynthesizer, or -1 when nothing is heard.
std::int64_t SpeakWordWithoutVoice(std::string_view word, int mode) {
  if (!SpeakingWordsWithoutVoice() || word.empty()) return -1;
  CWaveDevice& device = TakeVoiceDevice();
  const std::optional<std::uint32_t> bytes = WriteSpokenWord(word);
  if (!bytes) return -1;
  const std::uint32_t silence = mode == 1
                                    ? static_cast<std::uint32_t>(State().interval) *
                                          kSilenceSamplesPerTenth * (OldVoiceFormatActive() ? 1 : 2)
                                    : 0;
  if (device.OpenPlayback(SpokenWordPath(), &Notifier())) device.PlayRange(0, *bytes, silence);
  return kSpokenBySynthesizer;
}

// Where a word's supplied voice waits while a user voice replaces it: the
// word's key behind a byte no spelling begins with, so no word finds it.
// Deleting the user voice puts it back. Empty when the key would not fit.
constexpr char kSetAsideMark = '\x01';
std::string SetAsideKey(std::string_view word) {
  const std::string key = VoiceKey(word);
  return key.size() < kIndexMaxKeyLength ? kSetAsideMark + key : std::string();
}

}  // namespace

std::string VoiceFolder() { return Program().programFolder + "pronun/"; }
std::string VoiceTablePath() { return Program().programFolder + kVoiceTableName; }
std::string VoiceIndexPath() { return Program().programFolder + kVoiceIndexName; }

std::string VoiceFilePath(std::uint32_t n) {
  const bool supplied = n < kFirstUserVoice;
  char name[32];
  std::snprintf(name, sizeof name, supplied ? "pronun%02u.vwp" : "pronun%02u.wav",
                n / kVoicesPerFile);
  return (supplied ? VoiceFolder() : Program().programFolder) + name;
}

std::string VoiceKey(std::string_view word) {
  std::string key = AsciiLowered(word, CurrentCodePage());
  if (key.size() > kIndexMaxKeyLength) key.resize(kIndexMaxKeyLength);
  return key;
}

int OpenVoiceStore() {
  StoreState& s = State();
  CloseVoiceStore();
  const std::string tablePath = VoiceTablePath();
  if (!OpenOrCreateWithMessage(s.table, tablePath)) return -1;
  const std::int64_t length = s.table.Length();
  s.count = static_cast<std::uint32_t>(std::max<std::int64_t>(length, 0) / kVoiceRecordSize);
  if (s.count < kFirstUserVoice) {
    // The supplied voices' records always exist; free ones fill the gap.
    std::vector<std::uint8_t> fill((kFirstUserVoice - s.count) * kVoiceRecordSize);
    for (std::uint32_t n = s.count; n < kFirstUserVoice; ++n)
      EncodeRecord(VoiceRecord{n, 0, 0}, fill.data() + (n - s.count) * kVoiceRecordSize);
    if (s.table.Seek(static_cast<std::int64_t>(s.count) * kVoiceRecordSize) < 0 ||
        !s.table.Write(fill.data(), fill.size())) {
      s.table.Close();
      ShowMessage(MessageWith(msg::kCantOpenFile, tablePath), MessageIcon::kExclamation);
      return -1;
    }
    s.count = kFirstUserVoice;
  }
  s.index.OpenOrCreate(VoiceIndexPath(), false);
  s.open = true;
  FinishVoiceRefresh();  // an interrupted refresh; a failure has been shown
  return 0;
}

void CloseVoiceStore() {
  StoreState& s = State();
  if (!s.table.IsOpen()) return;
  s.table.Close();
  s.open = false;
  if (s.index.IsOpen()) s.index.Close();
}

bool IsVoiceStoreOpen() { return State().open; }

bool SyncVoiceTable() { return State().table.Sync(); }

int ReopenVoiceStore() {
  CloseVoiceStore();
  return OpenVoiceStore();
}

std::uint32_t VoiceRecordCount() { return State().count; }
IndexFile& VoiceIndex() { return State().index; }

CWaveDevice& VoiceDevice() {
  static CWaveDevice device;
  return device;
}

std::int64_t FindVoiceNumber(std::string_view word) {
  IndexEntry entry;
  if (!SeekVoiceKey(entry, word)) return -1;
  return entry.value;
}

std::int64_t FindPlayableVoice(std::string_view word) {
  const std::int64_t n = FindVoiceNumber(word);
  if (n < 0) return -1;
  VoiceRecord record{static_cast<std::uint32_t>(n), 0, 0};
  if (ReadVoiceRecord(record) != 0 || record.IsFree() || !FileExists(VoiceFilePath(record.number)))
    return -1;
  return n;
}

std::int64_t PlayWordVoice(std::string_view word, int mode) {
  StoreState& s = State();
  s.mode = mode;
  const std::int64_t n = FindPlayableVoice(word);
  if (n < 0) return SpeakWordWithoutVoice(word, mode);
  VoiceRecord record{static_cast<std::uint32_t>(n), 0, 0};
  if (ReadVoiceRecord(record) != 0) return -1;
  CWaveDevice& device = TakeVoiceDevice();
  const bool supplied = record.number < kFirstUserVoice;
  // Mode 1 leaves Interval tenths of a second of silence after the voice, the
  // gap between repetitions on the Study screen. Compressed voices are 16-bit.
  std::uint32_t silence = 0;
  if (mode == 1) {
    const std::uint32_t bytesPerSample = supplied || !OldVoiceFormatActive() ? 2 : 1;
    silence = static_cast<std::uint32_t>(s.interval) * kSilenceSamplesPerTenth * bytesPerSample;
  }
  const std::string path = VoiceFilePath(record.number);
  if (supplied) {
    if (device.OpenCompressed(path, &Notifier()))
      device.PlayCompressedRange(record.start, record.end, silence);
  } else {
    if (device.OpenPlayback(path, &Notifier())) device.PlayRange(record.start, record.end, silence);
  }
  return n;
}

bool CanHearWord(std::string_view word) {
  if (word.empty()) return false;
  return FindPlayableVoice(word) >= 0 ||
         (SpeakingWordsWithoutVoice() && !SynthesizerVoiceName(Program().languageIndex).empty());
}

void SetVoicePlayInterval(int tenths) {
  State().interval = std::clamp(tenths, 0, kMaxPlayInterval);
}
int VoicePlayMode() { return State().mode; }
void SetVoiceEndedListener(std::function<void()> listener) {
  Notifier().SetVoiceEndedListener(std::move(listener));
}

int ReadVoiceRecord(VoiceRecord& record) {
  StoreState& s = State();
  std::uint8_t bytes[kVoiceRecordSize];
  if (!s.table.IsOpen() ||
      s.table.Seek(static_cast<std::int64_t>(record.number) * kVoiceRecordSize) < 0 ||
      s.table.Read(bytes, sizeof bytes) != static_cast<std::int64_t>(sizeof bytes))
    return -1;
  // The number field is the record's own index; the position is what counts.
  record.start = GetLe32(bytes + 4);
  record.end = GetLe32(bytes + 8);
  return 0;
}

int WriteVoiceRecord(const VoiceRecord& record) {
  StoreState& s = State();
  std::uint8_t bytes[kVoiceRecordSize];
  EncodeRecord(record, bytes);
  if (!s.table.IsOpen() ||
      s.table.Seek(static_cast<std::int64_t>(record.number) * kVoiceRecordSize) < 0 ||
      !s.table.Write(bytes, sizeof bytes))
    return -1;
  // A record written at the end of the table is a new one.
  if (record.number >= s.count) s.count = record.number + 1;
  return 0;
}

std::int64_t FindFreeVoiceNumber() {
  StoreState& s = State();
  // From the last record down, a block of records per read: a batch import
  // asks once per voice, and a table may hold 15,000 user voices.
  std::vector<std::uint8_t> block(kFreeScanBlockRecords * kVoiceRecordSize);
  for (std::uint32_t end = s.count; end > kFirstUserVoice && s.table.IsOpen();) {
    const std::uint32_t first =
        std::max(kFirstUserVoice, end - std::min(end, kFreeScanBlockRecords));
    const std::size_t wanted = std::size_t{end - first} * kVoiceRecordSize;
    if (s.table.Seek(static_cast<std::int64_t>(first) * kVoiceRecordSize) < 0) break;
    const std::int64_t got = s.table.Read(block.data(), wanted);
    if (got < 0) break;
    // A record the file does not hold whole cannot be read, so it is not free.
    for (std::uint32_t n = end; n-- > first;) {
      const std::size_t at = std::size_t{n - first} * kVoiceRecordSize;
      if (at + kVoiceRecordSize <= static_cast<std::size_t>(got) &&
          GetLe32(block.data() + at + 4) == 0 && GetLe32(block.data() + at + 8) == 0)
        return n;
    }
    end = first;
  }
  return s.count < kUserVoiceLimit ? std::int64_t{s.count} : -1;
}

int AppendVoiceData(VoiceRecord& record, BinaryFile& source, std::uint32_t sourceDataOffset,
                    std::uint32_t first, std::uint32_t last, bool sourceStored) {
  // The voice: whole samples from first (an odd first counts from the next
  // byte) to last inclusive. A range without one whole sample is no voice: its
  // record would be a free one at the start of a new file, which the next voice
  // would take while the word still pointed at it.
  const std::uint32_t align = std::max<std::uint32_t>(CurrentVoiceFormat().blockAlign, 1);
  if (first % 2 != 0) ++first;
  std::uint32_t length = last >= first ? last - first + 1 : 0;
  length -= length % align;
  if (length == 0) return -1;

  const std::string path = VoiceFilePath(record.number);
  BinaryFile file;
  if (!file.Open(path, BinaryFile::Mode::kOpenOrCreate)) return -1;
  const std::int64_t fileLength = file.Length();
  if (fileLength >= 0 && fileLength < static_cast<std::int64_t>(kWaveHeaderSize)) {
    // A new WAV voice file, or one cut short in its header by a stop or a
    // full disk while it was made (it holds no voice, and would refuse every
    // voice after): both sizes 0, the old format's fields until the header is
    // rewritten below.
    const WaveHeader fresh(OldVoiceFormat());
    if (file.Seek(0) != 0 || !file.Write(fresh.Bytes().data(), kWaveHeaderSize)) return -1;
  }
  std::array<std::uint8_t, kWaveHeaderSize> headerBytes{};
  if (file.Seek(0) != 0 ||
      file.Read(headerBytes.data(), kWaveHeaderSize) != static_cast<std::int64_t>(kWaveHeaderSize))
    return -1;
  WaveHeader header(headerBytes);
  if (!OldVoiceFormatActive()) header.SetFormat(NormalVoiceFormat());

  // A voice begins on an even offset: a byte that belongs to no voice pads an
  // odd end of the file.
  std::int64_t p = file.Length();
  if (p < static_cast<std::int64_t>(kWaveHeaderSize)) return -1;
  if ((p - static_cast<std::int64_t>(kWaveHeaderSize)) % 2 != 0) {
    const std::uint8_t pad = CurrentVoiceFormat().SilenceByte();
    if (file.Seek(p) < 0 || !file.Write(&pad, 1)) return -1;
    ++p;
  }
  const std::uint32_t start =
      static_cast<std::uint32_t>(p - static_cast<std::int64_t>(kWaveHeaderSize));

  std::vector<std::uint8_t> block(kCopyBlockSize);
  std::uint32_t copied = 0;
  bool writeFailed = false;
  while (copied < length) {
    const std::size_t want = std::min<std::size_t>(kCopyBlockSize, length - copied);
    if (source.Seek(std::int64_t{sourceDataOffset} + first + copied) < 0) break;
    const std::int64_t got = source.Read(block.data(), want);
    if (got <= 0) break;  // the end of the source
    if (!OldVoiceFormatActive() && !sourceStored)
      RotateToStored(block.data(), static_cast<std::size_t>(got));
    if (file.Seek(p + copied) < 0 || !file.Write(block.data(), static_cast<std::size_t>(got))) {
      writeFailed = true;
      break;
    }
    copied += static_cast<std::uint32_t>(got);
  }
  if (copied < align) {  // the source held none of it
    file.Close();
    return -1;
  }
  record.start = start;
  record.end = start + copied - copied % align;
  header.SetDataSize(header.DataSize() + copied);
  if (file.Seek(0) != 0 || !file.Write(header.Bytes().data(), kWaveHeaderSize)) writeFailed = true;
  file.Close();
  return writeFailed ? -1 : 0;
}

bool PointWordAtUserVoice(std::string_view word, std::uint32_t n) {
  StoreState& s = State();
  IndexEntry existing(VoiceKey(word), 0);
  if (s.index.SeekKey(existing) == 1) {
    s.index.RemoveEntry(existing);
    if (const std::string aside = SetAsideKey(word);
        existing.value < kFirstUserVoice && !aside.empty()) {
      // Best effort: without it the supplied voice is unreachable, as it
      // always was once a user voice replaced it.
      IndexEntry kept(aside, existing.value);
      static_cast<void>(s.index.InsertEntry(kept));
    }
  }
  IndexEntry added(VoiceKey(word), n);
  return s.index.InsertEntry(added) == 1;
}

int RegisterVoiceFromWave(std::string_view word, const std::string& path, bool sourceStored) {
  StoreState& s = State();
  if (ReopenVoiceStore() != 0) return -1;
  CWaveDevice check;
  if (check.CheckWaveFile(path) != WaveCheck::kAccepted) {
    ShowMessage(MessagePrintf(msg::kCantImportWaveFile, path.c_str()), MessageIcon::kExclamation);
    return -1;
  }
  const std::uint32_t dataOffset = check.DataOffset();
  const std::uint32_t dataSize = check.DataSize();
  check.CloseFile();
  BinaryFile source;
  if (!source.Open(path, BinaryFile::Mode::kReadOnly)) return -1;

  IndexEntry entry(VoiceKey(word), 0);
  std::int64_t n;
  if (s.index.SeekKey(entry) == 1) {
    // A user voice keeps its number; its old sound stays in its file, unused,
    // until the next voice refresh. A word with a supplied voice gets a user
    // voice, and the supplied one becomes unreachable for it; its index entry
    // is replaced only once the new sound is in place, so that a failure loses
    // nothing.
    n = entry.value;
    if (n < kFirstUserVoice) n = FindFreeVoiceNumber();
  } else {
    n = FindFreeVoiceNumber();
  }

  if (n >= kFirstUserVoice && dataSize > 0) {
    VoiceRecord record{static_cast<std::uint32_t>(n), 0, 0};
    // The record is written before the word points at it: the other way, a
    // record that cannot be written (a full disk) leaves the word on a free
    // number, which the next voice registered takes, and the word plays that.
    if (AppendVoiceData(record, source, dataOffset, 0, dataSize - 1, sourceStored) == 0 &&
        WriteVoiceRecord(record) == 0 && PointWordAtUserVoice(word, record.number)) {
      source.Close();
      ReopenVoiceStore();
      return 0;
    }
  }
  ShowMessage(MessageText(msg::kCantRegisterVoice), MessageIcon::kExclamation);
  source.Close();
  ReopenVoiceStore();
  return -1;
}

int DeleteUserVoice(std::string_view word) {
  StoreState& s = State();
  IndexEntry entry;
  if (!SeekVoiceKey(entry, word) || entry.value < kFirstUserVoice) return -1;
  const std::uint32_t n = entry.value;
  // The word lets go of the number before the number is freed: stopped in
  // between, the record is left unused, never free while the word points at
  // it (the next voice registered would take it and be this word's too).
  s.index.RemoveEntry(entry);
  // A supplied voice that the user voice replaced is the word's voice again.
  if (const std::string aside = SetAsideKey(word); !aside.empty()) {
    IndexEntry kept(aside, 0);
    if (s.index.SeekKey(kept) == 1) {
      IndexEntry restored(VoiceKey(word), kept.value);
      if (s.index.InsertEntry(restored) == 1) s.index.RemoveEntry(kept);
    }
  }
  s.index.Flush();
  SyncPath(VoiceIndexPath());
  WriteVoiceRecord(VoiceRecord{n, 0, 0});
  if (n + 1 == s.count) --s.count;
  // The sound bytes stay in the voice file until the next voice refresh.
  ReopenVoiceStore();
  return 0;
}

}  // namespace tallomere
