#pragma once

// Distinct random lower-case spellings of 4 to 12 letters for the benchmarks'
// dictionaries; the same list for the same seed.

#include <cstddef>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace tallomere::bench {

inline std::vector<std::string> RandomSpellings(std::size_t count, unsigned seed = 42) {
  std::mt19937 random(seed);
  std::unordered_set<std::string> seen;
  std::vector<std::string> spellings;
  spellings.reserve(count);
  while (spellings.size() < count) {
    std::string s(4 + random() % 9, 'a');
    for (char& c : s) c = static_cast<char>('a' + random() % 26);
    if (seen.insert(s).second) spellings.push_back(std::move(s));
  }
  return spellings;
}

}  // namespace tallomere::bench
