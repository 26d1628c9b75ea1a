#include "dictionary/dictionary_index.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "base/code_page.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/index_engine.h"

namespace tallomere {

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
  std::vector<std::pair<std::string, std::size_t>> keyed;
  keyed.reserve(spellings.size());
  for (std::size_t i = 0; i < spellings.size(); ++i)
    keyed.emplace_back(DictionaryKey(spellings[i]), i);
  // A seek reads a block per level; a step mostly moves inside one: with one
  // key for every sixteen words or more, one walk is cheaper.
  constexpr std::size_t kWalkFrom = 16;
  IndexFile& index = DictionaryIndex();
  if (keyed.size() * kWalkFrom < StoreCount(kMainStore)) {
    for (const auto& [key, i] : keyed) {
      IndexEntry entry(key, 0);
      if (index.SeekKey(entry) == 1) found[i] = WordOfValue(entry.value);
    }
    return found;
  }
  // Keys compare as unsigned bytes, as std::string does.
  std::sort(keyed.begin(), keyed.end());
  IndexEntry entry("", 0);
  bool more = index.SeekNearest(entry) != Nearest::kNone;
  for (std::size_t k = 0; k < keyed.size() && more;) {
    const std::string& key = keyed[k].first;
    while (more && entry.Key() < key) more = index.StepForward(entry) == 1;
    // The first entry with the key is the one FindWord finds.
    const bool equal = more && entry.Key() == key;
    for (; k < keyed.size() && keyed[k].first == key; ++k)
      if (equal) found[keyed[k].second] = WordOfValue(entry.value);
  }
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
  std::unordered_set<WordNumber> kept;
  kept.reserve(numbers.size());
  std::size_t out = 0;
  for (WordNumber n : numbers) {
    if (kept.insert(n).second) numbers[out++] = n;
  }
  numbers.resize(out);
  return 0;
}

}  // namespace tallomere
