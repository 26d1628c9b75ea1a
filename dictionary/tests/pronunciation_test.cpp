/*
 * Checks the conversion of typed pronunciation text into stored codes and the drawing of text in
 * braces on a device. The conversion tests compare whole strings, since the code for a letter can
 * depend on its neighbours. The drawing tests replace the device with a recorder, so they can
 * check the order of calls: select the font, measure, draw if asked, restore.
 */
#include "dictionary/pronunciation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallomere {
namespace {

struct ConvertCase {
  const char* name;
  const char* typed;
  const char* stored;
};

class ConvertPronunciationTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertPronunciationTest, GivesStoredCodes) {
  EXPECT_EQ(ConvertPronunciation(GetParam().typed), GetParam().stored);
}

// A stress mark and its vowel merge into one code: in pr@'nAUns the pair @' becomes 9. The mark '
// follows its vowel and ` precedes it, so a mark without a vowel on that side stays as typed. A
// plain a stays before i but becomes A before t; stressed by ', it gives 1 before i and 7 before
// t.
const ConvertCase kConvertCases[] = {
    {"stress_after_vowel", "pr@'nAUns", "pr9nAUns"},
    {"stress_before_vowel", "`@bAut", "Qbaut"},
    {"diphthong_ai_kept", "ai", "ai"},
    {"plain_a_becomes_A", "at", "At"},
    {"stressed_a_in_diphthong", "a'i", "1i"},
    {"stressed_a_elsewhere", "a't", "7t"},
    {"stressed_A_in_diphthong", "A'u", "1u"},
    {"leading_apostrophe_kept", "'ei", "'ei"},
    {"trailing_backquote_kept", "tu`", "tu`"},
    {"final_r", "car", "cAR"},
    {"inner_r_kept", "rEd", "rEd"},
    {"h_of_hw", "hwat", "HwAt"},
    {"final_h_kept", "ah", "Ah"},
    {"apostrophe_after_consonant", "t'", "t'"},
    {"backquote_before_consonant", "`t", "`t"},
    {"every_apostrophe_code", "e'i'o'u'O'@'^'J'E'", "245689BCD"},
    {"every_backquote_code", "`e`i`o`u`A`O`@`^`J`E", "GIYLMXQTVW"},
    {"empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Pronunciation, ConvertPronunciationTest,
                         ::testing::ValuesIn(kConvertCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PronunciationLength, LongTextIsConvertedWholeWithoutSplittingAPair) {
  // Far beyond the 63 characters the editor's buffer once held.
  std::string typed;
  std::string expected;
  // The groups of five characters put an @ at index 62 and its ' at 63, so a cut after 63
  // characters would part the pair.
  for (int i = 0; i < 40; ++i) {
    typed += "pr@'n";
    expected += "pr9n";
  }
  typed += "E'";
  expected += "D";
  EXPECT_EQ(ConvertPronunciation(typed), expected);
}

// Records what DrawPronunciation asks of the device.
class RecordingCanvas final : public IPronunciationCanvas {
 public:
  std::vector<std::string> calls;
  void SelectFont(std::string_view face, int height) override {
    calls.push_back("font " + std::string(face) + " " + std::to_string(height));
  }
  TextExtent MeasureText(std::string_view text) override {
    calls.push_back("measure " + std::string(text));
    // Nine units per byte and a fixed height make the extents computable: {kAet} has 6 bytes,
    // hence 54 by 14.
    return {static_cast<int>(text.size()) * 9, 14};
  }
  void DrawText(int x, int y, std::string_view text) override {
    calls.push_back("draw " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::string(text));
  }
  void RestoreFont() override { calls.push_back("restore"); }
};

TEST(DrawPronunciation, SelectsScaledFontDrawsAndRestores) {
  RecordingCanvas canvas;
  const TextExtent extent = DrawPronunciation(canvas, 120, 43, 18, "{kAet}");
  EXPECT_EQ(extent, (TextExtent{54, 14}));
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"font Pronun -14", "measure {kAet}",
                                                    "draw 120,43 {kAet}", "restore"}));
}

TEST(DrawPronunciation, EmptyPronunciationBetweenBracesDrawsNothing) {
  RecordingCanvas canvas;
  EXPECT_EQ(DrawPronunciation(canvas, 0, 0, 18, "{}"), (TextExtent{0, 0}));
  EXPECT_EQ(MeasurePronunciation(canvas, 18, "{}"), (TextExtent{0, 0}));
  // Not even the font is selected, so there is nothing to restore.
  EXPECT_TRUE(canvas.calls.empty());
}

TEST(DrawPronunciation, MeasureOnlyDoesNotDraw) {
  RecordingCanvas canvas;
  EXPECT_EQ(MeasurePronunciation(canvas, 10, "{a}"), (TextExtent{27, 14}));
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"font Pronun -8", "measure {a}", "restore"}));
}

}  // namespace
}  // namespace tallomere
