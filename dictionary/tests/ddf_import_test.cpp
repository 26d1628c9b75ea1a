/*
 * Runs DDF import and export against a real dictionary in a temporary folder and checks stored
 * words, returned counts and the texts shown. Import tests write a file, let ReadDdfHeader fill
 * the field map and hand that map with the chosen options to ImportDdf, then look the words up
 * again through the index. Round-trip tests export with ExportDdf and feed the result back in. The
 * fixture's dictionary and scripted user interface are shared by both directions, so button
 * presses and answers must be queued before the call that meets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/language.h"
#include "base/messages.h"
#include "dictionary/ddf_exporter.h"
#include "dictionary/ddf_header_reader.h"
#include "dictionary/ddf_importer.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/tests/dictionary_fixture.h"

namespace tallomere {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class DdfImportTest : public testing::DictionaryTest {
 protected:
  std::string Path() const { return folder_.Path() + "in.ddf"; }

  // Writes a DDF with the given field line and record lines (each record's
  // lines joined, records separated by an empty line).
  void WriteDdf(const std::string& fields, const std::vector<std::vector<std::string>>& records,
                bool withEnd = true) {
    // An empty record list still writes a count of 1, because ReadDdfHeader refuses a count of 0
    // and Import would then stop at the header.
    std::string text = "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n" +
                       std::to_string(records.size() ? records.size() : 1) +
                       "\r\n[DDF HEADER FIELD]\r\n" + fields +
                       "\r\n[DDF HEADER END]\r\n\r\n[DDF VOCA BEGIN]\r\n";
    for (const auto& record : records) {
      // A record needs one line per field, in field order. An empty value is an empty line of its
      // own, so {"run", ""} is written as the word, the empty value and then the separator.
      for (const auto& line : record) text += line + "\r\n";
      text += "\r\n";
    }
    // Without the end tag a test can append further raw lines as if they were records.
    if (withEnd) text += "[DDF VOCA END]\r\n";
    WriteBytes(Path(), text);
  }

  // Reads the header and imports with the given choices; every item of the
  // file is applied unless 'applied' is given.
  int Import(std::optional<DdfWords> words, std::optional<DdfMethod> method,
             std::optional<std::vector<int>> applied = std::nullopt) {
    DdfImportOptions options;
    options.path = Path();
    // -100 keeps a header failure apart from ImportDdf's own -1, which MissingVocaBeginIsReported
    // expects.
    if (ReadDdfHeader(Path(), options.fieldMap) < 0) return -100;
    // The field map says which line of a record belongs to which item; appliedItems says which of
    // those items reach the dictionary.
    options.appliedItems = applied ? *applied : options.fieldMap.items;
    // An absent choice is passed on as absent, so that the import's own defaults are what gets
    // tested.
    options.words = words;
    options.method = method;
    return ImportDdf(options);
  }

  static std::int64_t Register(const std::string& spelling, const std::string& meaning = "",
                               std::uint16_t parts = 0) {
    CNorlVoca word;
    word.spelling = spelling;
    word.meaning = meaning;
    word.partBits = parts;
    return RegisterWord(word);
  }

  static CNorlVoca Word(const std::string& spelling) {
    CNorlVoca word;
    // An unknown spelling yields a default-built word instead of a failure, so tests that a word
    // is absent ask FindWord for -1.
    const std::int64_t n = FindWord(spelling);
    if (n >= 0) {
      EXPECT_EQ(word.Load(static_cast<WordNumber>(n)), WordIo::kOk);
    }
    return word;
  }

  std::string Total(int n) const { return MessagePrintf(msg::kTotalItemsProcessed, n); }
};

struct MergeCase {
  const char* name;
  DdfMethod method;
  const char* stored;
  const char* line;
  const char* result;
};

class DdfImportMergeTest : public DdfImportTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(DdfImportMergeTest, MergesMeaningByMethod) {
  const MergeCase& c = GetParam();
  ASSERT_EQ(Register("run", c.stored), 0);
  WriteDdf("(word)(meaning)", {{"run", c.line}});
  // The result counts records taken, not words altered: rows that leave the meaning as it was also
  // expect 1.
  EXPECT_EQ(Import(DdfWords::kAll, c.method), 1);
  EXPECT_EQ(Word("run").meaning, c.result);
}

// Filling touches an empty field alone. Appending joins with "; " and skips a text already
// contained, so "go; run" plus "run" stays as it is. An empty line erases nothing under overwrite
// or append.
const MergeCase kMergeCases[] = {
    {"fill_keeps_set_field", DdfMethod::kFillEmpty, "go", "run", "go"},
    {"fill_sets_empty_field", DdfMethod::kFillEmpty, "", "run", "run"},
    {"overwrite_replaces", DdfMethod::kOverwrite, "go", "run", "run"},
    {"overwrite_ignores_empty_line", DdfMethod::kOverwrite, "go", "", "go"},
    {"append_with_separator", DdfMethod::kAppend, "go", "run", "go; run"},
    {"append_skips_contained", DdfMethod::kAppend, "go; run", "run", "go; run"},
    {"append_to_empty", DdfMethod::kAppend, "", "run", "run"},
    {"append_ignores_empty_line", DdfMethod::kAppend, "go", "", "go"},
};

INSTANTIATE_TEST_SUITE_P(DdfImport, DdfImportMergeTest, ::testing::ValuesIn(kMergeCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct PartCase {
  const char* name;
  DdfMethod method;
  std::uint16_t stored;
  const char* line;
  std::uint16_t result;
};

class DdfImportPartTest : public DdfImportTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(DdfImportPartTest, MergesPartBitsByMethod) {
  const PartCase& c = GetParam();
  ASSERT_EQ(Register("run", "", c.stored), 0);
  WriteDdf("(word)(part)", {{"run", c.line}});
  EXPECT_EQ(Import(DdfWords::kAll, c.method), 1);
  EXPECT_EQ(Word("run").partBits, c.result);
}

// The line "n.v." stands for bits 1 and 2, so appending it to 4 gives 7. "N.E." gives 1 + 8 = 9,
// which also shows that capitals are accepted. A line without parts leaves the stored bits alone
// even when overwriting.
const PartCase kPartCases[] = {
    {"append_adds_bits", DdfMethod::kAppend, 4, "n.v.", 7},
    {"overwrite_replaces_bits", DdfMethod::kOverwrite, 4, "n.", 1},
    {"overwrite_keeps_without_bits", DdfMethod::kOverwrite, 4, "", 4},
    {"fill_keeps_bits", DdfMethod::kFillEmpty, 4, "n.", 4},
    {"fill_sets_missing_bits", DdfMethod::kFillEmpty, 0, "N.E.", 9},
};

INSTANTIATE_TEST_SUITE_P(DdfImport, DdfImportPartTest, ::testing::ValuesIn(kPartCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DdfImportTest, NoChoiceMeansAllWordsAndFillEmpty) {
  ASSERT_EQ(Register("go", "move"), 0);
  WriteDdf("(word)(meaning)(origin)", {{"go", "walk", "old"}, {"new", "fresh", ""}});
  // Both records count: "go" keeps its meaning but gains the empty origin, and "new" is
  // registered.
  EXPECT_EQ(Import(std::nullopt, std::nullopt), 2);
  EXPECT_EQ(Word("go").meaning, "move");
  EXPECT_EQ(Word("go").origin, "old");
  EXPECT_EQ(Word("new").meaning, "fresh");
  EXPECT_EQ(ui_.LastText(), Total(2));
}

TEST_F(DdfImportTest, OnlyWordsInDictionarySkipsNewOnes) {
  ASSERT_EQ(Register("go"), 0);
  WriteDdf("(word)(meaning)", {{"fresh", "new"}, {"go", "move"}});
  // "fresh" is passed over without ending the import and is not counted; the record after it is
  // still merged.
  EXPECT_EQ(Import(DdfWords::kInDictionary, DdfMethod::kOverwrite), 1);
  EXPECT_EQ(FindWord("fresh"), -1);
  EXPECT_EQ(Word("go").meaning, "move");
  EXPECT_EQ(StoreCount(kMainStore), 1u);
}

TEST_F(DdfImportTest, OnlyWordsNotInDictionaryLeavesExistingOnes) {
  ASSERT_EQ(Register("go", "move"), 0);
  WriteDdf("(word)(meaning)", {{"go", "walk"}, {"fresh", "new"}});
  EXPECT_EQ(Import(DdfWords::kNotInDictionary, DdfMethod::kOverwrite), 1);
  EXPECT_EQ(Word("go").meaning, "move");
  EXPECT_EQ(Word("fresh").meaning, "new");
}

// Deleting number 1 leaves a gap that "b" fills; "c" then gets 3, the next number at the end. "B"
// merges into "b", so three records are counted while the store holds a0, b, a2 and c.
TEST_F(DdfImportTest, NewWordsTakeFreeNumbersAndAreIndexed) {
  ASSERT_EQ(Register("a0"), 0);
  ASSERT_EQ(Register("a1"), 1);
  ASSERT_EQ(Register("a2"), 2);
  ASSERT_EQ(DeleteWord(1, "a1"), 0);
  WriteDdf("(word)", {{"b"}, {"c"}, {"B"}});
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kFillEmpty), 3);
  EXPECT_EQ(FindWord("b"), 1);  // the deleted number is reused first
  EXPECT_EQ(FindWord("c"), 3);
  EXPECT_EQ(StoreCount(kMainStore), 4u);  // "B" is the same word as "b"
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(DdfImportTest, ItemsNotAppliedAreLeftAlone) {
  ASSERT_EQ(Register("go"), 0);
  WriteDdf("(word)(meaning)(reference)", {{"go", "move", "p. 4"}});
  // The meaning is left out of the applied items, yet its line must still be read. Otherwise
  // "move" would land in the reference.
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kOverwrite, std::vector<int>{0, 8}), 1);
  EXPECT_EQ(Word("go").meaning, "");
  EXPECT_EQ(Word("go").reference, "p. 4");
}

TEST_F(DdfImportTest, OverlongWordLineIsSkippedAndNextLineIsTheWord) {
  // The first line has 52 bytes and is dropped whole. The record then starts at "next", and the
  // line after it is the meaning; the look-up with 51 bytes shows that no shortened word was
  // stored.
  WriteDdf("(word)(meaning)", {{std::string(52, 'w'), "next", "meaning of next"}});
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kFillEmpty), 1);
  EXPECT_EQ(Word("next").meaning, "meaning of next");
  EXPECT_EQ(FindWord(std::string(51, 'w')), -1);
}

// "2two" starts with a digit, which ends the import at once: "three" is not reached, but "one"
// stays. The closing total is still shown after the error, and the progress window must be closed
// on this way out too.
TEST_F(DdfImportTest, WordFailingWordStartEndsImportKeepingEarlierWords) {
  WriteDdf("(word)(meaning)", {{"one", "1"}, {"2two", "2"}, {"three", "3"}});
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kFillEmpty), 1);
  EXPECT_GE(FindWord("one"), 0);
  EXPECT_EQ(FindWord("three"), -1);
  EXPECT_EQ(ui_.Texts(),
            (std::vector<std::string>{MessageText(msg::kSpellingCannotBeRegistered), Total(1)}));
  ASSERT_EQ(ui_.Progress().size(), 1u);
  EXPECT_TRUE(ui_.Progress()[0].closed);
}

TEST_F(DdfImportTest, HeaderWithoutWordItemTakesNothing) {
  ASSERT_EQ(Register("go", "move"), 0);
  // These names map to items 4 and 7. Without item 0 no record has a spelling to look up, so
  // nothing is counted or changed.
  WriteDdf("(meaning1)(example2)", {{"go", "ex"}});
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kOverwrite), 0);
  EXPECT_EQ(Word("go").meaning, "move");
  EXPECT_EQ(StoreCount(kMainStore), 1u);
}

TEST_F(DdfImportTest, RecordCutByEndOfFileIsNotSaved) {
  WriteDdf("(word)(meaning)(origin)", {{"one", "1", "o"}}, false);
  // The added record has two of its three lines when the file ends, so it must be dropped although
  // its spelling is known.
  std::string text = ReadBytes(Path()) + "two\r\n2\r\n";
  WriteBytes(Path(), text);
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kFillEmpty), 1);
  EXPECT_EQ(FindWord("two"), -1);
}

// The stored value is cut to kDdfRecordBuffer - 1 bytes and the rest of the line must be thrown
// away. If it were read as the next line, "o1" would be taken for something else and every later
// record would shift.
TEST_F(DdfImportTest, LongValueLineIsCutAndRecordsStayInStep) {
  WriteDdf("(word)(meaning)(origin)",
           {{"one", std::string(10000, 'm'), "o1"}, {"two", "m2", std::string(10000, 'o')}});
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kFillEmpty), 2);
  EXPECT_EQ(Word("one").meaning, std::string(kDdfRecordBuffer - 1, 'm'));
  EXPECT_EQ(Word("one").origin, "o1");
  EXPECT_EQ(Word("two").meaning, "m2");
  EXPECT_EQ(StoreCount(kMainStore), 2u);
}

TEST_F(DdfImportTest, BinaryGarbageRecordsChangeNoExistingWord) {
  ASSERT_EQ(Register("go", "move"), 0);
  std::string garbage;
  // The multiplier is odd, so each run of 256 steps yields every byte value once, zero and line
  // breaks included. The sequence is the same on every run.
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
  WriteDdf("(word)(meaning)", {});
  // The end tag is cut off first, so that the garbage stands where records are read.
  WriteBytes(Path(),
             ReadBytes(Path()).substr(0, ReadBytes(Path()).find("[DDF VOCA END]")) + garbage);
  const int imported = Import(DdfWords::kAll, DdfMethod::kFillEmpty);
  // How many records the garbage makes is left open; what matters is that no existing word changes
  // and the dictionary stays consistent.
  EXPECT_GE(imported, 0);
  EXPECT_EQ(Word("go").meaning, "move");
  EXPECT_TRUE(CheckDictionary().empty());
}

TEST_F(DdfImportTest, MissingVocaBeginIsReported) {
  WriteBytes(Path(),
             "[DDF HEADER BEGIN]\n[DDF HEADER COUNT]\n1\n[DDF HEADER FIELD]\n(word)\n"
             "[DDF HEADER END]\nrun\n");
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kFillEmpty), -1);
  EXPECT_EQ(ui_.Texts(),
            std::vector<std::string>{MessageWith(msg::kDdfTagNotFound, "[DDF VOCA BEGIN]")});
  // The tag is looked for before the progress window opens, so a failure here shows none.
  EXPECT_TRUE(ui_.Progress().empty());
}

TEST_F(DdfImportTest, StopAnsweredYesEndsImport) {
  WriteDdf("(word)", {{"one"}, {"two"}, {"three"}});
  // The first poll passes and "one" is imported; the press at the second poll asks the question
  // before "two" is taken.
  ui_.PressProgressButtonAtPoll(2);
  ui_.QueueAnswers({Answer::kYes});
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kFillEmpty), 1);
  EXPECT_EQ(FindWord("two"), -1);
  ASSERT_EQ(ui_.Progress().size(), 1u);
  EXPECT_EQ(ui_.Progress()[0].title, caption::kImportingWordData);
  EXPECT_EQ(ui_.Progress()[0].buttonCaption, caption::kStop);
  EXPECT_EQ(ui_.Progress()[0].texts.back(), "1 words imported");
}

TEST_F(DdfImportTest, StopAnsweredNoGoesOn) {
  WriteDdf("(word)", {{"one"}, {"two"}, {"three"}});
  ui_.PressProgressButtonAtPoll(2);
  ui_.QueueAnswers({Answer::kNo});
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kFillEmpty), 3);
  // The question is recorded among the texts, ahead of the total. All three words are in, so the
  // interrupted record was not lost.
  EXPECT_EQ(ui_.Texts(),
            (std::vector<std::string>{MessageText(msg::kAskStopProcessing), Total(3)}));
}

TEST_F(DdfImportTest, FullDictionarySkipsNewWordsButMergesExisting) {
  // A header file of 60,000 used records: the last one is "last".
  CloseDictionary(true);
  // Starts as zeros, so a spelling written at the start of a record is already terminated.
  std::string fat(static_cast<std::size_t>(kMaxWords) * kHeaderSize, '\0');
  for (std::size_t r = 0; r < kMaxWords; ++r) {
    fat[r * kHeaderSize] = 'x';
    for (std::size_t b = 56; b < 60; ++b) fat[r * kHeaderSize + b] = '\xFF';
  }
  const std::string last = "last";
  // Overwrites the 'x' of the final record; its number is therefore kMaxWords - 1.
  fat.replace((kMaxWords - 1) * kHeaderSize, last.size(), last);
  WriteBytes(HeaderFilePath(kMainStore), fat);
  ASSERT_EQ(OpenDictionary(true), 0);
  // The header file was written by hand and the index knows none of its words. The import finds
  // words through the index, so "last" has to be entered here.
  ASSERT_EQ(IndexWord(kMaxWords - 1, last, true), 0);

  // "fresh" needs a new number and none is free. It comes first to show that the import reports
  // this and goes on to "last".
  WriteDdf("(word)(meaning)", {{"fresh", "new"}, {"last", "end"}});
  EXPECT_EQ(Import(DdfWords::kAll, DdfMethod::kFillEmpty), 1);
  EXPECT_EQ(FindWord("fresh"), -1);
  EXPECT_EQ(Word("last").meaning, "end");
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{MessageText(msg::kDictionaryFull), Total(1)}));
}

class DdfRoundTripTest : public DdfImportTest {
 protected:
  std::string OutPath() const { return folder_.Path() + "out.ddf"; }

  // The words are given by number, and the order of the items sets the order of the lines in a
  // record. With plain false, texts are scrambled.
  int Export(const std::vector<WordNumber>& words, const std::vector<int>& items, bool plain) {
    DdfExportOptions options;
    options.path = OutPath();
    options.words = words;
    options.appliedItems = items;
    options.plain = plain;
    return ExportDdf(options);
  }
};

TEST_F(DdfRoundTripTest, ExportWritesTheLayoutExactly) {
  ASSERT_EQ(Register("run", "go fast", kVerb | kNoun), 0);
  // Loads the stored record so that Save writes it back under the same number with the
  // pronunciation added.
  CNorlVoca word = Word("run");
  word.pronunciation = "r^n";
  ASSERT_EQ(word.Save(), WordIo::kOk);
  EXPECT_EQ(Export({0}, {0, 4, 1, 2}, true), 1);
  EXPECT_EQ(ReadBytes(OutPath()),
            "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n1\r\n[DDF HEADER FIELD]\r\n"
            "(word)(meaning)(pronunciation)(part)\r\n[DDF HEADER END]\r\n\r\n"
            "[DDF VOCA BEGIN]\r\nrun\r\ngo fast\r\nr^n\r\nn.v.\r\n\r\n[DDF VOCA END]\r\n");
  EXPECT_EQ(ui_.LastText(), Total(1));

  // Scrambled: the word and part lines stay plain.
  EXPECT_EQ(Export({0}, {0, 4, 2}, false), 1);
  const std::string text = ReadBytes(OutPath());
  // A scrambled text is the rotated bytes behind a "//" mark, which is how the meaning is told
  // apart from the plain lines around it.
  EXPECT_NE(text.find("\r\nrun\r\n//" + RotateDdfBytes("go fast", true) + "\r\nn.v.\r\n"),
            std::string::npos);
}

TEST_F(DdfRoundTripTest, ExportedItemsMapBackOnImport) {
  // The values are chosen to collide with the format: a line break inside a one-line value,
  // backslashes, and a plain text that itself begins with the scramble mark.
  CNorlVoca word;
  word.spelling = "Polish";
  word.meaning = "of Poland";
  word.pronunciation = "pOlJS";
  word.example = "Polish vodka\r\nPolish cities";
  word.example2 = "//not scrambled";
  word.reference = "C:\\refs\\p.txt";
  word.partBits = kAdjective;
  ASSERT_EQ(RegisterWord(word), 0);
  ASSERT_EQ(Register("other", "else", kVerb), 1);
  const std::vector<int> items{0, 4, 1, 2, 6, 7, 8};
  std::vector<std::string> files;
  // Both files are made before either is imported, because the loop below deletes the dictionary
  // they come from.
  for (const bool plain : {false, true}) {
    EXPECT_EQ(Export({0, 1}, items, plain), 2);
    files.push_back(ReadBytes(OutPath()));
  }
  for (const std::string& file : files) {
    // Into a fresh dictionary.
    CloseDictionary(true);
    // The dictionary must be closed before its files are removed; opening it again then starts
    // empty, so the words found below can come from the import alone.
    for (const char* ext : {".fat", ".son", ".dix"}) std::remove(LanguageFile(ext).c_str());
    ASSERT_EQ(OpenDictionary(true), 0);
    WriteBytes(OutPath(), file);
    DdfImportOptions options;
    options.path = OutPath();
    ASSERT_EQ(ReadDdfHeader(OutPath(), options.fieldMap), 2);
    EXPECT_EQ(options.fieldMap.items, items);
    options.appliedItems = options.fieldMap.items;
    EXPECT_EQ(ImportDdf(options), 2);
    CNorlVoca back = Word("Polish");
    EXPECT_EQ(back.spelling, "Polish");
    EXPECT_EQ(back.meaning, "of Poland");
    EXPECT_EQ(back.pronunciation, "pOlJS");
    EXPECT_EQ(back.example, word.example);
    EXPECT_EQ(back.example2, word.example2);
    EXPECT_EQ(back.reference, word.reference);
    EXPECT_EQ(back.partBits, kAdjective);
    EXPECT_EQ(Word("other").meaning, "else");
  }
}

// The import reads at most 999 bytes of a line, so a word whose text would be
// written longer is left out and named; one that fits comes back whole.
TEST_F(DdfRoundTripTest, ExportLeavesOutAndNamesWordsWithTextsLongerThanALine) {
  // Scrambling adds the two bytes of "//": 997 + 2 = 999 still fits a line, while 998 + 2 = 1,000
  // does not.
  ASSERT_EQ(Register("fits", std::string(997, 'm')), 0);
  ASSERT_EQ(Register("long", std::string(998, 'm')), 1);
  CNorlVoca lines = Word("fits");
  lines.example = std::string(497, 'e') + "\r\n" + std::string(497, 'e');  // escaped: 1,000
  ASSERT_EQ(lines.Save(), WordIo::kOk);
  // "fits" is named because of its example and "long" because of its meaning, so nothing is
  // exported.
  const std::string named = MessagePrintf(msg::kDdfWordsTooLong, 2, "fits\nlong\n");
  EXPECT_EQ(Export({0, 1}, {0, 4, 6}, false), 0);
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{Total(0), named}));
  // Plain, the meanings fit; the example still does not.
  ui_.ClearTexts();
  EXPECT_EQ(Export({0, 1}, {0, 4}, true), 2);
  // "long" has no example and passes at 998 bytes; "fits" is now the one left out.
  EXPECT_EQ(Export({0, 1}, {0, 4, 6}, true), 1);
  EXPECT_EQ(ui_.LastText(), MessagePrintf(msg::kDdfWordsTooLong, 1, "fits\n"));
  // Writes the file that is imported below, so this call has to stay the last export.
  EXPECT_EQ(Export({0, 1}, {0, 4}, false), 1);
  CloseDictionary(true);
  for (const char* ext : {".fat", ".son", ".dix"}) std::remove(LanguageFile(ext).c_str());
  ASSERT_EQ(OpenDictionary(true), 0);
  DdfImportOptions options;
  options.path = OutPath();
  // The header carries the number of words asked for, 2, although one record was left out; the
  // import goes by the records it finds.
  ASSERT_EQ(ReadDdfHeader(OutPath(), options.fieldMap), 2);
  options.appliedItems = options.fieldMap.items;
  EXPECT_EQ(ImportDdf(options), 1);
  EXPECT_EQ(Word("fits").meaning, std::string(997, 'm'));
  EXPECT_EQ(FindWord("long"), -1);
}

TEST_F(DdfRoundTripTest, ExportStoppedStillEndsTheFile) {
  for (const char* s : {"a", "b", "c"}) ASSERT_GE(Register(s), 0);
  ui_.PressProgressButtonAtPoll(2);
  ui_.QueueAnswers({Answer::kYes});
  EXPECT_EQ(Export({0, 1, 2}, {0}, false), 1);
  const std::string text = ReadBytes(OutPath());
  // Stopping after the first word must still write the end tag, so the file stays readable.
  EXPECT_NE(text.find("[DDF VOCA BEGIN]\r\na\r\n\r\n[DDF VOCA END]\r\n"), std::string::npos);
  EXPECT_EQ(ui_.LastText(), Total(1));
  ASSERT_EQ(ui_.Progress().size(), 1u);
  EXPECT_EQ(ui_.Progress()[0].title, caption::kExportingWordData);
  EXPECT_EQ(ui_.Progress()[0].high, 3);
}

TEST_F(DdfRoundTripTest, ExportLeavesOutFreedWordsAndPutsWordFirst) {
  ASSERT_EQ(Register("a", "x"), 0);
  ASSERT_EQ(Register("b", "y"), 1);
  ASSERT_EQ(DeleteWord(0, "a"), 0);
  // The items arrive with the word second and the meaning twice; the file must have the word first
  // and each item once. Number 0 is freed and skipped, yet the header count stays 2.
  EXPECT_EQ(Export({0, 1}, {4, 0, 4}, true), 1);
  const std::string text = ReadBytes(OutPath());
  EXPECT_NE(text.find("\r\n2\r\n[DDF HEADER FIELD]\r\n(word)(meaning)\r\n"), std::string::npos);
  EXPECT_NE(text.find("[DDF VOCA BEGIN]\r\nb\r\ny\r\n\r\n[DDF VOCA END]"), std::string::npos);
}

TEST_F(DdfRoundTripTest, ExportIntoMissingFolderIsReported) {
  ASSERT_EQ(Register("a"), 0);
  DdfExportOptions options;
  // The export does not create folders, so the open fails before anything is written.
  options.path = folder_.Path() + "no/such/folder/out.ddf";
  options.words = {0};
  EXPECT_EQ(ExportDdf(options), -1);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageWith(msg::kCantOpenFile, options.path)});
}

}  // namespace
}  // namespace tallomere
