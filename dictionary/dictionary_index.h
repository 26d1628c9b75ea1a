#pragma once

// The dictionary's use of the index engine: the key of a word is its spelling
// cut to 99 bytes with A-Z lowered (no other byte changes); the value is the word
// number, with bit 31 set when the spelling begins with an ASCII capital. The
// index allows duplicate keys, so "Polish" and "polish" can both be registered.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_store.h"

namespace tallomere {

inline constexpr std::uint32_t kCapitalFlag = 0x80000000u;

std::string DictionaryKey(std::string_view spelling);
std::uint32_t DictionaryValue(WordNumber number, std::string_view spelling);
inline WordNumber WordOfValue(std::uint32_t value) { return value & ~kCapitalFlag; }

// Adds (add = true) or removes the word's entry; 0, -1 (message shown) or -2
// for a number above 59,999 when adding. Removing an absent entry is no error.
int IndexWord(WordNumber number, std::string_view spelling, bool add);

// The word number of the spelling, or -1. Of several entries with one key the
// most recently added is found.
std::int64_t FindWord(std::string_view spelling);

// FindWord for many spellings at once, in their order (-1 for each not found).
// When they are many against the dictionary's size the index is walked once
// and its keys looked up among theirs, else each is looked up.
std::vector<std::int64_t> FindWords(const std::vector<std::string>& spellings);

// Sorts by spelling ignoring ASCII case; 0, or -1 after "Insufficient memory for
// sorting.".
int SortBySpelling(std::vector<WordNumber>& numbers);

// Keeps the first occurrence of each number, in order.
int RemoveDuplicateNumbers(std::vector<WordNumber>& numbers);

}  // namespace tallomere
