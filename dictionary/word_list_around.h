#pragma once

// The dictionary window's list: the words around a spelling in index order.

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_store.h"

namespace tallomere {

inline constexpr int kWordsListedBefore = 5;
inline constexpr int kWordsListedFrom = 50;

struct ListedWord {
  WordNumber number = kNoWord;
  std::string spelling;  // as read from the word's header
};

struct WordListAround {
  std::vector<ListedWord> words;
  bool found = false;  // the spelling is in the index
  int selected = -1;   // the found word's row, -1 when not found
};

// Up to 5 words before the spelling's key and up to 50 from it (or from the
// next greater key when it is absent). Stepping backward stops early at a word
// number equal to the one taken just before. Of several entries with the key,
// the one found is the most recently added, and it is selected. `number` is
// the value searched with (kNoWord for a spelling alone).
WordListAround ListWordsAround(WordNumber number, std::string_view spelling);

}  // namespace tallomere
