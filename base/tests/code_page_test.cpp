/*
 * Checks conversion between code page bytes and UTF-8, the case rules and the cutting of text, and
 * with them the language index, message filling and the progress label. The conversion cases are
 * rows of a parameterized suite, so each row runs as a test of its own in both directions; the
 * other tests call the functions directly. Code page bytes are written as hex escapes, but most of
 * the expected UTF-8 stands as plain text, so the source has to be stored and compiled as UTF-8.
 */
#include "base/code_page.h"

#include <gtest/gtest.h>

#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"

namespace tallomere {
namespace {

struct RoundTrip {
  const char* name;
  CodePage codePage;
  std::string bytes;
  std::string utf8;
  // GoogleTest finds this overload by argument-dependent lookup and prints the row's name for a
  // failing parameter instead of the raw bytes of the object.
  friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }
};

class CodePageRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CodePageRoundTrip, ConvertsBothWays) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(ToUtf8(c.bytes, c.codePage), c.utf8);
  const auto back = FromUtf8(c.utf8, c.codePage);
  // Ends the test on an empty result, because dereferencing it below would be undefined.
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c.bytes);
}

// The lambda's result becomes part of the test name, so row names must be unique and use only
// letters, digits and underscores. In the stray_bytes row, a byte that forms no character comes
// out as U+F700 plus its value: 0xE9 gives U+F7E9 and the last 0xC7 gives U+F7C7, while the 0xC7
// 0xD1 before it is still read as a pair.
INSTANTIATE_TEST_SUITE_P(
    Pages, CodePageRoundTrip,
    ::testing::Values(RoundTrip{"ascii", CodePage::kWindows1252, "apple", "apple"},
                      RoundTrip{"western", CodePage::kWindows1252, "caf\xE9 \x80", "café €"},
                      // 0x81 is undefined in Windows-1252 and must survive a round trip.
                      RoundTrip{"undefined_byte", CodePage::kWindows1252, "\x81", "\xC2\x81"},
                      RoundTrip{"hiragana", CodePage::kCp949, "\xAA\xA2", "あ"},
                      RoundTrip{"hangul", CodePage::kCp949, "\xC7\xD1", "한"},
                      // Bytes that form no character: a Latin-1 é, a lone 0x80 and a
                      // lead byte without its trail byte.
                      RoundTrip{"stray_bytes", CodePage::kCp949, "caf\xE9 \x80\xC7\xD1\xC7",
                                "caf\uF7E9 \uF780한\uF7C7"},
                      RoundTrip{"cyrillic", CodePage::kWindows1251, "\xC4\xE0", "Да"},
                      // Mongolian's own letters at the places the Mongolian faces use.
                      RoundTrip{"mongolian", CodePage::kWindows1251, "\xAA\xE2\xBA\xEB \xAF\xBF",
                                "Өвөл Үү"}),
    [](const auto& param) { return param.param.name; });

TEST(CodePage, RejectsWhatThePageCannotHold) {
  EXPECT_FALSE(FromUtf8("한", CodePage::kWindows1252).has_value());
  // 0xFF never occurs in well-formed UTF-8, so here the input itself is refused, not a character
  // the page lacks.
  EXPECT_FALSE(FromUtf8("\xFF", CodePage::kWindows1252).has_value());
  // These bytes are U+FFFD, the replacement character, which has to fail rather than turn into
  // some substitute byte.
  EXPECT_FALSE(FromUtf8("\xEF\xBF\xBD", CodePage::kCp949).has_value());
}

TEST(CodePage, AsciiCaseRulesLeaveOtherBytes) {
  EXPECT_EQ(AsciiLowered("PoLiSh \xC9"), "polish \xC9");
  // Texts are lowered several bytes at a time: every byte value, at every
  // place of texts of every length up to three words, changes only from A-Z.
  std::string bytes;
  // With a single round, 0x00 could stand only at the first place of a text. The second round lets
  // it stand at the last place of a 24-byte text too, the one that starts at byte 233.
  for (int round = 0; round < 2; ++round)
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  for (std::size_t length = 0; length <= 24; ++length) {
    for (std::size_t start = 0; start + length <= bytes.size(); ++start) {
      const std::string text = bytes.substr(start, length);
      std::string expected = text;
      // The reference result, worked out one byte at a time. Where char is signed, bytes from 0x80
      // up are negative and fail the first comparison.
      for (char& c : expected)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
      ASSERT_EQ(AsciiLowered(text), expected) << "length " << length << ", from byte " << start;
    }
  }
  EXPECT_EQ(CompareIgnoringAsciiCase("Apple", "apple"), 0);
  // By raw bytes 'a' (0x61) would sort after 'A' (0x41); with case ignored, "app" is a prefix of
  // "Apple" and the shorter text comes first.
  EXPECT_LT(CompareIgnoringAsciiCase("app", "Apple"), 0);
  EXPECT_GT(CompareIgnoringAsciiCase("b", "A"), 0);
}

TEST(CodePage, CaseByTheCodePagesOwnLetters) {
  struct Row {
    const char* name;
    CodePage codePage;
    std::string lower, upper;
  };
  // Case partners lie at different distances: 0xE9 pairs with 0xC9 but 0xFF with 0x9F, and in the
  // Cyrillic row 0xE0 pairs with 0xC0 but 0xBA with 0xAA. 0xF7 (the division sign) and 0xDF (sharp
  // s) have no upper-case partner in Windows-1252 and must stay.
  const Row rows[] = {
      {"western", CodePage::kWindows1252, "caf\xE9 \xFF\x9A\xF7\xDF", "CAF\xC9 \x9F\x8A\xF7\xDF"},
      {"cyrillic", CodePage::kWindows1251, "\xE0\xFF\xB8\xBA\xBFz", "\xC0\xDF\xA8\xAA\xAFZ"},
      {"kana", CodePage::kCp949, "\xAA\xA2x", "\xAA\xA2X"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CodePageUppered(row.lower, row.codePage), row.upper) << row.name;
    EXPECT_EQ(CodePageLowered(row.upper, row.codePage), row.lower) << row.name;
  }
  // A CP949 trail byte in the ASCII letter range is never changed.
  EXPECT_EQ(CodePageUppered("a\x81"
                            "ab",
                            CodePage::kCp949),
            "A\x81"
            "aB");
  // Z is the trail byte of 0xB0 here. The literals above are split after \x81 because a hex escape
  // takes in every hex digit that follows, and so would swallow the a and b.
  EXPECT_EQ(CodePageLowered("\xB0Z", CodePage::kCp949), "\xB0Z");
}

TEST(CodePage, CutsNeverSplitADoubleByteCharacter) {
  EXPECT_EQ(CutAtCharacter("abcdef", 4, CodePage::kWindows1252), "abcd");
  // A cut at 4 would keep 0xB0 without its trail byte, so the result is one byte shorter than the
  // limit. In the next case the pair ends exactly at 4 and is kept, and in Windows-1252 0xB0 is a
  // character of its own.
  EXPECT_EQ(CutAtCharacter("abc\xB0\xA1", 4, CodePage::kCp949), "abc");
  EXPECT_EQ(CutAtCharacter("ab\xB0\xA1z", 4, CodePage::kCp949), "ab\xB0\xA1");
  EXPECT_EQ(CutAtCharacter("abc\xB0\xA1", 4, CodePage::kWindows1252), "abc\xB0");
  EXPECT_EQ(CutAtCharacter("ab", 4, CodePage::kCp949), "ab");
  EXPECT_EQ(CutAtCharacter("ab\xB0", 9, CodePage::kCp949), "ab");  // a lone lead byte at the end
}

TEST(Language, IndexFromSettingsFollowsTheRangeRules) {
  EXPECT_EQ(ClampLanguageIndex(7, false), kEnglish);
  EXPECT_EQ(ClampLanguageIndex(-1, false), kEnglish);
  EXPECT_EQ(ClampLanguageIndex(2, false), kKorean);
  // Index 3 counts as in range only when the second argument is true; otherwise it falls back to
  // English as 7 and -1 do.
  EXPECT_EQ(ClampLanguageIndex(3, false), kEnglish);
  EXPECT_EQ(ClampLanguageIndex(3, true), kMongolian);
}

TEST(Messages, FillPathsAndPrintfArguments) {
  EXPECT_EQ(MessageWith(msg::kCantOpenFile, "/x/English.fat"), "Can't open '/x/English.fat' file.");
  EXPECT_EQ(MessagePrintf(msg::kWriteHeaderOnlyError, "apple"),
            "apple writefatheronly filepointer error!");
}

TEST(ProgressWindow, PercentageRule) {
  EXPECT_EQ(ProgressPercentText(0, 0, 100), "0%");
  EXPECT_EQ(ProgressPercentText(50, 0, 200), "25%");
  EXPECT_EQ(ProgressPercentText(100, 0, 100), "100%");
  EXPECT_EQ(ProgressPercentText(110, 0, 100), "10%");  // beyond the range wraps
  // The position counts from the low end: (15 - 10) * 100 / (20 - 10) is 50.
  EXPECT_EQ(ProgressPercentText(15, 10, 20), "50%");
}

}  // namespace
}  // namespace tallomere
