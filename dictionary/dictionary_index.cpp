#include "dictionary/dictionary_index.h"

#include <algorithm>
#include <new>
#include <unordered_map>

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
  std::unordered_map<std::string, std::int64_t> keys;
  keys.reserve(spellings.size());
  std::vector<std::int64_t*> slots(spellings.size());
  for (std::size_t i = 0; i < spellings.size(); ++i)
    slots[i] = &keys.try_emplace(DictionaryKey(spellings[i]), -1).first->second;
  std::size_t open = keys.size();
  std::string probe;
  index.Walk([&](std::string_view key, std::uint32_t value) {
    probe.assign(key);
    const auto it = keys.find(probe);
    if (it != keys.end() && it->second < 0) {
      it->second = WordOfValue(value);
      --open;
    }
    return open > 0;
  });
  for (std::size_t i = 0; i < spellings.size(); ++i) found[i] = *slots[i];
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
