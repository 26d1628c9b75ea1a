#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/language.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/tests/dictionary_fixture.h"

namespace tallomere {
namespace {

class FindWordsTest : public testing::DictionaryTest {};

std::string RandomSpelling(std::mt19937& rng, unsigned longest) {
  static const std::string kLetters = "abcdeABCDE";
  std::string s(1 + rng() % longest, 'a');
  for (char& c : s) c = kLetters[rng() % kLetters.size()];
  return s;
}

// Random dictionaries with case twins, random Desks of known spellings in any
// case, unknown ones and repeats: the one walk finds exactly what a look-up
// per line finds, on both sides of the point where it starts to walk, with
// spellings shorter and longer than the eight bytes keys are read by.
TEST_F(FindWordsTest, FindsWhatALookUpPerLineFinds) {
  struct Case {
    int words;
    int lines;
    unsigned longest;
    unsigned seed;
  };
  const Case cases[] = {{400, 10, 4, 1}, {400, 30, 4, 2},     {400, 2000, 4, 3}, {1500, 3000, 4, 4},
                        {0, 20, 4, 5},   {1500, 3000, 20, 6}, {3000, 100, 20, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    CloseDictionary(true);
    std::filesystem::remove_all(LanguageFolder());
    std::filesystem::create_directories(LanguageFolder());
    ASSERT_EQ(OpenDictionary(true), 0);
    std::mt19937 rng(c.seed);
    std::vector<std::string> registered;
    for (int i = 0; i < c.words; ++i) {
      CNorlVoca word;
      word.spelling = RandomSpelling(rng, c.longest);
      if (RegisterWord(word) >= 0) registered.push_back(word.spelling);
    }
    std::vector<std::string> lines;
    for (int i = 0; i < c.lines; ++i) {
      std::string line = registered.empty() || rng() % 4 == 0
                             ? RandomSpelling(rng, c.longest) + "z"
                             : registered[rng() % registered.size()];
      if (rng() % 3 == 0)
        for (char& ch : line) ch = static_cast<char>(ch ^ 0x20);  // the other case
      lines.push_back(line);
    }
    std::vector<std::int64_t> perLine;
    for (const std::string& line : lines) perLine.push_back(FindWord(line));
    EXPECT_EQ(FindWords(lines), perLine);
  }
}

}  // namespace
}  // namespace tallomere
