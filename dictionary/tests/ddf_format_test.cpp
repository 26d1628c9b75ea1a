#include "dictionary/ddf_format.h"

#include <gtest/gtest.h>

#include <string>

#include "dictionary/word_line_reader.h"
#include "testing/temp_program_folder.h"

namespace tallomere {
namespace {

TEST(DdfValueCodec, ScrambledBytesOfAKnownText) {
  // Low nibbles rotated left by 1, 2, 3, 0: a 0001->0010, b 0010->1000,
  // c 0011->1001, d unchanged; the high nibbles stay.
  EXPECT_EQ(EncodeDdfValue("abcd", true), "//bhid");
  EXPECT_EQ(DecodeDdfValue("//bhid"), "abcd");
}

TEST(DdfValueCodec, OrdinaryTextsAreWrittenAsTheyAre) {
  EXPECT_EQ(EncodeDdfValue("to run; to go", false), "to run; to go");
  EXPECT_EQ(EncodeDdfValue("", true), "");
  EXPECT_EQ(EncodeDdfValue("C:\\path\\file", false), "C:\\path\\file");
}

TEST(DdfValueCodec, UnscrambledValueWithMarkIsRotatedBack) {
  // A value that was never scrambled but begins with "//" is mangled.
  EXPECT_EQ(DecodeDdfValue("//bhid"), "abcd");
  EXPECT_NE(DecodeDdfValue("//abcd"), "abcd");
  EXPECT_NE(DecodeDdfValue("//abcd"), "//abcd");
}

struct RoundTripCase {
  const char* name;
  std::string text;
};

class DdfValueRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Encodes, writes the line to a file as the export does, reads it back as the
// import does and decodes: both forms must give the text back.
TEST_P(DdfValueRoundTrip, SurvivesFileLine) {
  testing::TempProgramFolder folder;
  for (const bool scramble : {false, true}) {
    const std::string line = EncodeDdfValue(GetParam().text, scramble);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    folder.WriteFile("v.ddf", line + "\r\nnext\r\n");
    WordLineReader reader;
    ASSERT_TRUE(reader.Open(folder.Path() + "v.ddf"));
    std::string read;
    ASSERT_TRUE(ReadWordLine(kDdfRecordBuffer, reader, read));
    EXPECT_EQ(DecodeDdfValue(read), GetParam().text) << (scramble ? "scrambled" : "plain");
    ASSERT_TRUE(ReadWordLine(kDdfRecordBuffer, reader, read));
    EXPECT_EQ(read, "next");
  }
}

const RoundTripCase kRoundTrips[] = {
    {"plain_text", "to run quickly"},
    {"crlf_lines", "first line\r\nsecond line\r\n"},
    {"lf_lines", "one\ntwo"},
    {"backslashes_with_breaks", "a\\b\r\n\\n is not a break"},
    {"begins_with_slashes", "//comment"},
    {"begins_with_escape_mark", "\\:x"},
    {"control_bytes", std::string("a\x01\x05\x0e\x1a"
                                  "b")},
    {"tab_inside", "a\tb"},
    {"trailing_space_after_break", "x\r\ny "},
    {"all_byte_values_above_controls",
     [] {
       std::string s;
       for (int c = 0x21; c < 0x100; ++c) s.push_back(static_cast<char>(c));
       return s;
     }()},
    {"double_byte_text", "\xB0\xA1\xB3\xAA\r\n\xB4\xD9"},
};

INSTANTIATE_TEST_SUITE_P(DdfValue, DdfValueRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DdfItems, NamesFoundInLineOrder) {
  EXPECT_EQ(FindDdfItemsInLine("(word)(meaning)(pronunciation)"), (std::vector<int>{0, 4, 1}));
  EXPECT_EQ(FindDdfItemsInLine("x (example2) y (meaning1)"), (std::vector<int>{7, 4}));
  // Each item once per line, at its first name.
  EXPECT_EQ(FindDdfItemsInLine("(meaning1)(word)(meaning)"), (std::vector<int>{4, 0}));
  // "(2nd meaning)" does not also name "(meaning)".
  EXPECT_EQ(FindDdfItemsInLine("(2nd meaning)(2nd example)"), (std::vector<int>{5, 7}));
  EXPECT_TRUE(FindDdfItemsInLine("word meaning").empty());
}

}  // namespace
}  // namespace tallomere
