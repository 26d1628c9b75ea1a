/*
 * Covers the making of printable test sheets, from the chosen file name to the finished pair of
 * test and answer files. A name is turned into two paths, print options are collected in a list of
 * at most ten items, and WriteTestFiles then runs through the items with a session and writes
 * numbered questions. The block tests fix the exact bytes for one question, and the run tests read
 * whole files back. A run borrows the screen's session, so the tests also check that its options
 * are restored afterwards.
 */
#include "quiz/quiz_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "quiz/tests/quiz_fixture.h"
#include "testing/file_size_limit.h"

namespace tallomere {
namespace {

using testing::ReadBytes;

TEST(TestFilePathsTest, OnlyTheFileNameIsUpperCased) {
  testing::ScriptedUserInterface ui;
  struct Row {
    const char* chosen;
    const char* test;  // nullptr: refused
    const char* answer;
  };
  // The extension is looked for in the file name alone, so a folder called x.tst does not help a
  // name without one, and folders keep their case. It need not come last: "a.tst.txt" is accepted,
  // and its answer name is cut at ".TST" to give "A.ANS".
  const Row rows[] = {
      {"/tmp/Sheets/week1.tst", "/tmp/Sheets/WEEK1.TST", "/tmp/Sheets/WEEK1.ANS"},
      {"/tmp/Sheets/Week1.TST", "/tmp/Sheets/WEEK1.TST", "/tmp/Sheets/WEEK1.ANS"},
      {"/tmp/old.tst/a.tst", "/tmp/old.tst/A.TST", "/tmp/old.tst/A.ANS"},
      {"/tmp/a.tst.txt", "/tmp/A.TST.TXT", "/tmp/A.ANS"},
      {"plain.tst", "PLAIN.TST", "PLAIN.ANS"},
      {"/tmp/Sheets/week1.txt", nullptr, nullptr},
      {"/tmp/x.tst/week1", nullptr, nullptr},
  };
  for (const Row& row : rows) {
    // The texts were cleared just before, so the message checked for a refused name belongs to
    // this row.
    ui.ClearTexts();
    const auto paths = TestFilePathsFor(row.chosen);
    if (!row.test) {
      EXPECT_FALSE(paths) << row.chosen;
      EXPECT_EQ(ui.LastText(), MessageText(msg::kWrongTestFileExtension));
      continue;
    }
    ASSERT_TRUE(paths) << row.chosen;
    EXPECT_EQ(paths->test, row.test);
    EXPECT_EQ(paths->answer, row.answer);
  }
}

TEST(TestItemListTest, TenSlotsAndTheDialogsMessages) {
  testing::ScriptedUserInterface ui;
  TestItemList list;
  std::vector<QuizOptions> items;
  EXPECT_FALSE(list.Save(items));
  EXPECT_EQ(ui.LastText(), MessageText(msg::kNoTestItems));
  EXPECT_FALSE(list.Delete(0)) << "an empty list ignores Delete";

  QuizOptions print = PrintModeOptions();
  // The options as PrintModeOptions returns them still lack a question count and are refused until
  // one is entered.
  EXPECT_FALSE(AcceptPrintModeOptions(print));
  EXPECT_EQ(ui.LastText(), MessageText(msg::kEnterQuestionCount));
  for (int i = 1; i <= 10; ++i) {
    ASSERT_TRUE(list.CanAdd());
    print.questionCount = i;
    // The remainders vary the options from item to item. Item 1 gets value 1 for all three, which
    // reads as Test2, Meaning and Lower; item 5 gets 2, 2 and 0, which reads as Test3, 2nd Meaning
    // and All.
    print.style = static_cast<TestStyle>(i % 3);
    print.display = static_cast<MeaningDisplay>(i % 3);
    print.attribute = static_cast<TestAttribute>(i % 5);
    ASSERT_TRUE(list.Add(print));
  }
  // CanAdd shows the message itself when the ten slots are taken, so asking is not free of side
  // effects.
  EXPECT_FALSE(list.CanAdd());
  EXPECT_EQ(ui.LastText(), MessageText(msg::kTooManyTestItems));
  EXPECT_EQ(list.Lines()[0], "(Test2, Meaning, 1) Lower Study Indices");
  EXPECT_EQ(list.Lines()[2], "(Test1, Meaning+2nd Meaning, 3) Check Mark only");
  EXPECT_EQ(list.Lines()[3], "(Test2, Meaning, 4) Master Mark only");
  EXPECT_EQ(list.Lines()[4], "(Test3, 2nd Meaning, 5) All Study Indices");

  // An index of -1 means that no line is selected. Unlike Delete on an empty list, this gives a
  // message.
  EXPECT_FALSE(list.Delete(-1));
  EXPECT_EQ(ui.LastText(), MessageText(msg::kSelectTestItemToDelete));
  ASSERT_TRUE(list.Delete(1));  // the item of 2 questions; its slot is free again
  print.questionCount = 11;
  ASSERT_TRUE(list.Add(print));
  ASSERT_TRUE(list.Save(items));
  ASSERT_EQ(items.size(), 10u);
  // Deleting index 1 moves the later items up, so the item of 3 questions now stands there. The
  // new item goes to the end of the list.
  EXPECT_EQ(items[1].questionCount, 3);
  EXPECT_EQ(items.back().questionCount, 11) << "list order, not slot order";
}

Question SampleQuestion() {
  Question q;
  q.word = 7;
  q.correct = 1;
  q.line1 = "apple";
  q.line2 = "origin";
  q.answerWord = "apple";
  // The third choice has no meaning and the fourth no 2nd meaning, so both kinds of gap are
  // covered. "Plum" has a capital to show where the case is kept.
  q.choiceLine1 = {"m0", "m1", "", "m3"};
  q.choiceLine2 = {"s0", "s1", "s2", ""};
  q.choiceWord = {"pear", "apple", "Plum", "fig"};
  return q;
}

TEST(TestBlocksTest, ExactBytesOfEachStyle) {
  // The two-byte marks of the four choices in order. The sample's correct index is 1, so the
  // answer lines for Test1 and Test2 name b.
  const std::string a = "\xA9\xCD", b = "\xA9\xCE", c = "\xA9\xCF", d = "\xA9\xD0";
  struct Row {
    const char* name;
    TestStyle style;
    MeaningDisplay display;
    bool uppercase;
    std::string line1, line2;
    std::string test, answer;
  };
  // Upper case applies to the words on the test sheet, not to the meanings or the answer sheet:
  // "APPLE" is printed in the test while the answer keeps "apple". In the first row the third
  // choice has no meaning, so its 2nd meaning moves up beside the mark. Test3 prints no choices,
  // and its answer is the word itself.
  const Row rows[] = {
      {"test1 both", TestStyle::kTest1, MeaningDisplay::kBoth, true, "apple", "origin",
       "3.\tAPPLE\r\n\r\n\t" + a + "\tm0\r\n\t\ts0\r\n\t" + b + "\tm1\r\n\t\ts1\r\n\t" + c +
           "\ts2\r\n\t" + d + "\tm3\r\n\r\n",
       "3. " + b + " : " + a + " pear " + b + " apple " + c + " Plum " + d + " fig \r\n\r\n"},
      {"test1 meaning only", TestStyle::kTest1, MeaningDisplay::kMeaningOnly, false, "apple", "",
       "3.\tapple\r\n\r\n\t" + a + "\tm0\r\n\t" + b + "\tm1\r\n\t" + c + "\t" + d + "\tm3\r\n\r\n",
       "3. " + b + " : " + a + " pear " + b + " apple " + c + " Plum " + d + " fig \r\n\r\n"},
      {"test2 both", TestStyle::kTest2, MeaningDisplay::kBoth, true, "meaning", "second",
       "3.\tmeaning\r\n\tsecond\r\n\r\n\t" + a + "\tPEAR\r\n\t" + b + "\tAPPLE\r\n\t" + c +
           "\tPLUM\r\n\t" + d + "\tFIG\r\n\r\n",
       "3. " + b + " : \r\n\r\n"},
      {"test2 2nd only", TestStyle::kTest2, MeaningDisplay::kSecondOnly, false, "meaning", "second",
       "3.\tsecond\r\n\r\n\t" + a + "\tpear\r\n\t" + b + "\tapple\r\n\t" + c + "\tPlum\r\n\t" + d +
           "\tfig\r\n\r\n",
       "3. " + b + " : \r\n\r\n"},
      {"test3", TestStyle::kTest3, MeaningDisplay::kBoth, true, "meaning", "second",
       "3.\tmeaning\r\n\tsecond\r\n\r\n\r\n", "3.  apple\r\n\r\n"},
  };
  for (const Row& row : rows) {
    // A fresh sample for each row, because its two question lines are overwritten.
    Question q = SampleQuestion();
    q.line1 = row.line1;
    q.line2 = row.line2;
    QuizOptions options;
    options.style = row.style;
    options.display = row.display;
    options.uppercase = row.uppercase;
    const TestBlocks blocks = BuildTestBlocks(q, options, 3);
    EXPECT_EQ(blocks.test, row.test) << row.name;
    EXPECT_EQ(blocks.answer, row.answer) << row.name;
  }
}

TEST(TestBlocksTest, LongLinesAreCutTo4980Bytes) {
  Question q = SampleQuestion();
  q.line1 = std::string(5000, 'x');
  // Exactly at the limit, so this line must come through whole, while the 5000 and 4981 byte lines
  // around it lose their ends.
  q.choiceLine2[0] = std::string(4980, 'y');
  q.choiceLine1[3] = std::string(4981, 'z');
  QuizOptions options;
  const TestBlocks blocks = BuildTestBlocks(q, options, 1);
  // The text before and after the run of letters fixes its length: the tab and the line end leave
  // no room for a longer or shorter one.
  EXPECT_NE(blocks.test.find("1.\t" + std::string(4980, 'x') + "\r\n"), std::string::npos);
  EXPECT_NE(blocks.test.find("\t\t" + std::string(4980, 'y') + "\r\n"), std::string::npos);
  EXPECT_NE(blocks.test.find("\t" + std::string(4980, 'z') + "\r\n"), std::string::npos);
  EXPECT_EQ(blocks.test.find(std::string(4981, 'x')), std::string::npos);
}

class TestFileRunTest : public testing::QuizTest {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    AddWords(30, kNoun);
    PoolDeskRange(0, 20);
    paths_ = {folder_.Path() + "OUT.TST", folder_.Path() + "OUT.ANS"};
  }
  static QuizOptions Item(int count, TestStyle style,
                          TestAttribute attribute = TestAttribute::kAll) {
    // Fields that are not set here, such as the display, keep the values of PrintModeOptions.
    QuizOptions item = PrintModeOptions();
    item.questionCount = count;
    item.style = style;
    item.attribute = attribute;
    return item;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search goes on one byte after each hit, so overlapping matches are counted too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
  TestFilePaths paths_;
};

TEST_F(TestFileRunTest, TwoItemsNumberTheirQuestionsOnAcrossOnePair) {
  QuizSession screen(Context(), Options(TestStyle::kTest1));
  // Puts a question on the screen first, so that the last check shows the run has cleared it.
  screen.NewQuestion();
  const TestFileRun run =
      WriteTestFiles(screen, paths_, {Item(5, TestStyle::kTest2), Item(5, TestStyle::kTest3)});
  EXPECT_TRUE(run.created);
  EXPECT_EQ(run.written, 10);
  const std::string test = ReadBytes(paths_.test);
  const std::string answer = ReadBytes(paths_.answer);
  // Searching backwards from position 0 can match only at the start, so this tests that the file
  // begins with question 1.
  EXPECT_EQ(test.rfind("1.\t", 0), 0u);
  EXPECT_NE(test.find("\r\n10.\t"), std::string::npos);
  // The two styles can be told apart in the answer file: Test2 has one space and then a choice
  // mark, Test3 has two spaces and then the word. Question 10 belongs to the second item, so the
  // numbers do not start again.
  EXPECT_EQ(Count(answer, ". \xA9"), 5) << "five Test2 answers";
  EXPECT_EQ(Count(answer, ".  w"), 5) << "five Test3 answers";
  EXPECT_EQ(Count(test, "\n"), Count(test, "\r\n")) << "every line ends with CR LF";
  EXPECT_EQ(ui_.LastText(), "Total 10 items have been processed.");
  // The two items share one progress window, which ends at its full value.
  ASSERT_EQ(ui_.Progress().size(), 1u);
  EXPECT_EQ(ui_.Progress()[0].texts, (std::vector<std::string>{"Printing a test file..."}));
  EXPECT_EQ(ui_.Progress()[0].buttonCaption, "Stop");
  EXPECT_EQ(ui_.Progress()[0].high, 100);
  EXPECT_EQ(ui_.Progress()[0].position, 100);
  // The screen's own options are back, and it has no question.
  EXPECT_EQ(screen.Options().style, TestStyle::kTest1);
  EXPECT_FALSE(screen.Current().active);
}

TEST_F(TestFileRunTest, AnItemThatRunsOutSaysSoAndTheNextFollows) {
  QuizSession screen(Context(), Options(TestStyle::kTest1));
  const TestFileRun run = WriteTestFiles(
      screen, paths_,
      {Item(3, TestStyle::kTest1, TestAttribute::kCheckOnly), Item(2, TestStyle::kTest1)});
  EXPECT_EQ(run.written, 2);
  const auto texts = ui_.Texts();
  // Stops the test if there are fewer than two texts, because size() - 2 is unsigned and would
  // wrap to a huge index.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2],
            "Only 0 test questions have been generated in the 1th test format.");
  EXPECT_EQ(texts.back(), "Total 2 items have been processed.");
}

TEST_F(TestFileRunTest, StopKeepsWhatWasWritten) {
  QuizSession screen(Context(), Options(TestStyle::kTest1));
  // The button is pressed at the third poll, by which time two questions are written. The queued
  // Yes answers the question that follows, and the total then covers those two.
  ui_.PressProgressButtonAtPoll(3);
  ui_.QueueAnswers({Answer::kYes});
  const TestFileRun run = WriteTestFiles(screen, paths_, {Item(8, TestStyle::kTest3)});
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(run.written, 2);
  EXPECT_EQ(Count(ReadBytes(paths_.answer), ".  w"), 2);
  EXPECT_EQ(ui_.LastText(), "Total 2 items have been processed.");
}

TEST_F(TestFileRunTest, OneQuestionListSpansItemsOfTheSameStyleAndAttribute) {
  QuizSession screen(Context(), Options(TestStyle::kTest3));
  const TestFileRun run =
      WriteTestFiles(screen, paths_, {Item(10, TestStyle::kTest3), Item(10, TestStyle::kTest3)});
  ASSERT_EQ(run.written, 20);
  const std::string answer = ReadBytes(paths_.answer);
  for (WordNumber n = 0; n < 20; ++n)
    EXPECT_EQ(Count(answer, ".  w" + std::to_string(n) + "\r\n"), 1) << n;
}

// The answer file on a full disk: the run ends at the first write that fails
// and says which file could not be written instead of the total.
TEST_F(TestFileRunTest, AFullDiskIsSaidNamingTheFile) {
  // On Linux /dev/full can be opened but refuses writes as if the disk had no space. The files are
  // therefore created and the failure comes while writing.
  std::filesystem::create_symlink("/dev/full", paths_.answer);
  QuizSession screen(Context(), Options(TestStyle::kTest1));
  const TestFileRun run = WriteTestFiles(screen, paths_, {Item(2, TestStyle::kTest3)});
  EXPECT_EQ(run.written, 1);
  EXPECT_EQ(ui_.LastText(), "Can't write data on '" + paths_.answer + "' file.");
  EXPECT_EQ(screen.Options().style, TestStyle::kTest1);
}

// On a full disk (writes past 600 bytes fail) the run says which file it
// could not write, and the pair that was at the paths stays whole, with no
// part file left beside it.
TEST_F(TestFileRunTest, AFullDiskKeepsThePairThatWasThere) {
  testing::WriteBytes(paths_.test, "old test sheet\r\n");
  testing::WriteBytes(paths_.answer, "old answer sheet\r\n");
  QuizSession screen(Context(), Options(TestStyle::kTest1));
  TestFileRun run;
  {
    // The limit object lives in its own block, so it is gone before the results are read, while
    // run is declared outside to outlast it.
    const testing::FileSizeLimit limit(600);
    ASSERT_TRUE(limit.Set());
    // Twenty Test1 questions, each with four choices, take more than 600 bytes, so the limit is
    // met during the run.
    run = WriteTestFiles(screen, paths_, {Item(20, TestStyle::kTest1)});
  }
  EXPECT_TRUE(run.failed);
  EXPECT_EQ(ui_.LastText(), "Can't write data on '" + paths_.test + "' file.");
  EXPECT_EQ(ReadBytes(paths_.test), "old test sheet\r\n");
  EXPECT_EQ(ReadBytes(paths_.answer), "old answer sheet\r\n");
  // The ".part" names are where unfinished output would lie beside the old pair, so nothing may
  // remain there after a failure.
  EXPECT_FALSE(std::filesystem::exists(paths_.test + ".part"));
  EXPECT_FALSE(std::filesystem::exists(paths_.answer + ".part"));
}

TEST_F(TestFileRunTest, UncreatableFilesWriteNothingAndSayNothing) {
  QuizSession screen(Context(), Options(TestStyle::kTest1));
  // The folder does not exist, so neither file can be created, and the run returns with created
  // false and no message.
  const TestFilePaths missing{folder_.Path() + "no/such/A.TST", folder_.Path() + "no/such/A.ANS"};
  ui_.ClearTexts();
  const TestFileRun run = WriteTestFiles(screen, missing, {Item(2, TestStyle::kTest1)});
  EXPECT_FALSE(run.created);
  EXPECT_TRUE(ui_.Texts().empty());
  // A test file whose answer file cannot be made (a folder in its place)
  // stays as it was.
  testing::WriteBytes(paths_.test, "old test sheet\r\n");
  std::filesystem::create_directory(paths_.answer);
  EXPECT_FALSE(WriteTestFiles(screen, paths_, {Item(2, TestStyle::kTest1)}).created);
  EXPECT_EQ(ReadBytes(paths_.test), "old test sheet\r\n");
  EXPECT_TRUE(ui_.Texts().empty());
}

}  // namespace
}  // namespace tallomere
