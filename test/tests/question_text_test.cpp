/*
 * Checks the upper-casing and cutting helpers with bytes above 0x7F, whose meaning depends on the
 * code page passed along.
 */
#include "test/question_text.h"

#include <gtest/gtest.h>

namespace tallomere {
namespace {

TEST(QuestionTextTest, UpperCaseByCodePage) {
  struct Row {
    const char* name;
    CodePage codePage;
    std::string text, upper;
  };
  // The same byte can differ by page: 0xFF becomes 0x9F in Windows-1252 but 0xDF in Windows-1251.
  const Row rows[] = {
      {"ascii", CodePage::kWindows1252, "caf\xE9 \xFF\xF7\xDF", "CAF\xC9 \x9F\xF7\xDF"},
      {"cyrillic", CodePage::kWindows1251, "\xE0\xFF\xB8z", "\xC0\xDF\xA8Z"},
      // A CP949 trail byte in the ASCII letter range stays as it is.
      {"cp949 trail byte", CodePage::kCp949,
       "a\x81"
       "a"
       "b",
       "A\x81"
       "aB"},
      {"cp949 kana", CodePage::kCp949, "\xAA\xA2x", "\xAA\xA2X"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(UpperCasedWord(row.text, row.codePage), row.upper) << row.name;
}

TEST(QuestionTextTest, CutNeverSplitsADoubleByteCharacter) {
  EXPECT_EQ(CutText("abcdef", 4, CodePage::kWindows1252), "abcd");
  EXPECT_EQ(CutText("abc\xB0\xA1", 4, CodePage::kCp949), "abc");
  EXPECT_EQ(CutText("ab\xB0\xA1z", 4, CodePage::kCp949), "ab\xB0\xA1");
  // The bytes of the second case again, but in a single-byte page 0xB0 is a whole character, so
  // all four bytes are kept.
  EXPECT_EQ(CutText("abc\xB0\xA1", 4, CodePage::kWindows1252), "abc\xB0");
  EXPECT_EQ(CutText("ab", 4, CodePage::kCp949), "ab");
}

}  // namespace
}  // namespace tallomere
