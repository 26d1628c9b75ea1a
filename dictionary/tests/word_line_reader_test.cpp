/*
 * Checks that text is cut into lines in the same way by two routes: a reader that takes a file in
 * pieces and a splitter that works on text in memory. The size parameter counts one byte beyond a
 * line's content, so size 4 gives at most three bytes. The rest of a longer line is either
 * discarded or returned as further lines, depending on the mode. The table of cases serves both
 * routes, and later tests aim at double-byte characters and at the border between two file reads.
 */
#include "dictionary/word_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/language.h"
#include "dictionary/word_line_splitter.h"
#include "testing/temp_program_folder.h"

namespace tallomere {
namespace {

struct LineCase {
  const char* name;
  std::string file;
  std::size_t bufferSize;
  LongLine rest;
  std::vector<std::string> lines;
};

class WordLineReaderTest : public ::testing::TestWithParam<LineCase> {
 protected:
  testing::TempProgramFolder folder_;
};

std::vector<std::string> ReadAll(const std::string& path, std::size_t size, LongLine rest) {
  WordLineReader reader;
  // A failed open is reported but does not stop the function; reading then yields no line and the
  // result is empty.
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  std::string line;
  while (ReadWordLine(size, reader, line, rest)) lines.push_back(line);
  // Shows that the loop ended at the end of the file and not at some line in the middle.
  EXPECT_EQ(reader.Position(), reader.Length());
  return lines;
}

TEST_P(WordLineReaderTest, ReadsAndTrims) {
  const LineCase& c = GetParam();
  folder_.WriteFile("lines.txt", c.file);
  EXPECT_EQ(ReadAll(folder_.Path() + "lines.txt", c.bufferSize, c.rest), c.lines);
}

// Defined before the table because initialisation within one source file follows the order of
// definition, and the table copies from it.
const std::string kLong(10000, 'x');

// Leading spaces, tabs and controls are removed, but a trailing tab stays. A NUL ends the text of
// its line while reading goes on after the line end: ab, NUL, cd gives ab, and the next line is
// ef. In the exact-fit case five bytes fill a size of 6, and the CR behind them does not count as
// overflow.
const LineCase kLineCases[] = {
    {"crlf_and_lf_both_end_lines",
     "one\r\ntwo\nthree",
     100,
     LongLine::kDiscard,
     {"one", "two", "three"}},
    {"trailing_spaces_and_leading_controls",
     "  \t\x01 word  \r\n",
     100,
     LongLine::kDiscard,
     {"word"}},
    {"trailing_tab_stays", "word\t\n", 100, LongLine::kDiscard, {"word\t"}},
    {"stray_cr_inside_stays", "a\rb\n", 100, LongLine::kDiscard, {"a\rb"}},
    {"high_bytes_are_text", "\xA4\xA1word\n", 100, LongLine::kDiscard, {"\xA4\xA1word"}},
    {"empty_lines_kept", "\n\r\n\nx", 100, LongLine::kDiscard, {"", "", "", "x"}},
    {"nul_ends_the_text", std::string("ab\0cd\nef\n", 9), 100, LongLine::kDiscard, {"ab", "ef"}},
    {"exact_fit_not_cut", "12345\r\nnext\n", 6, LongLine::kDiscard, {"12345", "next"}},
    {"long_line_rest_discarded",
     kLong + "\r\nnext\n",
     1000,
     LongLine::kDiscard,
     {std::string(999, 'x'), "next"}},
    {"long_line_rest_is_next_piece",
     "abcdefgh\nz\n",
     4,
     LongLine::kNextPiece,
     {"abc", "def", "gh", "z"}},
    {"long_last_line_without_end", "abcdefgh", 4, LongLine::kDiscard, {"abc"}},
    {"empty_file", "", 100, LongLine::kDiscard, {}},
};

INSTANTIATE_TEST_SUITE_P(WordLine, WordLineReaderTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& row) { return std::string(row.param.name); });

std::vector<std::string> SplitAll(std::string_view text, std::size_t size) {
  WordLineSplitter splitter(text, size);
  std::vector<std::string> lines;
  std::string_view line;
  while (splitter.Next(line)) lines.emplace_back(line);
  return lines;
}

// A text split in memory gives the lines the reader gives for the same file
// read in pieces, whatever its shape.
TEST(WordLineSplitter, SplitsAsTheReaderReadsInPieces) {
  testing::TempProgramFolder folder;
  std::vector<std::string> texts;
  for (const LineCase& c : kLineCases) texts.push_back(c.file);
  texts.insert(texts.end(), {"abc\r", "abc\r\r\n", "  \r\n", "abc\n\r", "\r", "x\0\n",
                             std::string("a\0b\r\nc", 7)});
  for (const std::size_t size : {2, 4, 5, 6, 100}) {
    for (const std::string& text : texts) {
      // Pieces of 3 and 4 bytes end just before a CR, an LF or the end.
      for (const std::string& shaped : {text, "abc" + text, "abcd" + text, text + "abcd"}) {
        // The trace prints the text escaped, since control characters would be hard to see in a
        // failure report.
        SCOPED_TRACE(::testing::PrintToString(shaped) + " " + std::to_string(size));
        folder.WriteFile("lines.txt", shaped);
        EXPECT_EQ(SplitAll(shaped, size),
                  ReadAll(folder.Path() + "lines.txt", size, LongLine::kNextPiece));
      }
    }
  }
}

TEST(WordLineReaderCodePage, NeverCutsADoubleByteCharacter) {
  testing::TempProgramFolder folder(kKorean);
  // "a" then three two-byte characters: a 4-byte buffer holds 3 bytes, which
  // would end inside the second character.
  folder.WriteFile("k.txt", "a\xB0\xA1\xB0\xA2\xB0\xA3\n");
  // The second piece has room for a third byte, but that would be the first half of the last
  // character, so it stops at two.
  EXPECT_EQ(ReadAll(folder.Path() + "k.txt", 4, LongLine::kNextPiece),
            (std::vector<std::string>{"a\xB0\xA1", "\xB0\xA2", "\xB0\xA3"}));
  EXPECT_EQ(ReadAll(folder.Path() + "k.txt", 4, LongLine::kDiscard),
            (std::vector<std::string>{"a\xB0\xA1"}));
  EXPECT_EQ(SplitAll("a\xB0\xA1\xB0\xA2\xB0\xA3\n", 4),
            (std::vector<std::string>{"a\xB0\xA1", "\xB0\xA2", "\xB0\xA3"}));
}

// The file is read 64 KiB at a time: a line that starts shortly before the
// end of the first read comes out whole, cut or in pieces as anywhere else.
TEST(WordLineReaderFile, LinesAcrossTheEndOfAReadComeOutAsElsewhere) {
  constexpr std::size_t kFirstRead = 64 * 1024;
  constexpr std::size_t kBuffer = 1000;  // 999 bytes of content
  std::string longLine(2500, ' ');
  for (std::size_t i = 0; i < longLine.size(); ++i) longLine[i] = static_cast<char>('a' + i % 26);
  for (const std::size_t ahead : {1, 2, 3, 500, 998, 999, 1000, 1001, 1002, 2000}) {
    for (const LongLine rest : {LongLine::kDiscard, LongLine::kNextPiece}) {
      SCOPED_TRACE(std::to_string(ahead) + (rest == LongLine::kDiscard ? " discard" : " pieces"));
      std::string file;
      std::vector<std::string> expected;
      // Filler lines of 100 bytes stop with 100 to 199 bytes left, which the g line below fills
      // exactly. For ahead = 1 the filler ends at 65,400, and 134 letters plus a line feed reach
      // 65,535.
      while (file.size() + 200 <= kFirstRead - ahead) {
        expected.push_back(std::string(98, 'f'));
        file += expected.back() + "\r\n";
      }
      expected.push_back(std::string(kFirstRead - ahead - file.size() - 1, 'g'));
      file += expected.back() + "\n";
      // The long line starts 'ahead' bytes before the end of the first read.
      file += longLine + "\r\n" + "short\r\n" + std::string(999, 's') + "\r\nlast";
      if (rest == LongLine::kDiscard) {
        expected.push_back(longLine.substr(0, 999));
      } else {
        // 2,500 bytes give pieces of 999, 999 and 502; substr shortens the last by itself.
        for (std::size_t at = 0; at < longLine.size(); at += 999)
          expected.push_back(longLine.substr(at, 999));
      }
      expected.insert(expected.end(), {"short", std::string(999, 's'), "last"});
      testing::TempProgramFolder folder;
      folder.WriteFile("lines.txt", file);
      EXPECT_EQ(ReadAll(folder.Path() + "lines.txt", kBuffer, rest), expected);
    }
  }
}

TEST(WordLineReaderFile, MissingFileDoesNotOpen) {
  testing::TempProgramFolder folder;
  WordLineReader reader;
  EXPECT_FALSE(reader.Open(folder.Path() + "missing.txt"));
  std::string line;
  // A reader that did not open returns false, so a loop over it ends at once.
  EXPECT_FALSE(ReadWordLine(100, reader, line));
}

}  // namespace
}  // namespace tallomere
