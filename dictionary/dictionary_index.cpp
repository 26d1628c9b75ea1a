#include "dictionary/dictionary_index.h"

#include <algorithm>
#include <functional>
#include <new>
#include <string_view>
#include <vector>

#include "base/code_page.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/index_engine.h"

namespace tallomere {

namespace {

// The distinct keys of a batch of look-ups, found by hash in one flat table
// (open addressing, at most half full): a probe mostly reads one slot, and
// reads the key itself only when the hashes agree.
class KeyTable {
 public:
  explicit KeyTable(std::size_t most) {
    std::size_t size = 16;
    while (size < most * 2) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    keys_.reserve(most);
  }

  // The key's position, given when it is new.
  std::uint32_t Add(std::string key) {
    const std::size_t hash = std::hash<std::string_view>{}(key);
    std::size_t i = hash & mask_;
    for (; slots_[i].position != 0; i = (i + 1) & mask_)
      if (Matches(slots_[i], hash, key)) return slots_[i].position - 1;
    keys_.push_back(std::move(key));
    slots_[i] = Slot{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(keys_.size())};
    return slots_[i].position - 1;
  }

  // The key's position, or -1 when it is not in the table.
  std::int64_t Find(std::string_view key) const {
    const std::size_t hash = std::hash<std::string_view>{}(key);
    for (std::size_t i = hash & mask_; slots_[i].position != 0; i = (i + 1) & mask_)
      if (Matches(slots_[i], hash, key)) return slots_[i].position - 1;
    return -1;
  }

  std::size_t Size() const { return keys_.size(); }

 private:
  struct Slot {
    std::uint32_t hash = 0;      // the low half of the key's hash
    std::uint32_t position = 0;  // the key's position + 1; 0 for an empty slot
  };

  bool Matches(const Slot& slot, std::size_t hash, std::string_view key) const {
    return slot.hash == static_cast<std::uint32_t>(hash) && keys_[slot.position - 1] == key;
  }

  std::vector<Slot> slots_;
  std::vector<std::string> keys_;
  std::size_t mask_ = 0;
};

}  // namespace

std::string DictionaryKey(std::string_view spelling) {
  return AsciiLowered(spelling.substr(0, kIndexMaxKeyLength));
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

std::vector<std::int64_t> FindWords(const std::vector<std::string>& spellings) {
  std::vector<std::int64_t> found(spellings.size(), -1);
  // A seek reads a block per level; a step mostly moves inside one: with one
  // line for every sixteen words or more, one walk is cheaper.
  constexpr std::size_t kWalkFrom = 16;
  IndexFile& index = DictionaryIndex();
  if (spellings.size() * kWalkFrom < StoreCount(kMainStore)) {
    for (std::size_t i = 0; i < spellings.size(); ++i) found[i] = FindWord(spellings[i]);
    return found;
  }
  // Each distinct key once; the walk gives it the first entry with it, the
  // one FindWord finds, and stops when every key has one.
  KeyTable keys(spellings.size());
  std::vector<std::uint32_t> positions(spellings.size());
  for (std::size_t i = 0; i < spellings.size(); ++i)
    positions[i] = keys.Add(DictionaryKey(spellings[i]));
  std::vector<std::int64_t> numbers(keys.Size(), -1);
  std::size_t open = keys.Size();
  index.Walk([&](std::string_view key, std::uint32_t value) {
    const std::int64_t k = keys.Find(key);
    if (k >= 0 && numbers[static_cast<std::size_t>(k)] < 0) {
      numbers[static_cast<std::size_t>(k)] = WordOfValue(value);
      --open;
    }
    return open > 0;
  });
  for (std::size_t i = 0; i < spellings.size(); ++i) found[i] = numbers[positions[i]];
  return found;
}

int SortBySpelling(std::vector<WordNumber>& numbers) {
  WaitCursor wait;
  // Each spelling is read once from the header file, not at every comparison.
  std::vector<std::pair<std::string, WordNumber>> keyed;
  try {
    keyed.reserve(numbers.size());
    for (WordNumber n : numbers) keyed.emplace_back(GetSpelling(n), n);
  } catch (const std::bad_alloc&) {
    ShowMessage(MessageText(msg::kNoMemoryForSorting), MessageIcon::kExclamation);
    return -1;
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return CompareIgnoringAsciiCase(a.first, b.first) < 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) numbers[i] = keyed[i].second;
  return 0;
}

int RemoveDuplicateNumbers(std::vector<WordNumber>& numbers) {
  WaitCursor wait;
  std::vector<bool> kept;
  std::size_t out = 0;
  for (WordNumber n : numbers) {
    if (n >= kept.size()) kept.resize(std::max<std::size_t>(n + 1, kMaxWords));
    if (kept[n]) continue;
    kept[n] = true;
    numbers[out++] = n;
  }
  numbers.resize(out);
  return 0;
}

}  // namespace tallomere
