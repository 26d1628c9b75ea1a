/*
 * Checks how typed Latin letters turn into kana, at three levels: complete key sequences, the
 * lookup table and the engine's state between keys. Letters gather as pending romaji until they
 * form a syllable, which then waits as ready and is inserted by a later key, a mode change or a
 * commit. Kana results are code page 949 bytes, so comparisons go through a conversion to or from
 * UTF-8.
 */
#include "dictionary/romaji_kana.h"

#include <gtest/gtest.h>

#include <string>

#include "base/code_page.h"

namespace tallomere {
namespace {

std::string Utf8(const std::string& cp949) { return ToUtf8(cp949, CodePage::kCp949); }

struct TypingCase {
  const char* name;
  KanaMode mode;
  const char* keys;
  const char* text;  // UTF-8 of what the edit holds at the end
};

class RomajiTypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(RomajiTypingTest, EditHoldsText) {
  const TypingCase& c = GetParam();
  EXPECT_EQ(Utf8(TypeKanaKeys(c.mode, c.keys)), c.text);
}

// A doubled consonant is already a complete small tsu, so in kka the a starts afresh and gives っあ,
// and a third k is needed for っか. Letters that form no syllable are dropped by a following vowel
// or punctuation mark, or by the final commit. After ky a backspace takes the y alone, so a
// following a completes か; with nothing pending it deletes from the edit.
const TypingCase kTypingCases[] = {
    {"kyou", KanaMode::kHiragana, "kyou", "きょう"},
    {"katakana_ka", KanaMode::kKatakana, "ka", "カ"},
    {"katakana_small_tsu", KanaMode::kKatakana, "kk", "ッ"},
    {"unmatched_before_vowel_dropped", KanaMode::kHiragana, "xka", "あ"},
    {"six_unmatched_discarded", KanaMode::kHiragana, "bcdfgh", ""},
    {"five_unmatched_then_commit_drops", KanaMode::kHiragana, "bcdfg", ""},
    {"backspace_after_ky", KanaMode::kHiragana, "ky\b", ""},
    {"backspace_then_vowel", KanaMode::kHiragana, "ky\ba", "か"},
    {"backspace_without_romaji_deletes_kana", KanaMode::kHiragana, "kana.\b\b", "か"},
    {"kka_is_tsu_then_a", KanaMode::kHiragana, "kka", "っあ"},
    {"kkka_is_tsu_ka", KanaMode::kHiragana, "kkka", "っか"},
    {"nn_and_single_n", KanaMode::kHiragana, "nnna", "んな"},
    {"n_before_consonant_stays_pending", KanaMode::kHiragana, "nk", ""},
    {"upper_case_lowered", KanaMode::kHiragana, "KoNNNiChiHa", "こんにちは"},
    {"nn_then_vowel_is_a_new_syllable", KanaMode::kHiragana, "konni", "こんい"},
    {"punctuation_inserted_after_ready", KanaMode::kHiragana, "ka,ki", "か,き"},
    {"punctuation_drops_unready", KanaMode::kHiragana, "ky!", "!"},
    {"small_ka_ke_katakana_in_hiragana", KanaMode::kHiragana, "lkalke", "ヵヶ"},
    {"vu_katakana_in_both", KanaMode::kHiragana, "vuva", "ヴヴぁ"},
    {"two_kana_katakana", KanaMode::kKatakana, "sha", "シャ"},
    {"wyi_wye", KanaMode::kHiragana, "wyiwye", "ゐゑ"},
    {"doubled_t_needs_a_third", KanaMode::kHiragana, "tsuttte", "つって"},
    {"mode_off_passes_letters", KanaMode::kOff, "ka", "ka"},
    {"non_letter_only", KanaMode::kHiragana, "1 2", "1 2"},
};

INSTANTIATE_TEST_SUITE_P(Romaji, RomajiTypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RomajiTable, EveryKanaMatchesTheCodePage) {
  // The counts pin the table's size, so a lost or added entry fails here even when no sample uses
  // it.
  EXPECT_EQ(RomajiTableKeyCount(), 326u);
  EXPECT_EQ(RomajiTableFamilyCount(), 71u);
  // The table's byte form against iconv's code page 949 for a spread of keys,
  // one from each row of the table's families that is easy to get wrong.
  const std::pair<const char*, const char*> samples[] = {
      {"a", "あ"},     {"xo", "ぉ"},    {"whu", "う"}, {"ci", "し"}, {"qwu", "くぅ"},
      {"lke", "ヶ"},   {"jyo", "じょ"}, {"ltu", "っ"}, {"di", "ぢ"}, {"dsu", "づ"},
      {"ye", "いぇ"},  {"wo", "を"},    {"lwa", "ゎ"}, {"xn", "ん"}, {"wyu", "ゑ"},
      {"vyo", "ヴょ"}, {"tho", "てょ"}, {"fu", "ふ"},
  };
  for (const auto& [key, kana] : samples) {
    const auto expected = FromUtf8(kana, CodePage::kCp949);
    // Asserted because the next line dereferences the result, which is undefined for an empty
    // optional.
    ASSERT_TRUE(expected.has_value()) << kana;
    EXPECT_EQ(std::string(RomajiTableLookUp(key)), *expected) << key;
  }
  // A lone n is no key, so it waits for another letter. The small tsu for kk does not come from
  // this lookup, which returns nothing for it.
  EXPECT_TRUE(RomajiTableLookUp("n").empty());
  EXPECT_TRUE(RomajiTableLookUp("kk").empty());
}

TEST(RomajiEngine, PendingLettersAndReadyFlag) {
  RomajiKana engine;
  engine.SetMode(KanaMode::kHiragana);
  EXPECT_TRUE(engine.Type('k').handled);
  EXPECT_EQ(engine.PendingRomaji(), "k");
  EXPECT_FALSE(engine.IsReady());
  const RomajiKana::KeyResult ka = engine.Type('a');
  EXPECT_TRUE(ka.insert.empty());  // ready, not yet inserted
  EXPECT_TRUE(engine.IsReady());
  EXPECT_EQ(engine.PendingRomaji(), "ka");
  // Switching the mode commits what is ready.
  EXPECT_EQ(Utf8(engine.CycleMode()), "か");
  EXPECT_EQ(engine.Mode(), KanaMode::kKatakana);
  EXPECT_TRUE(engine.PendingRomaji().empty());
  engine.Type('k');
  engine.Type('o');
  // Reading the pending kana does not take it: the mode change that follows still returns it.
  EXPECT_EQ(Utf8(engine.PendingKana()), "コ");
  EXPECT_EQ(Utf8(engine.CycleMode()), "コ");
  EXPECT_EQ(engine.Mode(), KanaMode::kOff);
  // With the mode off nothing is taken.
  EXPECT_FALSE(engine.Type('k').handled);
  EXPECT_FALSE(engine.Type('\b').handled);
}

TEST(RomajiEngine, BackspaceClearsReadyConversion) {
  RomajiKana engine;
  engine.SetMode(KanaMode::kHiragana);
  engine.Type('k');
  engine.Type('a');
  EXPECT_TRUE(engine.Type('\b').handled);
  EXPECT_FALSE(engine.IsReady());
  // The backspace undid the a and the conversion with it. The k left over is not ready, so Commit
  // returns nothing.
  EXPECT_EQ(engine.PendingRomaji(), "k");
  EXPECT_EQ(engine.Commit(), "");
}

}  // namespace
}  // namespace tallomere
