/*
 * Writes small DDF header texts into a temporary folder, reads them with ReadDdfHeader and checks
 * the returned count, the field map and the texts shown to the user together. The rows of
 * kHeaderCases feed one parameterized test: rows for readable headers expect no message, while
 * failing rows expect -1, an empty map and one message. A separate test covers a path with no file
 * behind it.
 */
#include "dictionary/ddf_header_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/messages.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"

namespace tallomere {
namespace {

struct HeaderCase {
  const char* name;
  std::string file;
  int count;               // expected result
  // Item numbers in the order the header names them, repeats kept: (word)(meaning)(pronunciation)
  // gives 0, 4, 1.
  std::vector<int> items;  // expected field map
  std::string message;     // expected message, empty for none
};

class DdfHeaderTest : public ::testing::TestWithParam<HeaderCase> {
 protected:
  testing::TempProgramFolder folder_;
  testing::ScriptedUserInterface ui_;
};

TEST_P(DdfHeaderTest, ReadsCountAndFieldMap) {
  const HeaderCase& c = GetParam();
  folder_.WriteFile("h.ddf", c.file);
  DdfFieldMap map;
  EXPECT_EQ(ReadDdfHeader(folder_.Path() + "h.ddf", map), c.count);
  EXPECT_EQ(map.items, c.items);
  // Both ways are checked, so a message shown on a successful read fails the row as well.
  if (c.message.empty())
    EXPECT_TRUE(ui_.Texts().empty());
  else
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{c.message});
}

// The fields text brings its own line ends, so a row can choose CRLF or bare LF; without one, the
// end tag would share the last line of names.
std::string Header(const std::string& count, const std::string& fields) {
  return "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n" + count + "\r\n[DDF HEADER FIELD]\r\n" +
         fields + "[DDF HEADER END]\r\n\r\n[DDF VOCA BEGIN]\r\n";
}

std::string TagMissing(const char* tag) { return MessageWith(msg::kDdfTagNotFound, tag); }

// In names_on_end_line the name behind the end tag still counts, as 2. at_most_nine names ten
// items and the last (word) is dropped. tags_inside_text passes over the line without a number and
// takes 42. binary_garbage gives its length, since a plain C string would stop at the leading zero
// byte.
const HeaderCase kHeaderCases[] = {
    {"one_line", Header("3", "(word)(meaning)(pronunciation)\r\n"), 3, {0, 4, 1}, ""},
    {"one_name_per_line", Header("3", "(word)\n(meaning)\n(pronunciation)\n"), 3, {0, 4, 1}, ""},
    {"other_names_only", Header("2", "(meaning1)(example2)\r\n"), 2, {4, 7}, ""},
    {"names_on_end_line",
     "[DDF HEADER BEGIN]\n[DDF HEADER COUNT]\n1\n[DDF HEADER FIELD]\n"
     "(word)[DDF HEADER END](part)\n",
     1,
     {0, 2},
     ""},
    {"item_named_twice", Header("1", "(word)(meaning)\r\n(meaning)\r\n"), 1, {0, 4, 4}, ""},
    {"at_most_nine",
     Header("1",
            "(word)(part)(origin)(meaning)(2nd meaning)\r\n"
            "(example)(2nd example)(reference)(pronunciation)\r\n(word)\r\n"),
     1,
     {0, 2, 3, 4, 5, 6, 7, 8, 1},
     ""},
    {"names_spread_over_a_long_line",
     Header("1",
            "(word), (pronunciation), (part), (origin), (meaning), (2nd meaning), (example), "
            "(2nd example), (reference)\r\n"),
     1,
     {0, 1, 2, 3, 4, 5, 6, 7, 8},
     ""},
    {"tags_inside_text",
     "junk\nxx[DDF HEADER BEGIN]yy\n  [DDF HEADER COUNT] \nnone yet\n"
     "  42 words\n-[DDF HEADER FIELD]-\n(word)\n--[DDF HEADER END]--\n",
     42,
     {0},
     ""},
    {"count_zero_then_none", Header("0", "(word)\r\n"), -1, {}, MessageText(msg::kDdfNoWordCount)},
    {"no_begin_tag", "[DDF HEADER COUNT]\n1\n", -1, {}, TagMissing("[DDF HEADER BEGIN]")},
    {"no_count_tag", "[DDF HEADER BEGIN]\n1\n", -1, {}, TagMissing("[DDF HEADER COUNT]")},
    {"no_field_tag",
     "[DDF HEADER BEGIN]\n[DDF HEADER COUNT]\n1\n(word)\n",
     -1,
     {},
     TagMissing("[DDF HEADER FIELD]")},
    {"no_end_tag",
     "[DDF HEADER BEGIN]\n[DDF HEADER COUNT]\n1\n[DDF HEADER FIELD]\n(word)\n",
     -1,
     {},
     TagMissing("[DDF HEADER END]")},
    {"no_items", Header("5", "word meaning\r\n"), -1, {}, MessageText(msg::kDdfNoItems)},
    {"binary_garbage",
     std::string("\x00\xff\x13\x88\r\x7f\x00[DDF", 12),
     -1,
     {},
     TagMissing("[DDF HEADER BEGIN]")},
    {"empty_file", "", -1, {}, TagMissing("[DDF HEADER BEGIN]")},
};

INSTANTIATE_TEST_SUITE_P(DdfHeader, DdfHeaderTest, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DdfHeaderFile, MissingFileIsReported) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  DdfFieldMap map;
  // Kept in a variable because the message must name the same path that was passed in.
  const std::string path = folder.Path() + "none.ddf";
  EXPECT_EQ(ReadDdfHeader(path, map), -1);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{MessageWith(msg::kCantOpenFile, path)});
}

}  // namespace
}  // namespace tallomere
