#include "dictionary/word_store.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/file_recovery.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/index_engine.h"

namespace tallomere {

namespace {

constexpr const char* kTemporaryBaseName = "temp";
// While the refreshed pair replaces the main pair, this file marks that the
// temporary pair is complete; an open that finds it finishes the replacement.
constexpr const char* kReplaceMarkerName = "temp.commit";
// From the first change of a session until everything is on disk, this file
// lies beside the dictionary's files; an open that finds it rebuilds the index.
constexpr const char* kSessionMarkerExtension = ".open";

// Writes held back during a batch: one run of bytes from a file offset on.
struct PendingWrites {
  std::int64_t start = 0;
  std::string bytes;
  std::int64_t End() const { return start + static_cast<std::int64_t>(bytes.size()); }
};

// A batch writes in runs of this many bytes.
constexpr std::size_t kBatchRunSize = 256 * 1024;
// The header file is read in chunks of this many records when it is walked:
// 60 KiB, which the processor's cache keeps while the chunk is gone through
// (chunks four times larger cost a word add at 59,000 words a millisecond).
constexpr std::uint32_t kChunkRecords = 1024;

// What was last read of a file, kept for the next read. A read that goes on
// where the last one ended, or from inside what is kept, reads ahead a large
// piece; any other read takes only what it asks for.
struct ReadWindow {
  std::int64_t start = 0;
  std::vector<char> bytes;
  std::int64_t lastEnd = -1;
  void Clear() {
    bytes.clear();
    lastEnd = -1;
  }
};

constexpr std::size_t kReadAhead = 64 * 1024;

// Up to size bytes at offset, fewer only at the end of the file; -1 on error.
std::int64_t ReadThrough(BinaryFile& file, ReadWindow& w, std::int64_t offset, void* out,
                         std::size_t size) {
  const std::int64_t end = w.start + static_cast<std::int64_t>(w.bytes.size());
  if (offset < w.start || offset + static_cast<std::int64_t>(size) > end) {
    const bool onward = offset == w.lastEnd || (offset >= w.start && offset <= end);
    const std::size_t want = onward ? std::max(kReadAhead, size) : size;
    w.bytes.resize(want);
    const std::int64_t got = file.Seek(offset) == offset ? file.Read(w.bytes.data(), want) : -1;
    if (got < 0) {
      w.Clear();
      return -1;
    }
    w.bytes.resize(static_cast<std::size_t>(got));
    w.start = offset;
  }
  const std::int64_t available =
      std::min<std::int64_t>(static_cast<std::int64_t>(size),
                             w.start + static_cast<std::int64_t>(w.bytes.size()) - offset);
  if (available > 0)
    std::memcpy(out, w.bytes.data() + (offset - w.start), static_cast<std::size_t>(available));
  w.lastEnd = offset + std::max<std::int64_t>(available, 0);
  return std::max<std::int64_t>(available, 0);
}

struct StoreRow {
  std::uint32_t count = 0;
  std::uint32_t first = 0;
  std::uint32_t last = kNoWord;
  BinaryFile header;
  BinaryFile detail;
  // The files' lengths as they are once the pending writes are written.
  std::int64_t headerLength = 0;
  std::int64_t detailLength = 0;
  PendingWrites pendingHeader;
  PendingWrites pendingDetail;
  // Forgotten at every write to the file.
  ReadWindow headerWindow;
  ReadWindow detailWindow;
};

struct DictionaryState {
  std::array<StoreRow, 3> stores;  // index 0 unused
  IndexFile index;
  WordNumber nextFreeStart = 0;
  bool open = false;
  int batchDepth = 0;
  bool written = false;  // the session marker is on disk
  // The free records of the main store, known once NextFreeNumber first asks.
  bool freeKnown = false;
  std::set<WordNumber> freeRecords;
};

DictionaryState& State() {
  static DictionaryState state;
  return state;
}

bool ValidStore(int store) { return store == kMainStore || store == kTemporaryStore; }

std::string BaseName(int store) {
  return store == kTemporaryStore ? kTemporaryBaseName : LanguageName(Program().languageIndex);
}

bool WriteRun(BinaryFile& file, PendingWrites& run, ReadWindow& window) {
  if (run.bytes.empty()) return true;
  window.Clear();
  const bool ok =
      file.Seek(run.start) == run.start && file.Write(run.bytes.data(), run.bytes.size());
  run.bytes.clear();
  return ok;
}

// Writes a store's held-back detail blocks. When they cannot all be written
// (the disk is full: the appended blocks find no room where headers written
// over still would), none of them stays, and the held-back headers go too:
// they may point at the lost blocks, so each record keeps what its file holds.
bool WriteDetailRun(StoreRow& row) {
  PendingWrites& run = row.pendingDetail;
  const std::int64_t start = run.start;
  if (WriteRun(row.detail, run, row.detailWindow)) return true;
  row.detail.Truncate(start);  // leave no partial block behind
  row.detailLength = start;
  row.pendingHeader.bytes.clear();
  row.headerWindow.Clear();
  const std::int64_t length = row.header.Length();
  row.headerLength = length < 0 ? 0 : length;
  row.count = static_cast<std::uint32_t>(
      std::min<std::int64_t>(row.count, row.headerLength / static_cast<std::int64_t>(kHeaderSize)));
  row.last = row.first + row.count - 1;
  State().freeKnown = false;  // the free records are looked for again
  return false;
}

// Writes a store's held-back bytes, the detail blocks before the headers that
// point at them. On failure failedFile, when given, names the file that could
// not be written.
bool FlushStore(StoreRow& row, std::string* failedFile = nullptr) {
  const BinaryFile* failed = !WriteDetailRun(row) ? &row.detail
                             : !WriteRun(row.header, row.pendingHeader, row.headerWindow)
                                 ? &row.header
                                 : nullptr;
  if (failed && failedFile) *failedFile = failed->Path();
  return !failed;
}

bool OpenStore(int store) {
  StoreRow& row = State().stores[store];
  row.headerWindow.Clear();
  row.detailWindow.Clear();
  if (!OpenOrCreateWithMessage(row.header, HeaderFilePath(store))) return false;
  row.headerLength = row.header.Length();
  std::int64_t records = row.headerLength / HeaderOffset(1);
  if (store == kMainStore && records > kMaxWords) {
    ShowMessage(MessageText(msg::kFatSizeModified), MessageIcon::kInformation);
    row.header.Truncate(HeaderOffset(kMaxWords));
    records = kMaxWords;
    row.headerLength = HeaderOffset(kMaxWords);
  }
  row.count = static_cast<std::uint32_t>(records < 0 ? 0 : records);
  row.first = 0;
  row.last = row.count - 1;  // all bits set for an empty store
  if (!OpenOrCreateWithMessage(row.detail, DetailFilePath(store))) return false;
  row.detailLength = row.detail.Length();
  return true;
}

std::string SessionMarkerPath() { return LanguageFile(kSessionMarkerExtension); }

// Puts the marker on disk before the first change of a session.
bool MarkSession() {
  DictionaryState& state = State();
  if (state.written) return true;
  BinaryFile marker;
  const std::string path = SessionMarkerPath();
  if (!marker.Open(path, BinaryFile::Mode::kCreate) || !marker.Sync()) {
    ShowMessage(MessageWith(msg::kCantCreateFile, path), MessageIcon::kExclamation);
    return false;
  }
  marker.Close();
  SyncPath(LanguageFolder());
  state.written = true;
  return true;
}

// Everything written reaches the disk, then the marker goes.
bool EndSession() {
  DictionaryState& state = State();
  bool ok = true;
  for (int store : {kMainStore, kTemporaryStore}) ok = FlushStore(state.stores[store]) && ok;
  if (state.index.IsOpen()) state.index.Flush();
  if (!state.written) return ok;
  if (!ok) return false;  // the marker stays: the next open rebuilds the index
  for (int store : {kMainStore, kTemporaryStore}) {
    StoreRow& row = state.stores[store];
    if (row.header.IsOpen()) row.header.Sync();
    if (row.detail.IsOpen()) row.detail.Sync();
  }
  if (state.index.IsOpen()) SyncPath(state.index.Path());
  RemoveFile(SessionMarkerPath());
  SyncPath(LanguageFolder());
  state.written = false;
  return true;
}

bool ReplacementPending() { return FileExists(LanguageFolder() + kReplaceMarkerName); }

// Finishes a replacement of the main pair by the refreshed temporary pair that
// an earlier run began: with the marker present the temporary files are complete.
// A rename that fails keeps the marker and the rest of the temporary pair, so
// the main pair is never taken for finished while it mixes old and new files;
// false then, after a message naming the main file that could not be replaced.
bool FinishPendingReplacement() {
  if (!ReplacementPending()) return true;
  for (const auto& [from, to] :
       {std::pair{DetailFilePath(kTemporaryStore), DetailFilePath(kMainStore)},
        std::pair{HeaderFilePath(kTemporaryStore), HeaderFilePath(kMainStore)}}) {
    if (!FileExists(from)) continue;
    if (!RenameFile(from, to)) {
      ShowMessage(MessageWith(msg::kCantOpenFile, to), MessageIcon::kExclamation);
      return false;
    }
  }
  RemoveFile(LanguageFolder() + kReplaceMarkerName);
  return true;
}

}  // namespace

std::uint8_t ScrambleAmount(std::size_t length, std::size_t position) {
  // Any function of length and position with values 0..63 would do; this one
  // mixes both so equal bytes of a text rarely store as equal bytes.
  return static_cast<std::uint8_t>((length * 29 + position * 37 + (position >> 3) + 11) & 63);
}

namespace {

// Adds (sign 1) or subtracts (sign -1) ScrambleAmount at every position, its
// terms kept as running sums.
void ShiftBytes(std::string& text, int sign) {
  std::size_t sum = text.size() * 29 + 11;
  for (std::size_t i = 0; i < text.size(); ++i, sum += 37) {
    const auto amount = static_cast<int>((sum + (i >> 3)) & 63);
    text[i] = static_cast<char>(static_cast<std::uint8_t>(text[i]) + sign * amount);
  }
}

}  // namespace

void Scramble(std::string& text) { ShiftBytes(text, 1); }

void Unscramble(std::string& text) { ShiftBytes(text, -1); }

std::string HeaderFilePath(int store) { return LanguageFilePath(BaseName(store), ".fat"); }
std::string DetailFilePath(int store) { return LanguageFilePath(BaseName(store), ".son"); }
std::string IndexFilePath() { return LanguageFile(".dix"); }

bool IsDictionaryFile(const std::string& path) {
  std::error_code ec;
  for (const std::string& own :
       {HeaderFilePath(kMainStore), DetailFilePath(kMainStore), HeaderFilePath(kTemporaryStore),
        DetailFilePath(kTemporaryStore), IndexFilePath()})
    if (std::filesystem::equivalent(path, own, ec)) return true;
  return false;
}

std::string ReplaceMarkerPath() { return LanguageFolder() + kReplaceMarkerName; }

namespace {

// Reads n header records from record r on into out, the held-back bytes
// included; false when they are not all there.
bool ReadRecords(StoreRow& row, std::uint32_t r, std::uint32_t n, unsigned char* out) {
  const std::int64_t from = HeaderOffset(r);
  const std::int64_t to = HeaderOffset(r + n);
  if (to > row.headerLength) return false;
  const auto size = static_cast<std::size_t>(to - from);
  const std::int64_t got = n == 1 ? ReadThrough(row.header, row.headerWindow, from, out, size)
                           : row.header.Seek(from) == from ? row.header.Read(out, size)
                                                           : -1;
  if (got < 0) return false;
  const PendingWrites& run = row.pendingHeader;
  if (run.bytes.empty()) return got == to - from;
  // The held-back run lies over what the file holds; it covers what the file lacks.
  const std::int64_t begin = std::max(from, run.start);
  const std::int64_t end = std::min(to, run.End());
  if (begin < end)
    std::memcpy(out + (begin - from), run.bytes.data() + (begin - run.start),
                static_cast<std::size_t>(end - begin));
  return from + got >= to || (begin <= from + got && end >= to);
}

// Calls visit(number, record bytes) for every record of the store, reading the
// file in large chunks; false on a read error.
template <typename Visit>
bool WalkRecords(StoreRow& row, Visit&& visit) {
  std::vector<unsigned char> chunk(static_cast<std::size_t>(kChunkRecords) * kHeaderSize);
  for (std::uint32_t r = 0; r < row.count; r += kChunkRecords) {
    const std::uint32_t n = std::min(kChunkRecords, row.count - r);
    if (!ReadRecords(row, r, n, chunk.data())) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
      if (!visit(row.first + r + i, chunk.data() + static_cast<std::size_t>(i) * kHeaderSize))
        return true;
    }
  }
  return true;
}

std::string SpellingOf(const unsigned char* record) {
  const char* text = reinterpret_cast<const char*>(record);
  return std::string(text, ::strnlen(text, kMaxSpellingLength));
}

// The previous index of an interrupted rebuild of earlier versions.
std::string PreviousIndexPath() { return Program().programFolder + "_nrlVoca.dix"; }

// Something (a file, a folder, a link) is at the path.
bool PathTaken(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// What the check of the index at open found.
enum class IndexCheck {
  kSound,
  kPointsPastHeaders,  // an entry points at or past the header count
  kDamaged             // it cannot be read: kept aside, the user told
};

// Opens the index and checks it whole; a damaged one is closed again.
IndexCheck OpenCheckedIndex(IndexFile& index, const std::string& path, std::uint32_t count) {
  bool past = false;
  const std::string problem =
      index.OpenChecked(path, true, [&](std::string_view, std::uint32_t value) {
        past = WordOfValue(value) >= count;
        return !past;
      });
  if (problem.empty()) return past ? IndexCheck::kPointsPastHeaders : IndexCheck::kSound;
  const std::string aside = KeepDamagedFile(path);
  if (aside.empty())
    ShowMessage(MessagePrintf(msg::kIndexDamagedNotKept, path.c_str(), problem.c_str()),
                MessageIcon::kExclamation);
  else
    ShowMessage(MessagePrintf(msg::kIndexDamaged, path.c_str(), problem.c_str(), aside.c_str()),
                MessageIcon::kExclamation);
  return IndexCheck::kDamaged;
}

}  // namespace

int OpenDictionary(bool mainOnly) {
  DictionaryState& state = State();
  if (state.open) CloseDictionary(false);
  state.freeKnown = false;
  state.freeRecords.clear();
  if (!FinishPendingReplacement()) return -1;
  if (!OpenStore(kMainStore)) return -1;
  if (!mainOnly && !OpenStore(kTemporaryStore)) return -1;
  state.open = true;

  StoreRow& main = state.stores[kMainStore];
  const std::string indexPath = IndexFilePath();
  // An index file that cannot be opened for writing (its permissions) is not
  // damaged: the open fails as it does for the header and detail files.
  if (BinaryFile probe;
      FileExists(indexPath) && !probe.Open(indexPath, BinaryFile::Mode::kOpenExisting)) {
    ShowMessage(MessageWith(msg::kCantOpenFile, indexPath), MessageIcon::kExclamation);
    CloseDictionary(false);
    return -1;
  }
  // A session that did not end cleanly, a header cut inside a record, the
  // previous index of an interrupted rebuild, a lost or damaged index, or
  // entries that point past the headers: the index is rebuilt from the headers.
  bool rebuild = FileExists(SessionMarkerPath()) || FileExists(PreviousIndexPath()) ||
                 (main.count > 0 && !FileExists(indexPath));
  if (main.headerLength != HeaderOffset(main.count)) {
    main.headerWindow.Clear();
    if (!MarkSession() || !main.header.Truncate(HeaderOffset(main.count))) {
      ShowMessage(MessageWith(msg::kCantWriteData, main.header.Path()), MessageIcon::kExclamation);
      CloseDictionary(false);
      return -1;
    }
    main.headerLength = HeaderOffset(main.count);
    rebuild = true;
  }
  // A start remembered from a longer header file would refuse every new word.
  state.nextFreeStart = std::min<WordNumber>(state.nextFreeStart, main.count);
  IndexCheck check = IndexCheck::kSound;
  if (PathTaken(indexPath)) {
    check = OpenCheckedIndex(state.index, indexPath, main.count);
  } else {
    state.index.Create(indexPath, true);
  }
  if (check != IndexCheck::kSound) rebuild = true;
  if (rebuild) {
    if (check != IndexCheck::kDamaged)  // a damaged index has been told of
      ShowMessage(MessageText(msg::kIndexRebuiltAtOpen), MessageIcon::kInformation);
    if (!MarkSession()) {
      CloseDictionary(false);
      return -1;
    }
    {
      auto progress = Ui().OpenProgress(caption::kArrangingIndex);
      progress->SetRange(0, static_cast<int>(main.count));
      progress->SetStep(1);
      RebuildIndexFile(progress.get(), false);
    }
    RemoveFile(PreviousIndexPath());
    EndSession();
  }
  return 0;
}

int CloseDictionary(bool removeTemporary) {
  DictionaryState& state = State();
  if (state.open) EndSession();
  for (int store : {kMainStore, kTemporaryStore}) {
    StoreRow& row = state.stores[store];
    row.header.Close();
    row.detail.Close();
    row.count = 0;
    row.last = kNoWord;
    row.headerLength = row.detailLength = 0;
    row.pendingHeader = {};
    row.pendingDetail = {};
    row.headerWindow.Clear();
    row.detailWindow.Clear();
  }
  // A pending replacement still needs its temporary files.
  if (removeTemporary && !Program().programFolder.empty() && !ReplacementPending()) {
    RemoveFile(HeaderFilePath(kTemporaryStore));
    RemoveFile(DetailFilePath(kTemporaryStore));
  }
  if (state.index.IsOpen()) state.index.Close();
  state.open = false;
  state.written = false;
  state.freeKnown = false;
  state.freeRecords.clear();
  return 0;
}

bool IsDictionaryOpen() { return State().open; }

bool FlushDictionary() { return EndSession(); }

bool RebuildIndexFile(IProgressWindow* progress, bool cancellable) {
  DictionaryState& state = State();
  StoreRow& main = state.stores[kMainStore];
  const std::string path = IndexFilePath();
  const std::string temporary = path + ".part";
  if (!FlushStore(main)) return false;
  if (state.index.IsOpen()) state.index.Close();
  bool ok = true;
  {
    IndexFile fresh;
    fresh.Create(temporary, true);
    ok = WalkRecords(main,
                     [&](WordNumber n, const unsigned char* record) {
                       if (progress) {
                         // Polled either way, so that the window is painted;
                         // only a cancellable rebuild stops on its button.
                         if (progress->Poll() && cancellable) {
                           ok = false;
                           return false;
                         }
                         progress->Step();
                       }
                       if (record[0] == 0) return true;
                       const std::string spelling = SpellingOf(record);
                       IndexEntry entry(DictionaryKey(spelling), DictionaryValue(n, spelling));
                       return fresh.InsertEntry(entry) ==
                              1;  // duplicates are allowed: never refused
                     }) &&
         ok;
    fresh.Close();
  }
  ok = ok && SyncPath(temporary) && RenameFile(temporary, path);
  if (ok) {
    SyncPath(LanguageFolder());
  } else {
    RemoveFile(temporary);
  }
  state.index.OpenOrCreate(path, true);
  return ok;
}

int StoreOf(WordNumber number) {
  for (int store : {kMainStore, kTemporaryStore}) {
    const StoreRow& row = State().stores[store];
    if (row.count > 0 && number >= row.first && number <= row.last) return store;
  }
  return 0;
}

std::uint32_t StoreCount(int store) { return ValidStore(store) ? State().stores[store].count : 0; }
std::uint32_t StoreFirst(int store) { return ValidStore(store) ? State().stores[store].first : 0; }
std::uint32_t StoreLast(int store) {
  return ValidStore(store) ? State().stores[store].last : kNoWord;
}

BinaryFile& StoreHeaderFile(int store) {
  StoreRow& row = State().stores[store];
  FlushStore(row);
  row.headerWindow.Clear();
  return row.header;
}

BinaryFile& StoreDetailFile(int store) {
  StoreRow& row = State().stores[store];
  WriteDetailRun(row);
  row.detailWindow.Clear();
  return row.detail;
}

std::int64_t ReadDetailBytes(int store, std::int64_t offset, void* buffer, std::size_t size) {
  StoreRow& row = State().stores[store];
  // Blocks are held back whole: one that starts before the run is on disk.
  if (!row.pendingDetail.bytes.empty() && offset >= row.pendingDetail.start && !WriteDetailRun(row))
    return -1;
  return ReadThrough(row.detail, row.detailWindow, offset, buffer, size);
}

std::int64_t DetailLength(int store) { return State().stores[store].detailLength; }

bool ReadHeaderRecord(int store, std::uint32_t record, unsigned char* image) {
  StoreRow& row = State().stores[store];
  return record < row.count && ReadRecords(row, record, 1, image);
}

bool WriteHeaderRecord(int store, std::uint32_t record, const unsigned char* image,
                       std::string& failedFile) {
  DictionaryState& state = State();
  StoreRow& row = state.stores[store];
  failedFile.clear();
  if (!MarkSession()) return false;  // said already
  failedFile = row.header.Path();
  const std::int64_t offset = HeaderOffset(record);
  PendingWrites& run = row.pendingHeader;
  bool ok = true;
  if (state.batchDepth > 0) {
    if (!run.bytes.empty() && offset >= run.start &&
        offset + static_cast<std::int64_t>(kHeaderSize) <= run.End()) {
      std::memcpy(run.bytes.data() + (offset - run.start), image, kHeaderSize);
    } else {
      if (!run.bytes.empty() && (offset != run.End() || run.bytes.size() >= kBatchRunSize))
        ok = FlushStore(row, &failedFile);
      if (!ok) return false;  // the header may point at a block that was lost
      if (run.bytes.empty()) run.start = offset;
      run.bytes.append(reinterpret_cast<const char*>(image), kHeaderSize);
    }
  } else {
    row.headerWindow.Clear();
    ok = FlushStore(row, &failedFile) && row.header.Seek(offset) == offset &&
         row.header.Write(image, kHeaderSize);
  }
  if (!ok) return false;
  row.headerLength = std::max(row.headerLength, offset + static_cast<std::int64_t>(kHeaderSize));
  if (store == kMainStore && state.freeKnown) {
    for (std::uint32_t gap = row.count; gap < record; ++gap) state.freeRecords.insert(gap);
    if (image[0] == 0) {
      state.freeRecords.insert(record);
    } else {
      state.freeRecords.erase(record);
    }
  }
  if (record >= row.count) {
    row.count = record + 1;
    row.last = row.first + row.count - 1;
  }
  return true;
}

std::int64_t AppendDetailBlock(int store, std::string_view block, std::string& failedFile) {
  DictionaryState& state = State();
  StoreRow& row = state.stores[store];
  failedFile.clear();
  if (!MarkSession()) return -1;  // said already
  failedFile = row.detail.Path();
  const std::int64_t end = row.detailLength;
  if (end > INT32_MAX) return -1;
  PendingWrites& run = row.pendingDetail;
  if (state.batchDepth > 0) {
    if (run.bytes.size() >= kBatchRunSize && !WriteDetailRun(row)) return -1;
    if (run.bytes.empty()) run.start = end;
    run.bytes.append(block);
  } else {
    row.detailWindow.Clear();
    if (row.detail.Seek(end) != end || !row.detail.Write(block.data(), block.size())) {
      row.detail.Truncate(end);  // leave no partial block behind
      return -1;
    }
  }
  row.detailLength = end + static_cast<std::int64_t>(block.size());
  return end;
}

WriteBatch::WriteBatch() { ++State().batchDepth; }

// A batch left without Finish (an operation that already failed) still writes
// what it holds.
WriteBatch::~WriteBatch() { static_cast<void>(Finish()); }

bool WriteBatch::Finish() {
  if (finished_) return ok_;
  finished_ = true;
  DictionaryState& state = State();
  if (--state.batchDepth == 0) {
    for (int store : {kMainStore, kTemporaryStore})
      ok_ = FlushStore(state.stores[store], ok_ ? &failedFile_ : nullptr) && ok_;
  }
  return ok_;
}

std::int64_t NextFreeNumber() {
  DictionaryState& state = State();
  StoreRow& main = state.stores[kMainStore];
  if (main.count == 0) {
    state.nextFreeStart = 0;
    return 0;
  }
  if (!state.freeKnown) {
    state.freeRecords.clear();
    const bool read = WalkRecords(main, [&](WordNumber n, const unsigned char* record) {
      if (record[0] == 0) state.freeRecords.insert(n);
      return true;
    });
    if (!read) return -2;
    state.freeKnown = true;
  }
  const WordNumber start = state.nextFreeStart;
  const auto it = state.freeRecords.lower_bound(start);
  const WordNumber n = it != state.freeRecords.end() && *it <= main.last
                           ? *it
                           : std::max<WordNumber>(start, main.count);
  if (n > main.last + 1) return -2;  // the remembered start lay beyond the records
  if (n >= kMaxWords) {
    ShowMessage(MessageText(msg::kDictionaryFull), MessageIcon::kExclamation);
    return -2;
  }
  state.nextFreeStart = n;
  return n;
}

void SetNextFreeStart(WordNumber number) { State().nextFreeStart = number; }

std::string GetSpelling(WordNumber number) {
  const int store = StoreOf(number);
  if (store == 0) return {};
  StoreRow& row = State().stores[store];
  const std::uint32_t r = number - row.first;
  if (r >= row.count) return {};
  unsigned char record[kHeaderSize];
  if (!ReadRecords(row, r, 1, record)) return std::string(1, '\xFF');
  return SpellingOf(record);
}

bool ReadHeaderRecords(int store, std::uint32_t first, std::uint32_t count,
                       std::vector<unsigned char>& records) {
  StoreRow& row = State().stores[store];
  records.resize(static_cast<std::size_t>(count) * kHeaderSize);
  return count == 0 || ReadRecords(row, first, count, records.data());
}

std::string PartsToText(unsigned bits) {
  std::string text;
  if (bits & kNoun) text += "n.";
  if (bits & kAdjective) text += "a.";
  if (bits & kVerb) text += "v.";
  if (bits & kOtherPart) text += "e.";
  return text;
}

unsigned TextToParts(std::string_view text) {
  const std::string lowered = AsciiLowered(text);
  unsigned bits = 0;
  if (lowered.find("n.") != std::string::npos) bits |= kNoun;
  if (lowered.find("a.") != std::string::npos) bits |= kAdjective;
  if (lowered.find("v.") != std::string::npos) bits |= kVerb;
  if (lowered.find("e.") != std::string::npos) bits |= kOtherPart;
  return bits;
}

IndexFile& DictionaryIndex() { return State().index; }

}  // namespace tallomere
