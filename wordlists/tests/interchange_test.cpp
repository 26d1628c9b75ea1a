#include "wordlists/interchange.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dictionary/dictionary_index.h"
#include "wordlists/tests/wordlists_fixture.h"
#include "wordlists/wordlist_file.h"

namespace tallomere::testing {
namespace {

InterchangeEntry Entry(std::string word, std::string meaning, std::string lesson = {}) {
  InterchangeEntry e;
  e.word = std::move(word);
  e.meaning = std::move(meaning);
  e.lesson = std::move(lesson);
  return e;
}

// A plain-text note export as flash-card programs write it: header lines,
// HTML in the fields, a deck column, a quoted field with a tab and a line end.
TEST(InterchangeRead, TsvOfAFlashCardExport) {
  const InterchangeRead read = ReadTsv(
      "\xEF\xBB\xBF#separator:tab\n#html:true\n#notetype column:4\n#deck column:3\n"
      "apple\ta <b>round</b> fruit&nbsp;&amp; tree\tFruit\tBasic\n"
      "pear\t\"soft<br>\tsweet \"\"flesh\"\"\"\tFruit\tBasic\n"
      "\n"
      "go\tto move\tVerbs\tBasic\n");
  EXPECT_TRUE(read.problems.empty());
  ASSERT_EQ(read.entries.size(), 3u);
  EXPECT_EQ(read.entries[0], Entry("apple", "a round fruit & tree", "Fruit"));
  EXPECT_EQ(read.entries[1], Entry("pear", "soft\n\tsweet \"flesh\"", "Fruit"));
  EXPECT_EQ(read.entries[2], Entry("go", "to move", "Verbs"));
}

// A header naming a column far past any record's last (a damaged or made-up
// file) names none; the notes are read all the same.
TEST(InterchangeRead, TsvSpecialColumnPastEveryRecordIsIgnored) {
  for (const char* header : {"#deck column:99999999999999\n", "#guid column:4000000000\n"}) {
    const InterchangeRead read = ReadTsv(std::string(header) + "apple\ta fruit\n");
    EXPECT_TRUE(read.problems.empty()) << header;
    ASSERT_EQ(read.entries.size(), 1u) << header;
    EXPECT_EQ(read.entries[0], Entry("apple", "a fruit")) << header;
  }
}

// Header lines alone, the last without a line end: no notes, and nothing is
// read past the end of the text.
TEST(InterchangeRead, TsvOfHeaderLinesOnly) {
  const InterchangeRead headersOnly = ReadTsv(std::string_view("#html:true\nx", 10));
  EXPECT_TRUE(headersOnly.entries.empty());
  EXPECT_TRUE(headersOnly.problems.empty());
}

TEST(InterchangeRead, TsvColumnsAndSeparatorsByName) {
  const InterchangeRead read =
      ReadTsv("#separator:Semicolon\n#columns:Meaning;Word;Example\nround fruit;apple;An apple.\n");
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].word, "apple");
  EXPECT_EQ(read.entries[0].meaning, "round fruit");
  EXPECT_EQ(read.entries[0].example, "An apple.");
}

TEST(InterchangeRead, CsvAsTheRfcWritesIt) {
  const InterchangeRead withHeader = ReadCsv(
      "Word,Meaning,Example\r\nplum,\"a small, sweet fruit\",\"He said "
      "\"\"ripe\"\".\nTwice.\"\r\n");
  ASSERT_EQ(withHeader.entries.size(), 1u);
  EXPECT_EQ(withHeader.entries[0].meaning, "a small, sweet fruit");
  EXPECT_EQ(withHeader.entries[0].example, "He said \"ripe\".\nTwice.");
  // Without a header row: word, meaning, then the further columns.
  const InterchangeRead plain = ReadCsv("fig,a soft fruit,second\n");
  ASSERT_EQ(plain.entries.size(), 1u);
  EXPECT_EQ(plain.entries[0].meaning2, "second");
}

// Spreadsheets on the Macintosh still save "Macintosh" CSV and text, whose
// lines end with a CR alone.
TEST(InterchangeRead, LinesEndedByACrAloneAreLines) {
  const std::vector<InterchangeEntry> entries = {Entry("kiwi", "green"), Entry("fig", "sweet")};
  EXPECT_EQ(ReadCsv("word,meaning\rkiwi,green\rfig,sweet\r").entries, entries);
  EXPECT_EQ(ReadTsv("#separator:tab\rkiwi\tgreen\rfig\tsweet").entries, entries);
  // Mixed with CR LF, as when files of both systems were put together; a CR
  // inside quotes stays in the field.
  const std::vector<InterchangeEntry> mixed = {Entry("kiwi", "green"), Entry("fig", "sweet"),
                                               Entry("plum", "purple\rdark")};
  EXPECT_EQ(ReadCsv("kiwi,green\r\nfig,sweet\rplum,\"purple\rdark\"\r\n").entries, mixed);
  EXPECT_EQ(ReadTsv("kiwi\tgreen\nfig\tsweet\rplum\t\"purple\rdark\"\n").entries, mixed);
}

// A NUL byte, which no text holds, is left out of a field; the rest of the
// field stays, the word included.
TEST(InterchangeRead, NulBytesAreLeftOutOfFields) {
  using namespace std::string_literals;
  const std::string text = "ki\0wi\ta green\0 fruit\t\"sweet\0\"\n"s;
  InterchangeEntry kiwi = Entry("kiwi", "a green fruit");
  kiwi.meaning2 = "sweet";
  EXPECT_EQ(ReadTsv(text).entries, std::vector{kiwi});
  std::string csv = text;
  std::replace(csv.begin(), csv.end(), '\t', ',');
  EXPECT_EQ(ReadCsv(csv).entries, std::vector{kiwi});
}

TEST(InterchangeRead, BadInputIsReportedPerEntry) {
  const struct {
    const char* name;
    std::string text;
    std::size_t entries;
    std::string problem;
  } rows[] = {
      {"unterminated_quote", "a,b\n\"open,quote\nc,d\n", 1, "line 2: a quoted field is not closed"},
      {"not_utf8", "a,b\nbad\xFF,c\n", 1, "line 2: not UTF-8 text"},
      {"no_word", ",meaning\nb,c\n", 1, "line 1: no word"},
      {"overlong_line", "a,b\n" + std::string(kLongestInterchangeRecord + 10, 'x') + "\nc,d\n", 2,
       "line 2: longer than a word's texts can be"},
  };
  for (const auto& row : rows) {
    const InterchangeRead read = ReadCsv(row.text);
    EXPECT_EQ(read.entries.size(), row.entries) << row.name;
    ASSERT_EQ(read.problems.size(), 1u) << row.name;
    EXPECT_EQ(read.problems[0].rfind(row.problem, 0), 0u) << row.name << ": " << read.problems[0];
  }
}

TEST(InterchangeRead, HtmlBecomesText) {
  const std::pair<const char*, const char*> rows[] = {
      {"<div>one</div><div>two</div>", "one\ntwo"},
      {"a&lt;b&gt; &quot;c&quot; &#233;&#x4E00;", "a<b> \"c\" é一"},
      {"line<br/>break<br>", "line\nbreak"},
      {"5 &unknown; 6 & 7", "5 &unknown; 6 & 7"},
      {"3 <b>&lt;</b> 5 < 7", "3 < 5 < 7"},
  };
  for (const auto& [html, text] : rows) EXPECT_EQ(HtmlToText(html), text) << html;
}

TEST(InterchangeWrite, TsvAndCsvReadBackWhatTheyWrote) {
  InterchangeEntry full = Entry("pear", "a fruit, \"soft\"\nand sweet", "Fruit");
  full.pronunciation = "'pe@R";
  full.part = "n.";
  full.meaning2 = "tab\there";
  full.example = "A pear.";
  full.example2 = "Two pears.";
  full.reference = "Latin pirum";
  const std::vector<InterchangeEntry> entries = {full, Entry("go", "to move")};
  EXPECT_EQ(ReadTsv(WriteTsv(entries)).entries, entries);
  EXPECT_EQ(ReadCsv(WriteCsv(entries)).entries, entries);
  // A first word beginning with '#' on a line holding a colon is no header line.
  const std::vector<InterchangeEntry> hash = {Entry("#hashtag", "a tag: #word"), full};
  EXPECT_EQ(ReadTsv(WriteTsv(hash)).entries, hash);
  EXPECT_EQ(ReadCsv(WriteCsv(hash)).entries, hash);
  EXPECT_EQ(WriteCsv({Entry("go", "to move")}),
            "word,pronunciation,part,meaning,2nd meaning,example,2nd example,reference,lesson\r\n"
            "go,,,to move,,,,,\r\n");
}

TEST(InterchangeFormat, ByNameAndExtension) {
  EXPECT_EQ(InterchangeFormatNamed("KVTML"), InterchangeFormat::kKvtml);
  EXPECT_EQ(InterchangeFormatOfPath("/a/notes.txt"), InterchangeFormat::kTsv);
  EXPECT_EQ(InterchangeFormatOfPath("/a/list.csv"), InterchangeFormat::kCsv);
  EXPECT_FALSE(InterchangeFormatOfPath("/a/list").has_value());
}

class InterchangeImport : public WordlistsTest {};

TEST_F(InterchangeImport, RegistersMergesAndWritesAWordlistPerLesson) {
  CNorlVoca apple;
  apple.spelling = "apple";
  apple.meaning = "old meaning";
  ASSERT_GE(RegisterWord(apple), 0);
  InterchangeImportOptions options;
  options.wordbook = "Course";
  options.wordlist = "Rest";
  options.method = DdfMethod::kOverwrite;
  const InterchangeImportResult result = ImportInterchangeEntries(
      {Entry("apple", "new meaning", "One"), Entry("pear", "a fruit", "Two"),
       Entry("plum", "a fruit"), Entry("\xD0\xBF\xD0\xB8", "pie"), Entry("1st", "first"),
       Entry(std::string(52, 'a'), "too long"), Entry("quince", std::string(1000, 'q'))},
      options);
  EXPECT_EQ(result.imported, 3);
  EXPECT_EQ(result.wordlists,
            (std::vector<std::string>{"English\\Course\\One.wlf", "English\\Course\\Two.wlf",
                                      "English\\Course\\Rest.wlf"}));
  // The Cyrillic word, the digit, the 52 letters, the meaning the DDF import would cut.
  ASSERT_EQ(result.problems.size(), 4u);
  EXPECT_LT(FindWord("пи"), 0);
  EXPECT_LT(FindWord("quince"), 0);
  CNorlVoca read;
  ASSERT_EQ(read.Load(static_cast<WordNumber>(FindWord("apple"))), WordIo::kOk);
  EXPECT_EQ(read.meaning, "new meaning");
  EXPECT_GE(FindWord("plum"), 0);
  std::vector<InterchangeEntry> back;
  ASSERT_TRUE(CollectWordlistEntries(Disk("English/Course/Two.wlf"), back));
  EXPECT_EQ(back, (std::vector<InterchangeEntry>{Entry("pear", "a fruit")}));
  // A second import of the same lesson names writes new wordlists beside.
  EXPECT_EQ(ImportInterchangeEntries({Entry("pear", "a fruit", "Two")}, options).wordlists,
            (std::vector<std::string>{"English\\Course\\Two(2).wlf"}));
}

// A file named in letters the language cannot write (a Japanese name for
// English words) gives its words the wordlist every nameless import gets.
TEST_F(InterchangeImport, AWordlistNameTheCodePageCannotHoldIsNotUsed) {
  InterchangeImportOptions options;
  options.wordlist = "\xE6\x97\xA5\xE6\x9C\xAC";
  const InterchangeImportResult result =
      ImportInterchangeEntries({Entry("plum", "a fruit")}, options);
  EXPECT_EQ(result.imported, 1);
  EXPECT_EQ(result.wordlists, (std::vector<std::string>{"English\\Imported.wlf"}));
}

// A lesson name holding a NUL byte (a damaged file) still names a wordlist
// file of its own, not a file cut short at the NUL.
TEST_F(InterchangeImport, ALessonNameWithANulByteNamesAWordlistFile) {
  const InterchangeImportResult result =
      ImportInterchangeEntries({Entry("plum", "a fruit", std::string("Fruit\0s", 7))}, {});
  EXPECT_EQ(result.wordlists, (std::vector<std::string>{"English\\Fruit-s.wlf"}));
  EXPECT_TRUE(std::filesystem::is_regular_file(Disk("English/Fruit-s.wlf")));
  EXPECT_FALSE(std::filesystem::exists(Disk("English/Fruit")));
}

// Lesson names longer than a file name can be are cut to fit (counted in the
// disk's UTF-8, never inside a character), so their words still get a wordlist.
TEST_F(InterchangeImport, ALessonNameTooLongForTheDiskIsCut) {
  std::string accents;
  for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";  // é, two bytes on disk
  const std::vector<InterchangeEntry> entries = {Entry("plum", "a fruit", std::string(300, 'L')),
                                                 Entry("fig", "sweet", accents)};
  for (const char* again : {"", "(2)"}) {
    const InterchangeImportResult result = ImportInterchangeEntries(entries, {});
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    EXPECT_EQ(result.wordlists,
              (std::vector<std::string>{"English\\" + std::string(239, 'L') + again + ".wlf",
                                        "English\\" + std::string(119, '\xE9') + again + ".wlf"}));
  }
  std::vector<WordNumber> words;
  EXPECT_EQ(ReadWordlist(Disk("English/" + accents.substr(0, 238) + ".wlf"), words), 1);
}

TEST_F(InterchangeImport, RefusesUtf16Files) {
  const std::string path = Disk("English/notes.txt");
  std::ofstream(path, std::ios::binary) << std::string(
      "\xFF\xFE"
      "a\0\tb\0",
      8);
  std::string error;
  EXPECT_FALSE(ReadInterchangeFile(path, error).has_value());
  EXPECT_NE(error.find("UTF-16"), std::string::npos) << error;
}

}  // namespace
}  // namespace tallomere::testing
