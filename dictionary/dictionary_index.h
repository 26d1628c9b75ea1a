#pragma once

// The dictionary's use of the index engine: the key of a word is its spelling
// cut to 99 bytes with A-Z lowered (no other byte changes); the value is the word
// number, with bit 31 set when the spelling begins with an ASCII capital. The
// index allows duplicate keys, so "Polish" and "polish" can both be registered.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/code_page.h"
#include "dictionary/index_engine.h"
#include "dictionary/word_store.h"

namespace tallomere {

inline constexpr std::uint32_t kCapitalFlag = 0x80000000u;

std::string DictionaryKey(std::string_view spelling);
// The same key written into buffer (kIndexMaxKeyLength bytes), without an
// allocation.
inline std::string_view DictionaryKey(std::string_view spelling, char* buffer) {
  const std::string_view cut = spelling.substr(0, kIndexMaxKeyLength);
  AsciiLowerCopy(cut, buffer);
  return {buffer, cut.size()};
}
std::uint32_t DictionaryValue(WordNumber number, std::string_view spelling);
inline WordNumber WordOfValue(std::uint32_t value) { return value & ~kCapitalFlag; }

// Adds (add = true) or removes the word's entry; 0, -1 (message shown) or -2
// for a number above 59,999 when adding. Removing an absent entry is no error.
int IndexWord(WordNumber number, std::string_view spelling, bool add);

// The word number of the spelling, or -1. Of several entries with one key the
// most recently added is found.
std::int64_t FindWord(std::string_view spelling);

// FindWord for many spellings at once. Each spelling added gets the place of
// its key; spellings with one key share it, and each key is kept once (in one
// buffer, found through a flat hash table at most half full). Resolve gives the
// word number of every place (-1 when not found): when the spellings are many
// against the dictionary's size the index is walked once and its keys looked
// up among theirs, else each key is looked up.
class WordLookUpBatch {
 public:
  WordLookUpBatch();
  // std::length_error when the keys would pass 4 GiB.
  std::uint32_t Add(std::string_view spelling);
  std::vector<std::int64_t> Resolve() const;

 private:
  static constexpr std::size_t kFirstSize = 1024;
  // A key's record in keys_: its place (4 bytes), its length (1 byte), its
  // bytes; a look-up reads the record and nothing else.
  static constexpr std::size_t kRecordHeader = 5;
  struct Slot {
    std::uint32_t hash = 0;    // the low half of the key's hash
    std::uint32_t record = 0;  // where the key's record starts + 1; 0 for an empty slot
  };
  static std::uint32_t HashOf(std::string_view key);
  std::uint32_t PlaceOf(const Slot& slot) const;
  bool Matches(const Slot& slot, std::uint32_t hash, std::string_view key) const;
  std::int64_t Find(std::string_view key) const;
  // Keeps a key not yet kept, in the empty slot at i.
  std::uint32_t Insert(std::size_t i, std::uint32_t hash, std::string_view key);
  void Grow();

  std::vector<Slot> slots_;
  std::vector<char> keys_;   // the records of the keys, in the order of their places
  std::uint32_t count_ = 0;  // keys kept
  std::size_t mask_;
  std::size_t added_ = 0;  // spellings added, repeated ones included
};

// FindWord for many spellings at once, in their order (-1 for each not found).
std::vector<std::int64_t> FindWords(const std::vector<std::string>& spellings);

// Sorts by spelling ignoring ASCII case; 0, or -1 after "Insufficient memory for
// sorting.".
int SortBySpelling(std::vector<WordNumber>& numbers);

// Keeps the first occurrence of each number, in order.
int RemoveDuplicateNumbers(std::vector<WordNumber>& numbers);

}  // namespace tallomere
