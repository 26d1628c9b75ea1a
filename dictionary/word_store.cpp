#include "dictionary/word_store.h"

#include <array>

#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/index_engine.h"

namespace tallomere {

namespace {

constexpr const char* kTemporaryBaseName = "temp";
// While the refreshed pair replaces the main pair, this file marks that the
// temporary pair is complete; an open that finds it finishes the replacement.
constexpr const char* kReplaceMarkerName = "temp.commit";

struct StoreRow {
  std::uint32_t count = 0;
  std::uint32_t first = 0;
  std::uint32_t last = kNoWord;
  BinaryFile header;
  BinaryFile detail;
};

struct DictionaryState {
  std::array<StoreRow, 3> stores;  // index 0 unused
  IndexFile index;
  WordNumber nextFreeStart = 0;
  bool open = false;
};

DictionaryState& State() {
  static DictionaryState state;
  return state;
}

bool ValidStore(int store) { return store == kMainStore || store == kTemporaryStore; }

std::string BaseName(int store) {
  return store == kTemporaryStore ? kTemporaryBaseName : LanguageName(Program().languageIndex);
}

bool OpenStore(int store) {
  StoreRow& row = State().stores[store];
  if (!OpenOrCreateWithMessage(row.header, HeaderFilePath(store))) return false;
  std::int64_t records = row.header.Length() / HeaderOffset(1);
  if (store == kMainStore && records > kMaxWords) {
    ShowMessage(MessageText(msg::kFatSizeModified), MessageIcon::kInformation);
    row.header.Truncate(HeaderOffset(kMaxWords));
    records = kMaxWords;
  }
  row.count = static_cast<std::uint32_t>(records < 0 ? 0 : records);
  row.first = 0;
  row.last = row.count - 1;  // all bits set for an empty store
  return OpenOrCreateWithMessage(row.detail, DetailFilePath(store));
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

void Scramble(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] =
        static_cast<char>(static_cast<std::uint8_t>(text[i]) + ScrambleAmount(text.size(), i));
}

void Unscramble(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] =
        static_cast<char>(static_cast<std::uint8_t>(text[i]) - ScrambleAmount(text.size(), i));
}

std::string HeaderFilePath(int store) { return LanguageFilePath(BaseName(store), ".fat"); }
std::string DetailFilePath(int store) { return LanguageFilePath(BaseName(store), ".son"); }
std::string IndexFilePath() { return LanguageFile(".dix"); }

std::string ReplaceMarkerPath() { return LanguageFolder() + kReplaceMarkerName; }

int OpenDictionary(bool mainOnly) {
  DictionaryState& state = State();
  if (state.open) CloseDictionary(false);
  if (!FinishPendingReplacement()) return -1;
  if (!OpenStore(kMainStore)) return -1;
  if (!mainOnly && !OpenStore(kTemporaryStore)) return -1;
  state.index.OpenOrCreate(IndexFilePath(), true);
  state.open = true;
  return 0;
}

int CloseDictionary(bool removeTemporary) {
  DictionaryState& state = State();
  for (int store : {kMainStore, kTemporaryStore}) {
    StoreRow& row = state.stores[store];
    row.header.Close();
    row.detail.Close();
    row.count = 0;
    row.last = kNoWord;
  }
  // A pending replacement still needs its temporary files.
  if (removeTemporary && !Program().programFolder.empty() && !ReplacementPending()) {
    RemoveFile(HeaderFilePath(kTemporaryStore));
    RemoveFile(DetailFilePath(kTemporaryStore));
  }
  if (state.index.IsOpen()) state.index.Close();
  state.open = false;
  return 0;
}

bool IsDictionaryOpen() { return State().open; }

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

BinaryFile& StoreHeaderFile(int store) { return State().stores[store].header; }
BinaryFile& StoreDetailFile(int store) { return State().stores[store].detail; }

void NoteHeaderWritten(int store, std::uint32_t record) {
  StoreRow& row = State().stores[store];
  if (record >= row.count) {
    row.count = record + 1;
    row.last = row.first + row.count - 1;
  }
}

std::int64_t NextFreeNumber() {
  DictionaryState& state = State();
  StoreRow& main = state.stores[kMainStore];
  if (main.count == 0) {
    state.nextFreeStart = 0;
    return 0;
  }
  const std::int64_t length = main.header.Length();
  WordNumber n = state.nextFreeStart;
  while (n <= main.last && HeaderOffset(n) < length) {
    unsigned char first = 0;
    if (main.header.Seek(HeaderOffset(n)) < 0 || main.header.Read(&first, 1) != 1) return -2;
    if (first == 0) break;
    ++n;
  }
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
  const std::int64_t offset = HeaderOffset(r);
  if (r >= row.count || offset >= row.header.Length()) return {};
  if (row.header.Seek(offset) != offset) return {};
  char buffer[kSpellingField];
  if (row.header.Read(buffer, kSpellingField) != static_cast<std::int64_t>(kSpellingField))
    return std::string(1, '\xFF');
  buffer[kSpellingField - 1] = '\0';
  return std::string(buffer);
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
