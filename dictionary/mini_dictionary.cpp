#include "dictionary/mini_dictionary.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/settings_store.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/index_engine.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"

namespace tallomere {

namespace {

constexpr std::uint32_t kOffsetMask = 0x7FFFFFFFu;  // bit 31 of a value is ignored
constexpr std::size_t kLetterFormLength = 49;
constexpr std::array<std::string_view, 7> kSuffixes = {"less", "ness", "ing", "ion",
                                                       "ed",   "ly",   "s"};
constexpr std::size_t kEntryReadChunk = 512;

struct MiniDicState {
  IndexFile index;
  BinaryFile data;
  bool open = false;
  CDicVoca entry;
  bool positioned = false;
  IndexEntry position;  // the index entry of the entry last read
};

MiniDicState& State() {
  static MiniDicState state;
  return state;
}

// Reads from the data file at an offset in small chunks.
class DataFileSource final : public ByteSource {
 public:
  DataFileSource(BinaryFile& file, std::int64_t offset) : file_(file), next_(offset) {}
  bool ReadExactly(void* buffer, std::size_t size) override {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
      if (used_ == chunk_.size()) {
        chunk_.resize(std::max(kEntryReadChunk, size));
        if (file_.Seek(next_) != next_) return false;
        const std::int64_t got = file_.Read(chunk_.data(), chunk_.size());
        if (got <= 0) return false;
        chunk_.resize(static_cast<std::size_t>(got));
        next_ += got;
        used_ = 0;
      }
      const std::size_t take = std::min(size, chunk_.size() - used_);
      std::memcpy(out, chunk_.data() + used_, take);
      used_ += take;
      out += take;
      size -= take;
    }
    return true;
  }

 private:
  BinaryFile& file_;
  std::int64_t next_;
  std::string chunk_;
  std::size_t used_ = 0;
};

std::string Lowered(std::string_view text) { return CodePageLowered(text, CurrentCodePage()); }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Reads the entry the index entry points to into the state.
bool ReadEntry(const IndexEntry& at) {
  MiniDicState& s = State();
  s.positioned = true;
  s.position = at;
  const std::uint32_t offset = at.value & kOffsetMask;
  const std::int64_t length = s.data.Length();
  CDicVoca entry;
  if (length < 0 || offset >= length) return false;
  DataFileSource source(s.data, offset);
  if (!entry.Read(source)) return false;
  entry.dataOffset = offset;
  s.entry = std::move(entry);
  return true;
}

// The letters-only form of step 3: from the first ASCII letter of the word's
// first 49 bytes up to the next non-letter. A double-byte character is skipped
// whole: its second byte may look like an ASCII letter.
std::string LetterForm(std::string_view word) {
  word = word.substr(0, kLetterFormLength);
  const bool doubleByte = CurrentCodePage() == CodePage::kCp949;
  std::size_t first = 0;
  while (first < word.size() && !IsLetter(word[first]))
    first += doubleByte && IsLeadByte(static_cast<unsigned char>(word[first])) ? 2 : 1;
  if (first >= word.size()) return {};
  const auto end =
      std::find_if_not(word.begin() + static_cast<std::ptrdiff_t>(first), word.end(), IsLetter);
  return std::string(word.begin() + static_cast<std::ptrdiff_t>(first), end);
}

}  // namespace

std::string MiniDicDataPath(const std::string& indexPath) {
  const std::size_t slash = indexPath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = indexPath.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) return {};
  return indexPath.substr(0, dot) + ".dat";
}

std::string MiniDicIndexPath() {
  std::string path = Settings().ReadText(kMiniDicSection, kMiniDicPathKey, "");
  if (path.empty()) path = Program().programFolder + std::string(kMiniDicDefaultName);
  return path;
}

int OpenMiniDic() {
  CloseMiniDic();
  MiniDicState& s = State();
  std::string indexPath = MiniDicIndexPath();
  // The settings are the user's, not the program folder's: a stored path
  // whose file went away (the program folder moved or reinstalled, another
  // folder's mini dictionary removed) gives way to this folder's own.
  if (!FileExists(indexPath))
    indexPath = Program().programFolder + std::string(kMiniDicDefaultName);
  if (!FileExists(indexPath)) return -1;
  const std::string dataPath = MiniDicDataPath(indexPath);
  if (dataPath.empty()) return -1;
  // The engine ends the program on an index it cannot read; a supplied file
  // whose header or first blocks are not an index's (too short, damaged)
  // keeps the mini dictionary closed instead. The walk stops at the first
  // leaf: the whole index is far too large to be read at every start. It is
  // only looked up in, so a read-only file does.
  const auto firstLeaf = [](std::string_view, std::uint32_t) { return false; };
  if (!s.index.OpenChecked(indexPath, true, firstLeaf, true).empty()) {
    ShowMessage(MessageWith(msg::kCantOpenFile, indexPath), MessageIcon::kExclamation);
    return -1;
  }
  // Read and write, created when missing; a read-only copy is enough to look up.
  if (!s.data.Open(dataPath, BinaryFile::Mode::kOpenOrCreate) &&
      !s.data.Open(dataPath, BinaryFile::Mode::kReadOnly)) {
    s.index.Close();
    ShowMessage(MessageWith(msg::kCantOpenFile, dataPath), MessageIcon::kExclamation);
    return -1;
  }
  s.open = true;
  Settings().WriteText(kMiniDicSection, kMiniDicPathKey, indexPath);
  return 0;
}

void CloseMiniDic() {
  MiniDicState& s = State();
  if (s.index.IsOpen()) s.index.Close();
  if (s.data.IsOpen()) s.data.Close();
  s.open = false;
  s.positioned = false;
  s.entry.Clear();
}

bool IsMiniDicOpen() { return State().open; }

const CDicVoca& MiniDicEntry() { return State().entry; }

bool LookUpMiniDic(std::string_view word) {
  MiniDicState& s = State();
  if (!s.open || word.empty()) return false;
  IndexEntry at(Lowered(word), 0);
  Nearest found = s.index.SeekNearest(at);
  if (found == Nearest::kExact) return ReadEntry(at);

  const std::string letters = Lowered(LetterForm(word));
  if (letters.empty()) return false;
  at = IndexEntry(letters, 0);
  found = s.index.SeekNearest(at);
  if (found == Nearest::kExact) return ReadEntry(at);

  for (const std::string_view suffix : kSuffixes) {
    if (letters.size() > suffix.size() && letters.ends_with(suffix)) {
      at = IndexEntry(std::string_view(letters).substr(0, letters.size() - suffix.size()), 0);
      found = s.index.SeekNearest(at);
      break;
    }
  }
  if (found == Nearest::kNone) return false;  // no headword at or after the form tried
  return ReadEntry(at);
}

int StepMiniDic(int direction) {
  MiniDicState& s = State();
  if (!s.open) return -2;
  IndexEntry at;
  while (true) {
    const int stepped = direction < 0 ? s.index.StepBackward(at) : s.index.StepForward(at);
    if (stepped != 1) break;
    const bool wasPositioned = s.positioned;
    const IndexEntry previous = s.position;
    if (ReadEntry(at)) return 1;
    // An entry that cannot be read is stepped over; the position to go back to
    // stays the last good one.
    s.positioned = wasPositioned;
    s.position = previous;
  }
  if (s.positioned) {
    IndexEntry back = s.position;
    s.index.SeekEntry(back);
  }
  return -2;
}

bool ReloadMiniDicEntry(std::string_view headword) {
  MiniDicState& s = State();
  if (!s.open) return false;
  IndexEntry at(Lowered(headword), 0);
  return s.index.SeekKey(at) == 1 && ReadEntry(at);
}

std::string MiniPartsToText(std::uint32_t partFlags) {
  static constexpr std::pair<std::uint32_t, const char*> kOrder[] = {{kMiniNoun, "n."},
                                                                     {kMiniAdjective, "a."},
                                                                     {kMiniTransitiveVerb, "vt."},
                                                                     {kMiniIntransitiveVerb, "vi."},
                                                                     {kMiniVerb, "v."},
                                                                     {kMiniAdverb, "ad."}};
  std::string text;
  for (const auto& [flag, abbreviation] : kOrder)
    if (partFlags & flag) text += abbreviation;
  return text;
}

unsigned MiniPartsToDictionary(std::uint32_t partFlags) {
  unsigned bits = 0;
  if (partFlags & kMiniNoun) bits |= kNoun;
  if (partFlags & (kMiniTransitiveVerb | kMiniIntransitiveVerb | kMiniVerb)) bits |= kVerb;
  if (partFlags & kMiniAdjective) bits |= kAdjective;
  if (partFlags & kMiniAdverb) bits |= kOtherPart;
  return bits;
}

MiniDicCopy CopyEntryToDictionary(const CDicVoca& entry) {
  MiniDicCopy result;
  if (const std::int64_t found = FindWord(entry.headword); found >= 0) {
    result.number = found;
    return result;
  }
  if (!IsWordStart(entry.headword)) return result;
  if (entry.headword.size() > kMaxSpellingLength) {
    ShowMessage(MessageText(msg::kSpellingNotProper), MessageIcon::kExclamation);
    return result;
  }
  CNorlVoca word;
  word.spelling = entry.headword;
  word.meaning2 = entry.entryText;
  word.partBits = static_cast<std::uint16_t>(MiniPartsToDictionary(entry.partFlags));
  const std::int64_t number = RegisterWord(word);
  if (number < 0 || !FinishDictionaryOperation()) return result;
  result.number = number;
  result.registered = true;
  return result;
}

}  // namespace tallomere
