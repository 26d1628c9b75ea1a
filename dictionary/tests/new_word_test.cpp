/*
 * Drives AddNewWord through its accepting and refusing paths and checks three results together:
 * the returned value, the message shown to the user and what the dictionary holds afterwards. A
 * table supplies one spelling per case, and the fixture's user interface object collects the
 * texts. A second suite fills the whole dictionary first, so that the refusal comes from lack of
 * room and not from the spelling.
 */
#include "dictionary/new_word.h"

#include <gtest/gtest.h>

#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/tests/dictionary_fixture.h"

namespace tallomere {
namespace {

struct NewWordCase {
  const char* name;
  std::string spelling;
  NewWordResult result;
  int message;         // 0 for none
  std::string stored;  // the spelling found afterwards, when registered
};

class AddNewWordTest : public testing::DictionaryTest,
                       public ::testing::WithParamInterface<NewWordCase> {};

// The dictionary holds "polish" (word 0) before each case.
TEST_P(AddNewWordTest, RefusesOrRegisters) {
  // With word 0 taken, a newly added word must get number 1, and both duplicate cases have
  // something to collide with.
  CNorlVoca existing;
  existing.spelling = "polish";
  ASSERT_EQ(AddNewWord(existing), NewWordResult::kRegistered);
  ui_.ClearTexts();

  const NewWordCase& c = GetParam();
  CNorlVoca word;
  word.spelling = c.spelling;
  word.meaning = "m";
  EXPECT_EQ(AddNewWord(word), c.result);
  if (c.message == 0) {
    EXPECT_TRUE(ui_.Texts().empty());
  } else {
    ASSERT_EQ(ui_.Texts().size(), 1u);
    EXPECT_EQ(ui_.LastText(), MessageText(c.message));
  }
  if (c.result == NewWordResult::kRegistered) {
    // AddNewWord writes the number it chose back into the caller's object.
    EXPECT_EQ(word.number, 1u);
    EXPECT_EQ(GetSpelling(1), c.stored);
    EXPECT_EQ(FindWord(c.stored), 1);
  } else {
    EXPECT_EQ(GetSpelling(1), "");  // nothing written
  }
  EXPECT_TRUE(CheckDictionary().empty());
}

// Trimming comes before the length rule: three spaces become an empty spelling and are refused as
// not proper. The limit lies at 51 bytes, and a spelling of 52 is refused instead of cut.
INSTANTIATE_TEST_SUITE_P(
    Rules, AddNewWordTest,
    ::testing::Values(NewWordCase{"new_word", "apple", NewWordResult::kRegistered, 0, "apple"},
                      NewWordCase{"trimmed", "  apple\t", NewWordResult::kRegistered, 0, "apple"},
                      NewWordCase{"fifty_one_bytes", std::string(51, 'y'),
                                  NewWordResult::kRegistered, 0, std::string(51, 'y')},
                      NewWordCase{"fifty_two_bytes", std::string(52, 'y'),
                                  NewWordResult::kSpellingNotProper, msg::kSpellingNotProper, ""},
                      NewWordCase{"empty_once_trimmed", "   ", NewWordResult::kSpellingNotProper,
                                  msg::kSpellingNotProper, ""},
                      NewWordCase{"exact_duplicate", "polish", NewWordResult::kAlreadyRegistered,
                                  msg::kSpellingAlreadyRegistered, ""},
                      NewWordCase{"case_twin", "Polish", NewWordResult::kAlreadyRegistered,
                                  msg::kSpellingAlreadyRegistered, ""},
                      NewWordCase{"not_a_word_start", "1st", NewWordResult::kNotWordStart,
                                  msg::kSpellingCannotBeRegistered, ""}),
    [](const auto& param) { return std::string(param.param.name); });

using FullDictionaryTest = testing::DictionaryTest;

TEST_F(FullDictionaryTest, AddNewWordRegistersNothing) {
  // The last number in use is 59,999 and every number below it is taken.
  for (WordNumber n = 0; n < kMaxWords; ++n) SaveWord(n, "w");
  CNorlVoca word;
  word.spelling = "apple";
  // The table above accepts apple, so this result comes from the full store and not from the
  // spelling.
  EXPECT_EQ(AddNewWord(word), NewWordResult::kNotRegistered);
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kDictionaryFull));
  EXPECT_EQ(FindWord("apple"), -1);
}

}  // namespace
}  // namespace tallomere
