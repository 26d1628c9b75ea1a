/*
 * Empties the Desk pools together, and does linear searches and removals on a single pool.
 */
#include "study/desk_state.h"

#include <algorithm>

namespace tallomere {

void DeskState::ClearPools() {
  for (DeskPool& pool : pools) pool.clear();
  wordCount = 0;
}

bool PoolContains(const DeskPool& pool, WordNumber number) {
  return std::find(pool.begin(), pool.end(), number) != pool.end();
}

// Leaves wordCount alone; the caller adjusts it when a word leaves the Desk.
bool RemoveFromPool(DeskPool& pool, WordNumber number) {
  const auto it = std::find(pool.begin(), pool.end(), number);
  if (it == pool.end()) return false;
  pool.erase(it);
  return true;
}

}  // namespace tallomere
