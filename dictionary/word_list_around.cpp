/*
 * Gathers the words on both sides of a key in two passes over the shared dictionary index: one
 * steps backward from the key, the other seeks it again and steps forward. Spellings come from the
 * word store by number, not from the index keys.
 */
#include "dictionary/word_list_around.h"

#include "dictionary/dictionary_index.h"
#include "dictionary/index_engine.h"

namespace tallomere {

namespace {

// Positions the index on the key, or on the next greater entry; true when
// found. `atEnd` tells that no entry is greater.
bool SeekList(IndexEntry& entry, std::string_view key, std::uint32_t value, bool& atEnd) {
  entry = IndexEntry(key, value);
  atEnd = false;
  if (DictionaryIndex().SeekKey(entry) == 1) return true;
  atEnd = DictionaryIndex().SeekNearest(entry) == Nearest::kNone;
  return false;
}

ListedWord Listed(const IndexEntry& entry) {
  const WordNumber n = WordOfValue(entry.value);
  return {n, GetSpelling(n)};
}

}  // namespace

WordListAround ListWordsAround(WordNumber number, std::string_view spelling) {
  WordListAround list;
  const std::string key = DictionaryKey(spelling);
  const std::uint32_t value = number == kNoWord ? 0 : number;
  IndexEntry entry;
  bool atEnd = false;
  list.found = SeekList(entry, key, value, atEnd);

  std::vector<ListedWord> before;
  // Starts as the sought entry's own word, so a preceding entry with the same number ends the walk
  // with nothing listed.
  WordNumber previous = atEnd ? kNoWord : WordOfValue(entry.value);
  while (static_cast<int>(before.size()) < kWordsListedBefore &&
         DictionaryIndex().StepBackward(entry) == 1) {
    const WordNumber n = WordOfValue(entry.value);
    if (n == previous) break;
    before.push_back(Listed(entry));
    previous = n;
  }
  // Collected nearest first, so reversed into index order.
  list.words.assign(before.rbegin(), before.rend());

  // The backward steps changed entry, so the key is sought afresh; with nothing at or after it,
  // only the words before are returned.
  if (SeekList(entry, key, value, atEnd) || !atEnd) {
    // With 3 words before it, the found word is row 3.
    list.selected = list.found ? static_cast<int>(list.words.size()) : -1;
    int taken = 0;
    do {
      list.words.push_back(Listed(entry));
    } while (++taken < kWordsListedFrom && DictionaryIndex().StepForward(entry) == 1);
  }
  return list;
}

}  // namespace tallomere
