/*
 * Checks wordlist reading and writing against real files in a program folder. A reading case
 * writes bytes to disk, reads them back as word numbers and compares these with the numbers given
 * out when the words were registered; the writing cases compare bytes on disk instead. Words have
 * to be registered before a read, since spellings the dictionary does not know are dropped. The
 * last two tests do without the fixture and cover name and path helpers and the cutting of
 * entries.
 */
#include "wordlists/wordlist_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "wordlists/item_path.h"
#include "wordlists/tests/wordlists_fixture.h"

namespace tallomere {
namespace {

// As editors of other systems start a UTF-8 file.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

class WordlistFileTest : public testing::WordlistsTest {
 protected:
  void SetUp() override {
    WordlistsTest::SetUp();
    apple_ = Register("apple");
    pear_ = Register("Pear");
    // At 51 bytes this is the longest entry a reader accepts, so it tests the limit from the
    // inside.
    long_ = Register(std::string(51, 'q'));
  }
  std::vector<WordNumber> Read(const std::string& text) {
    Write("English/t.wlf", text);
    std::vector<WordNumber> words;
    // The list starts empty, so the returned new length must equal its size; a result of -2 would
    // fail the check too.
    const std::int64_t length = ReadWordlist(Disk("English/t.wlf"), words);
    EXPECT_EQ(length, static_cast<std::int64_t>(words.size()));
    return words;
  }
  WordNumber apple_ = 0, pear_ = 0, long_ = 0;
};

TEST_F(WordlistFileTest, LinesAreTrimmedLookedUpAndJudged) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<WordNumber> words;
  };
  // A line goes on as a new piece after 499 bytes: the run of x exceeds 51 bytes and is skipped,
  // while the "apple" behind it counts as an entry. The text with the NUL is given its length of
  // 10, because the constructor without one would stop at the NUL.
  const std::vector<Case> cases = {
      {"blanks_around_any_case", "  \t Apple  \r\nPEAR\n", {apple_, pear_}},
      {"trailing_tab_kept", "Apple\t\r\n", {}},
      {"lone_cr_kept", "apple\rpear\n", {}},
      {"bracket_ends_the_list", "apple\npear\n  [data]\napple\n", {apple_, pear_}},
      {"unknown_and_empty_skipped", "\r\n\r\nbanana\r\n   \r\npear", {pear_}},
      {"duplicates_kept", "pear\npear\n", {pear_, pear_}},
      {"51_read_52_skipped", std::string(51, 'q') + "\n" + std::string(52, 'q') + "\n", {long_}},
      {"long_line_read_in_pieces", std::string(499, 'x') + "apple\n", {apple_}},
      {"nul_ends_the_text", std::string("pear\0junk\n", 10), {pear_}},
      {"empty_file", "", {}},
      {"byte_order_mark_passed_over", kByteOrderMark + "apple\r\npear\r\n", {apple_, pear_}},
      {"byte_order_mark_then_blanks", kByteOrderMark + "  apple\n", {apple_}},
      {"byte_order_mark_only_at_the_start", "pear\n" + kByteOrderMark + "apple\n", {pear_}},
      {"byte_order_mark_alone", kByteOrderMark, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.text), c.words);
  }
  EXPECT_TRUE(ui_.Texts().empty());
}

TEST_F(WordlistFileTest, TheListStopsGrowingAt60000) {
  Write("English/t.wlf", "apple\n");
  // One below the limit: the first read fills the last place, the second finds the list full and
  // returns the same length.
  std::vector<WordNumber> words(kMaxCollectedWords - 1, pear_);
  EXPECT_EQ(ReadWordlist(Disk("English/t.wlf"), words), 60000);
  EXPECT_EQ(words.back(), apple_);
  EXPECT_EQ(ReadWordlist(Disk("English/t.wlf"), words), 60000);
}

// Files of more than 4 MiB are read piece by piece instead of whole: their
// lines are judged the same way, from the first byte on.
TEST_F(WordlistFileTest, AHugeFileIsReadLikeASmallOne) {
  std::string text = kByteOrderMark + "Apple\r\n";
  while (text.size() <= 4 * 1024 * 1024) text += "banana\r\n";
  // The tail repeats the long-line and '[' rules beyond the size limit, where the other way of
  // reading is used.
  text += std::string(499, 'x') + "pear\r\n[data]\r\napple";
  EXPECT_EQ(Read(text), (std::vector<WordNumber>{apple_, pear_}));
}

TEST_F(WordlistFileTest, MissingFilesReadAsNothingWithoutAMessage) {
  std::vector<WordNumber> words{apple_};
  EXPECT_EQ(ReadWordlist(Disk("English/none.wlf"), words), -2);
  EXPECT_EQ(words.size(), 1u);
  EXPECT_TRUE(ui_.Texts().empty());
}

TEST_F(WordlistFileTest, WritersTrimCutAndEndLinesWithCrLf) {
  const std::string path = Disk("English/w.wlf");
  ASSERT_TRUE(WriteWordlist(path, {"  apple ", "", "   ", std::string(60, 'z'), "pear"}));
  EXPECT_EQ(folder_.ReadFile("English/w.wlf"), "apple\r\n" + std::string(51, 'z') + "\r\npear\r\n");
  EXPECT_FALSE(Exists("English/w.wlf.part"));
  EXPECT_FALSE(WriteWordlist(Disk("English/missing/w.wlf"), {"apple"}));
}

// A wordlist whose name is as long as a name may be (255 bytes) is saved in
// place: its temporary "<name>.part" was too long a name, so every save of it
// failed.
TEST_F(WordlistFileTest, AWordlistOfTheLongestNameIsSaved) {
  const std::string ascii = std::string(251, 'w') + ".wlf";
  std::string utf8;  // a two-byte character across the cut for the suffix
  while (utf8.size() < 249) utf8 += "\xC3\xA9";
  // The loop ends at 250 bytes, so the name has 1 + 250 + 4 = 255. Its last two-byte character
  // lies at offsets 249 and 250; keeping 250 bytes to make room for the five of ".part" would
  // halve it.
  utf8 = "w" + utf8 + ".wlf";
  for (const std::string& name : {ascii, utf8}) {
    ASSERT_EQ(name.size(), 255u);
    Write("English/" + name, "pear\r\n");
    EXPECT_TRUE(WriteWordlist(Disk("English/" + name), {"apple"})) << name;
    EXPECT_EQ(folder_.ReadFile("English/" + name), "apple\r\n") << name;
  }
  for (const auto& entry : std::filesystem::directory_iterator(Disk("English")))
    EXPECT_NE(entry.path().extension(), ".part") << "left behind";
}

TEST(WordlistNameTest, TheLastFourCharactersDecide) {
  EXPECT_TRUE(IsWordlistName("a.wlf"));
  EXPECT_TRUE(IsWordlistName("x.WLF"));
  EXPECT_TRUE(IsWordlistName("Mixed.WlF"));
  EXPECT_FALSE(IsWordlistName("a.wlf.txt"));
  EXPECT_FALSE(IsWordlistName("wlf"));
  EXPECT_EQ(ItemTitle("English\\Verbs\\Irregular.wlf", true), "Irregular");
  EXPECT_EQ(ItemTitle("English\\Verbs", false), "Verbs");
  EXPECT_TRUE(ItemPathInside("English\\BASIC\\a.wlf", "English\\Basic"));
  // A shared prefix is not enough: the folder name has to end at a separator. The next check shows
  // that a folder does not lie inside itself.
  EXPECT_FALSE(ItemPathInside("English\\Basic2\\a.wlf", "English\\Basic"));
  EXPECT_FALSE(ItemPathInside("English\\Basic", "English\\Basic"));
}

TEST(WordlistWriteTest, ADoubleByteCharacterIsNeverCut) {
  testing::TempProgramFolder korean(kKorean);
  // 25 double-byte characters and one more: byte 51 is a lead byte.
  std::string line = "a";
  for (int i = 0; i < 26; ++i) line += "\xB0\xA1";
  const auto entries = WordlistEntriesToWrite({line});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].size(), 51u);
  EXPECT_EQ(entries[0], line.substr(0, 51));
  // Two single bytes and 24 pairs make 50, so a cut at 51 would keep half of the next pair.
  line = "ab" + line.substr(1);  // now byte 51 would be a lead byte
  EXPECT_EQ(WordlistEntriesToWrite({line})[0].size(), 50u);
}

}  // namespace
}  // namespace tallomere
