/*
 * Checks the text side of the wordlist editor: reading a file into lines of bounded length,
 * tidying, sorting and searching those lines, and working out titles and paths. The reading tests
 * write bytes to disk, read them back as text and compare that text, the returned counts and the
 * messages recorded in ui_. The later tests mostly pass lines straight to the functions. The
 * language index is program-wide state: the double-byte tests switch it to Korean before any text
 * is handled and set English again at their end.
 */
#include "wordlists/wordlist_editing.h"

#include <gtest/gtest.h>

#include "base/messages.h"
#include "base/string_table.h"
#include "wordlists/tests/wordlists_fixture.h"

namespace tallomere {
namespace {

using TextLines = std::vector<std::string>;

class WordlistEditingTest : public testing::WordlistsTest {
 protected:
  // Reads a file of these bytes into an empty text.
  std::string ReadText(const std::string& bytes, EditorReading* reading = nullptr) {
    // The same file name serves every call, so a test can run many cases in a loop, each reading
    // only its own bytes.
    Write("English/t.wlf", bytes);
    std::string text;
    const EditorReading r = ReadEditorText(Disk("English/t.wlf"), text);
    EXPECT_TRUE(r.opened);
    if (reading) *reading = r;
    return text;
  }
};

TEST_F(WordlistEditingTest, ReadingCutsTrimsAndKeepsWhatCanBeShown) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const std::string a120(120, 'a');
  // The NUL case passes its length, 13, because a string built from the bare literal would end at
  // the first NUL. The byte order mark stands in a literal of its own, since the "a" of "apple"
  // would otherwise be taken as a further hex digit of \xBF.
  const std::vector<Case> cases = {
      {"crlf_and_lf", "apple\r\npear\nplum", "apple\npear\nplum\n"},
      {"cr_only_line_ends", "apple\rpear\r\rplum\r", "apple\npear\nplum\n"},
      {"blank_lines_and_blanks_dropped", "  apple \t\r\n\r\n   \r\n pear", "apple\npear\n"},
      {"line_of_120_in_three", a120,
       std::string(50, 'a') + "\n" + std::string(50, 'a') + "\n" + std::string(20, 'a') + "\n"},
      {"nul_bytes_left_out", std::string("ap\0ple\n\0\npear", 13), "apple\npear\n"},
      {"undefined_bytes_kept", "\x81\x8d\x90 word\n", "\x81\x8d\x90 word\n"},
      {"byte_order_mark_left_out", std::string("\xEF\xBB\xBF") + "apple\n", "apple\n"},
  };
  // The message counts lines split, not pieces made: the 120 letters become 50 + 50 + 20, yet the
  // number is 1.
  for (const Case& c : cases) EXPECT_EQ(ReadText(c.bytes), c.text) << c.name;
  // Only the long line was split, and the user is told.
  EXPECT_EQ(ui_.Texts(), (TextLines{MessagePrintf(msg::kEditorLinesSplit, 1)}));
}

TEST_F(WordlistEditingTest, ALongLineOfDoubleByteCharactersIsNeverCutInsideOne) {
  // Must come before the reading, which has to know that these bytes go in pairs.
  Program().languageIndex = kKorean;
  std::filesystem::create_directories(folder_.Path() + "Korean");
  // "x" then 30 two-byte kana: the first piece holds x and 24 kana (49 bytes).
  std::string kana;
  for (int i = 0; i < 30; ++i) kana += "\xAA\xA2";
  Write("Korean/k.wlf", "x" + kana);
  std::string text;
  ASSERT_TRUE(ReadEditorText(Disk("Korean/k.wlf"), text).opened);
  const TextLines lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 2u);
  // A piece holds at most 50 bytes. After x and 24 kana 49 are used, and a 25th kana would need
  // 51, so the cut falls one byte early and 6 kana go to the next line.
  EXPECT_EQ(lines[0], "x" + kana.substr(0, 48));
  EXPECT_EQ(lines[1], kana.substr(48));
  Program().languageIndex = kEnglish;
}

TEST_F(WordlistEditingTest, ReadingStopsBeyondTheSizeLimitAndSaysSo) {
  // 10,000-character lines: 200 pieces each; 2,000 lines of 50 bytes pass the limit.
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += std::string(10000, 'b') + "\r\n";
  EditorReading reading;
  const std::string text = ReadText(bytes, &reading);
  EXPECT_TRUE(reading.stopped);
  EXPECT_GT(text.size(), kEditorTextLimit);
  // The text may pass the limit by no more than the last piece, which is 50 letters and a line
  // end.
  EXPECT_LT(text.size(), kEditorTextLimit + 60);
  // Here the count is of lines in the text, so each piece of a split line counts.
  EXPECT_EQ(reading.lines, static_cast<int>(SplitLines(text).size()));
  ASSERT_EQ(ui_.Texts().size(), 3u);
  EXPECT_EQ(ui_.Texts()[0], MessageText(msg::kTooManyWordsInFile));
  EXPECT_EQ(ui_.Texts()[1],
            "Total " + std::to_string(reading.lines) + " items have been processed.");
  // A whole line adds 200 pieces of 51 bytes, 10,200 in all; five make 51,000, and the limit is
  // passed within the sixth.
  EXPECT_EQ(reading.splitLines, 6);  // 5 whole lines and the one the limit stopped in
  EXPECT_EQ(ui_.Texts()[2], MessagePrintf(msg::kEditorLinesSplit, 6));
  // The large file was read with the progress window.
  ASSERT_EQ(ui_.Progress().size(), 1u);
  EXPECT_EQ(ui_.Progress()[0].texts.front(), caption::kReadingWordEntries);
  EXPECT_EQ(ui_.Progress()[0].buttonCaption, caption::kStop);
  // The window has to be closed even though the reading ended early.
  EXPECT_TRUE(ui_.Progress()[0].closed);
}

TEST_F(WordlistEditingTest, StopAsksAndKeepsTheLinesRead) {
  std::string bytes;
  // Enough lines to bring up the progress window, without which there is no button to press.
  for (int i = 0; i < 4000; ++i) bytes += "word" + std::to_string(i) + "\r\n";
  // The press and the answer are both set up beforehand, because the question comes up while
  // ReadText is still running. By the third poll two lines are in the text, and these stay.
  ui_.PressProgressButtonAtPoll(3);
  ui_.QueueAnswers({Answer::kYes});
  EditorReading reading;
  const std::string text = ReadText(bytes, &reading);
  EXPECT_TRUE(reading.stopped);
  EXPECT_EQ(reading.lines, 2);
  EXPECT_EQ(text, "word0\nword1\n");
  EXPECT_EQ(ui_.Texts(), (TextLines{MessageText(msg::kAskStopProcessing),
                                    "Total 2 items have been processed."}));
}

TEST_F(WordlistEditingTest, AMissingFileIsCreatedEmptyAndReadingAppends) {
  std::string text = "kept\n";
  const EditorReading reading = ReadEditorText(Disk("English/English.mlf"), text);
  EXPECT_TRUE(reading.opened);
  EXPECT_EQ(reading.lines, 0);
  EXPECT_TRUE(Exists("English/English.mlf"));
  Write("English/more.txt", "a\nb\n");
  ReadEditorText(Disk("English/more.txt"), text);
  EXPECT_EQ(text, "kept\na\nb\n");
  // A missing file is created, but with its folder missing too the reading reports that nothing
  // was opened.
  EXPECT_FALSE(ReadEditorText(Disk("no/such/folder/x.wlf"), text).opened);
}

TEST_F(WordlistEditingTest, SortAndDuplicates) {
  TextLines sorted = CleanUpLines(" pear\n\nApple \nbanana\n");
  SortLines(sorted);
  EXPECT_EQ(sorted, (TextLines{"Apple", "banana", "pear"}));
  // Letter case counts here, so Pear and pear both stay; of equal lines the first keeps its place.
  TextLines unique = {"apple", "Pear", "apple", "pear", "apple"};
  RemoveDuplicateLines(unique);
  EXPECT_EQ(unique, (TextLines{"apple", "Pear", "pear"}));
  // TextLines are judged by their first 51 characters.
  TextLines longLines = {std::string(51, 'x') + "1", std::string(51, 'x') + "2"};
  // The two lines differ only in their 52nd character, so the second goes as a duplicate.
  RemoveDuplicateLines(longLines);
  EXPECT_EQ(longLines.size(), 1u);
}

TEST_F(WordlistEditingTest, FindUnregisteredWrapsAroundFromTheCaretLine) {
  Register("apple");
  Register("pear");
  const TextLines lines = {"kiwi", "apple", "  ", " Pear ", "fig", "apple"};
  EXPECT_EQ(FindUnregisteredLine(lines, 0), 0u);
  EXPECT_EQ(FindUnregisteredLine(lines, 1), 4u);
  EXPECT_EQ(FindUnregisteredLine(lines, 5), 0u);
  EXPECT_EQ(FindUnregisteredLine({"apple", "", "PEAR"}, 1), std::nullopt);
}

TEST_F(WordlistEditingTest, FindGoesOnFromTheSelectionAndWraps) {
  const TextLines lines = {"an apple", "Apple pie, apple tart", "pear"};
  using S = LineSpan;
  // A span is line, start and length: in "an apple" the match starts at 3 and is 5 long.
  EXPECT_EQ(FindInLines(lines, 0, "APPLE", std::nullopt), (S{0, 3, 5}));
  EXPECT_EQ(FindInLines(lines, 0, "apple", S{0, 3, 5}), (S{1, 0, 5}));
  EXPECT_EQ(FindInLines(lines, 1, "apple", S{1, 0, 5}), (S{1, 11, 5}));
  EXPECT_EQ(FindInLines(lines, 1, "apple", S{1, 11, 5}), (S{0, 3, 5}));
  // The one match is already selected, so coming round to it again counts as finding nothing.
  EXPECT_EQ(FindInLines(lines, 2, "pear", S{2, 0, 4}), std::nullopt);  // only the selection
  EXPECT_EQ(FindInLines(lines, 2, "plum", std::nullopt), std::nullopt);
  // The caret after the last line (the text ends in a line end): the find goes
  // on at the top, not back to the last line.
  EXPECT_EQ(FindInLines(lines, 3, "p", std::nullopt), (S{0, 4, 1}));
}

// In CP949 the bytes of a character found can lie across two others: the
// second byte of 구 and the first of 사 in 구사 are those of 말.
TEST_F(WordlistEditingTest, FindMatchesWholeDoubleByteCharacters) {
  Program().languageIndex = kKorean;
  const TextLines lines = {"\xb1\xb8\xbb\xe7", "\xb8\xbb\xbe\xb8"};  // 구사, 말씀
  // The bytes also occur at offset 1 of the first line, but that is the middle of a character, so
  // the match is in the second line.
  EXPECT_EQ(FindInLines(lines, 0, "\xb8\xbb", std::nullopt), (LineSpan{1, 0, 2}));
  // Offsets count bytes: the second character starts at 2.
  EXPECT_EQ(FindInLines(lines, 0, "\xbb\xe7", std::nullopt), (LineSpan{0, 2, 2}));  // 사
  Program().languageIndex = kEnglish;
}

TEST_F(WordlistEditingTest, HistoryTitleAndPaths) {
  TextLines history = {"pear", "Apple", "plum"};
  // The entry differing only in letter case is replaced, and the new spelling goes to the front.
  PushFindHistory(history, "apple");
  EXPECT_EQ(history, (TextLines{"apple", "pear", "plum"}));

  EXPECT_EQ(WordlistEditorTitle("/p/English/Fruit.wlf", false, false), "Fruit - Wordlist Editor");
  EXPECT_EQ(WordlistEditorTitle("/p/English/English.mlf", true, true), "English -(Memo Pad) *");
  EXPECT_TRUE(IsMemoPadPath("/p/x.MLF"));
  // Only the last extension decides.
  EXPECT_FALSE(IsMemoPadPath("/p/x.mlf.wlf"));
  EXPECT_TRUE(IsWordlistPath("/p/x.WLF"));
  // Subfolders count as inside the language folder; the folder above it does not.
  EXPECT_TRUE(LiesInLanguageFolder(Disk("English/Basic/a.wlf")));
  EXPECT_FALSE(LiesInLanguageFolder(Disk("a.wlf")));
}

}  // namespace
}  // namespace tallomere
