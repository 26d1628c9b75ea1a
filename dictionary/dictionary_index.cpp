#include "dictionary/dictionary_index.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "base/code_page.h"
#include "base/coding.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/index_engine.h"

namespace tallomere {

std::string DictionaryKey(std::string_view spelling) {
  char buffer[kIndexMaxKeyLength];
  return std::string(DictionaryKey(spelling, buffer));
}

std::uint32_t DictionaryValue(WordNumber number, std::string_view spelling) {
  const bool capital = !spelling.empty() && spelling[0] >= 'A' && spelling[0] <= 'Z';
  return number | (capital ? kCapitalFlag : 0u);
}

int IndexWord(WordNumber number, std::string_view spelling, bool add) {
  IndexEntry entry(DictionaryKey(spelling), DictionaryValue(number, spelling));
  IndexFile& index = DictionaryIndex();
  if (add) {
    if (number >= kMaxWords) return -2;
    if (index.InsertEntry(entry) != 1) {
      ShowMessage(MessageText(msg::kFailedToRegister), MessageIcon::kExclamation);
      return -1;
    }
    return 0;
  }
  if (index.SeekEntry(entry) == 1 && index.RemoveEntry(entry) != 1) {
    ShowMessage(MessageText(msg::kFailedToDelete), MessageIcon::kExclamation);
    return -1;
  }
  return 0;
}

std::int64_t FindWord(std::string_view spelling) {
  IndexEntry entry(DictionaryKey(spelling), 0);
  if (DictionaryIndex().SeekKey(entry) != 1) return -1;
  return WordOfValue(entry.value);
}

WordLookUpBatch::WordLookUpBatch() : slots_(kFirstSize), mask_(kFirstSize - 1) {}

namespace {

template <typename Word>
std::uint64_t LoadAt(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Whether the n bytes at a and b are equal, compared as the hash reads them.
inline bool SameKeyBytes(const char* a, const char* b, std::size_t n) {
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8)
      if (LoadAt<std::uint64_t>(a + i) != LoadAt<std::uint64_t>(b + i)) return false;
    return LoadAt<std::uint64_t>(a + n - 8) == LoadAt<std::uint64_t>(b + n - 8);
  }
  if (n >= 4)
    return LoadAt<std::uint32_t>(a) == LoadAt<std::uint32_t>(b) &&
           LoadAt<std::uint32_t>(a + n - 4) == LoadAt<std::uint32_t>(b + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

std::uint32_t WordLookUpBatch::Add(std::string_view spelling) {
  ++added_;
  char buffer[kIndexMaxKeyLength];
  const std::string_view key = DictionaryKey(spelling, buffer);
  const std::uint32_t hash = HashOf(key);
  std::size_t i = hash & mask_;
  for (; slots_[i].record != 0; i = (i + 1) & mask_)
    if (Matches(slots_[i], hash, key)) return PlaceOf(slots_[i]);
  return Insert(i, hash, key);
}

// Out of line: most spellings added repeat a key kept already.
[[gnu::noinline]] std::uint32_t WordLookUpBatch::Insert(std::size_t i, std::uint32_t hash,
                                                        std::string_view key) {
  if (keys_.size() + kRecordHeader + key.size() >= std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("too many keys for one look-up batch");
  const std::uint32_t place = count_++;
  slots_[i] = Slot{hash, static_cast<std::uint32_t>(keys_.size() + 1)};
  char header[kRecordHeader];
  PutLe32(header, place);
  header[4] = static_cast<char>(key.size());
  keys_.insert(keys_.end(), header, header + kRecordHeader);
  keys_.insert(keys_.end(), key.begin(), key.end());
  if (std::size_t{count_} * 2 > slots_.size()) Grow();
  return place;
}

inline std::int64_t WordLookUpBatch::Find(std::string_view key) const {
  const std::uint32_t hash = HashOf(key);
  for (std::size_t i = hash & mask_; slots_[i].record != 0; i = (i + 1) & mask_)
    if (Matches(slots_[i], hash, key)) return PlaceOf(slots_[i]);
  return -1;
}

// Keys are short: they are read eight bytes at a time (the last word may
// overlap the one before; the length tells such keys apart), each mixed in by
// a multiplication, and the sum is scrambled so that its low bits depend on
// every byte.
inline std::uint32_t WordLookUpBatch::HashOf(std::string_view key) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  const char* p = key.data();
  const std::size_t n = key.size();
  std::uint64_t h = n;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8)
      h = (h ^ LoadAt<std::uint64_t>(p + i)) * kMultiplier;
    if (n % 8 != 0) h = (h ^ LoadAt<std::uint64_t>(p + n - 8)) * kMultiplier;
  } else if (n >= 4) {
    h = (h ^ (LoadAt<std::uint32_t>(p) << 32 | LoadAt<std::uint32_t>(p + n - 4))) * kMultiplier;
  } else if (n > 0) {
    const auto byte = [&](std::size_t i) {
      return std::uint64_t{static_cast<unsigned char>(p[i])};
    };
    h = (h ^ (byte(0) << 16 | byte(n / 2) << 8 | byte(n - 1))) * kMultiplier;
  }
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

inline std::uint32_t WordLookUpBatch::PlaceOf(const Slot& slot) const {
  return GetLe32(keys_.data() + slot.record - 1);
}

inline bool WordLookUpBatch::Matches(const Slot& slot, std::uint32_t hash,
                                     std::string_view key) const {
  if (slot.hash != hash) return false;
  const char* record = keys_.data() + slot.record - 1;
  return static_cast<unsigned char>(record[4]) == key.size() &&
         SameKeyBytes(record + kRecordHeader, key.data(), key.size());
}

void WordLookUpBatch::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.record == 0) continue;
    std::size_t i = slot.hash & mask_;
    while (slots_[i].record != 0) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
}

std::vector<std::int64_t> WordLookUpBatch::Resolve() const {
  std::vector<std::int64_t> numbers(count_, -1);
  // A seek reads a block per level; a step mostly moves inside one: with one
  // spelling for every sixteen words or more, one walk is cheaper.
  constexpr std::size_t kWalkFrom = 16;
  if (added_ * kWalkFrom < StoreCount(kMainStore)) {
    // The records lie in the order of their places.
    std::size_t k = 0;
    for (std::size_t at = 0; at < keys_.size(); ++k) {
      const std::size_t n = static_cast<unsigned char>(keys_[at + 4]);
      numbers[k] = FindWord(std::string_view(keys_.data() + at + kRecordHeader, n));
      at += kRecordHeader + n;
    }
    return numbers;
  }
  // The walk gives each key the first entry with it, the one FindWord finds,
  // and stops when every key has one.
  std::size_t open = count_;
  DictionaryIndex().Walk([&](std::string_view key, std::uint32_t value) {
    const std::int64_t k = Find(key);
    if (k >= 0 && numbers[static_cast<std::size_t>(k)] < 0) {
      numbers[static_cast<std::size_t>(k)] = WordOfValue(value);
      --open;
    }
    return open > 0;
  });
  return numbers;
}

std::vector<std::int64_t> FindWords(const std::vector<std::string>& spellings) {
  WordLookUpBatch batch;
  std::vector<std::int64_t> found(spellings.size());
  for (std::size_t i = 0; i < spellings.size(); ++i) found[i] = batch.Add(spellings[i]);
  const std::vector<std::int64_t> numbers = batch.Resolve();
  for (std::int64_t& place : found) place = numbers[static_cast<std::size_t>(place)];
  return found;
}

int SortBySpelling(std::vector<WordNumber>& numbers) {
  WaitCursor wait;
  // Each spelling is read and lowered once, not at every comparison; the
  // lowered spellings compare byte by byte.
  const CodePage codePage = CurrentCodePage();
  std::vector<std::pair<std::string, WordNumber>> keyed;
  try {
    keyed.reserve(numbers.size());
    for (WordNumber n : numbers) keyed.emplace_back(AsciiLowered(GetSpelling(n), codePage), n);
  } catch (const std::bad_alloc&) {
    ShowMessage(MessageText(msg::kNoMemoryForSorting), MessageIcon::kExclamation);
    return -1;
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) numbers[i] = keyed[i].second;
  return 0;
}

int RemoveDuplicateNumbers(std::vector<WordNumber>& numbers) {
  WaitCursor wait;
  std::vector<std::uint8_t> kept(kMaxWords);  // a byte per word number
  std::size_t out = 0;
  for (const WordNumber n : numbers) {
    if (n >= kept.size()) kept.resize(std::size_t{n} + 1);
    if (kept[n]) continue;
    kept[n] = 1;
    numbers[out++] = n;
  }
  numbers.resize(out);
  return 0;
}

}  // namespace tallomere
