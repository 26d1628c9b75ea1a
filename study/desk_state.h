#pragma once

// What the profile document holds for the Desk: its entries, the nine Desk
// pools its words are sorted into, the Desk word count and the current word.
// The Desk (wordlists/desk.h) fills it; ApplyStudyAction keeps it current.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/word_store.h"

namespace tallomere {

// Pools 0..6 hold Desk words without master mark by study level; pool 7 the
// check-marked words (also in their level pool); pool 8 the master-marked words
// (in no level pool).
inline constexpr int kDeskPoolCount = 9;
inline constexpr int kCheckPool = 7;
inline constexpr int kMasterPool = 8;
// At most this many distinct words are pooled; the rest take no part in tests.
inline constexpr std::size_t kMaxDeskWords = 20000;

using DeskPool = std::vector<WordNumber>;

struct DeskState {
  // Bookstand item paths relative to the program folder, '\' between the
  // components, in loading order (profile field 6).
  std::vector<std::string> entries;
  std::array<DeskPool, kDeskPoolCount> pools;
  std::uint16_t wordCount = 0;  // pooled words, each counted once
  WordNumber currentWord = kNoWord;
  // Set at start-up and around backup and restore: the Desk screen rebuilds the
  // pools when it is created.
  bool reloadNeeded = true;

  void ClearPools();
  bool HasPooledWords() const { return wordCount > 0; }
};

bool PoolContains(const DeskPool& pool, WordNumber number);
// Removes the first occurrence; false when the number is not there.
bool RemoveFromPool(DeskPool& pool, WordNumber number);

}  // namespace tallomere
