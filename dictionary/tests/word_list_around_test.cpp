/*
 * Checks the window of words listed around a spelling: up to five entries before its place in the
 * index and up to fifty from there on. The fixture registers 82 words in a known order, so numbers
 * and positions can be predicted. The tests ask for places inside the list, at either end and in
 * an empty dictionary.
 */
#include "dictionary/word_list_around.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/tests/dictionary_fixture.h"

namespace tallomere {
namespace {

// Words "w00" ... "w79" (numbers 0..79), then "polish" (80) and "Polish" (81).
class WordListAroundTest : public testing::DictionaryTest {
 protected:
  void SetUp() override {
    testing::DictionaryTest::SetUp();
    // Two digits for each number keep alphabetical order equal to number order: w05 is word 5 and
    // comes before w10.
    for (int i = 0; i < 80; ++i)
      Register(std::string("w") + char('0' + i / 10) + char('0' + i % 10));
    Register("polish");
    Register("Polish");
  }
  static void Register(const std::string& spelling) {
    CNorlVoca word;
    word.spelling = spelling;
    ASSERT_GE(RegisterWord(word), 0);
  }
  static std::vector<std::string> Spellings(const WordListAround& list) {
    std::vector<std::string> out;
    for (const ListedWord& w : list.words) out.push_back(w.spelling);
    return out;
  }
};

TEST_F(WordListAroundTest, AnUnregisteredSpellingListsFiveBeforeAndFiftyFromTheNextKey) {
  const WordListAround list = ListWordsAround(kNoWord, "w105");  // between w10 and w11
  EXPECT_FALSE(list.found);
  EXPECT_EQ(list.selected, -1);
  // The window is w06 to w10 plus w11 to w60, so 5 + 50 = 55 entries.
  ASSERT_EQ(list.words.size(), 55u);
  EXPECT_EQ(list.words[0].spelling, "w06");
  EXPECT_EQ(list.words[4].spelling, "w10");
  EXPECT_EQ(list.words[5].spelling, "w11");
  EXPECT_EQ(list.words[5].number, 11u);
  EXPECT_EQ(list.words[54].spelling, "w60");
}

TEST_F(WordListAroundTest, TheFirstWordHasNoneBefore) {
  const WordListAround list = ListWordsAround(kNoWord, "Polish");
  ASSERT_TRUE(list.found);
  EXPECT_EQ(list.selected, 0);
  EXPECT_EQ(list.words.size(), 50u);
}

TEST_F(WordListAroundTest, OfCaseTwinsTheOneRegisteredLastIsSelected) {
  const WordListAround list = ListWordsAround(kNoWord, "polish");
  ASSERT_TRUE(list.found);
  // Position 0 is Polish although polish was asked for: of the twins, the later number comes first
  // in the list.
  ASSERT_EQ(list.selected, 0);
  EXPECT_EQ(list.words[0].number, 81u);
  EXPECT_EQ(list.words[1].number, 80u);
  EXPECT_EQ(list.words[2].spelling, "w00");
}

TEST_F(WordListAroundTest, ASpellingBeyondTheLastKeyListsTheLastFive) {
  const WordListAround list = ListWordsAround(kNoWord, "zzz");
  EXPECT_FALSE(list.found);
  EXPECT_EQ(Spellings(list), (std::vector<std::string>{"w75", "w76", "w77", "w78", "w79"}));
}

TEST_F(WordListAroundTest, AnEmptyDictionaryListsNothing) {
  // The files are closed before removal. The headers go along with the index, because an index can
  // be rebuilt from them at open.
  CloseDictionary(true);
  std::filesystem::remove(IndexFilePath());
  std::filesystem::remove(HeaderFilePath(kMainStore));
  ASSERT_EQ(OpenDictionary(true), 0);
  const WordListAround list = ListWordsAround(kNoWord, "apple");
  EXPECT_TRUE(list.words.empty());
  EXPECT_FALSE(list.found);
}

}  // namespace
}  // namespace tallomere
