#pragma once

// Test files: a test sheet (".TST") with numbered questions and its answer
// sheet (".ANS"), made of up to ten test items, each a run of questions from
// the Test screen's generator under its own options.
//
// Both files are 8-bit text, every line ended by CR LF, no header or trailer.
// The four choices are labelled by two bytes each, 0xA9 then 0xCD, 0xCE, 0xCF
// or 0xD0 (the parenthesised small letters a to d of CP949), whatever the
// language. Blocks of question n (L[k] the label of position k, C the correct
// position; a meaning line only when the display includes it and it is not
// empty):
//   Test1 test:   "n.\tWORD\r\n\r\n", per choice "\t" L[k] ["\tmeaning\r\n"]
//                 [("\t" when the meaning was written) "\t2nd meaning\r\n"], then "\r\n"
//   Test1 answer: "n. " L[C] " : " then per choice L[k] " word " then "\r\n\r\n"
//   Test2 test:   "n." ["\tmeaning\r\n"] ["\t2nd meaning\r\n"] "\r\n",
//                 per choice "\t" L[k] "\tWORD\r\n", then "\r\n"
//   Test2 answer: "n. " L[C] " : \r\n\r\n"
//   Test3 test:   "n." ["\tmeaning\r\n"] ["\t2nd meaning\r\n"] "\r\n\r\n"
//   Test3 answer: "n.  word\r\n\r\n"
// WORD is in upper case with the uppercase option. Question lines and choice
// lines are cut to 4,980 bytes.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "quiz/quiz_options.h"
#include "quiz/quiz_session.h"

namespace tallomere {

inline constexpr int kTestItemSlots = 10;
inline constexpr std::size_t kTestLineCut = 4980;
inline constexpr char kChoiceLabelLead = '\xA9';
inline constexpr std::array<char, 4> kChoiceLabelTrail = {'\xCD', '\xCE', '\xCF', '\xD0'};

// The "Test Items" list of the "Print Test File" dialog: ten slots (a free
// slot has question count -1) and the list lines, each carrying its slot.
class TestItemList {
 public:
  TestItemList();

  // "&Add...": false after "Can't add new test items any more." with 10 lines
  // (the options dialog then does not open).
  bool CanAdd() const;
  // Puts the options (a count above 0, see AcceptPrintModeOptions) into the
  // first free slot and appends its line.
  bool Add(const QuizOptions& item);
  // "&Delete": nothing for an empty list; selectedLine -1 shows "First, please,
  // select test items ..."; otherwise the line goes and its slot is freed.
  bool Delete(int selectedLine);
  // The list lines, "(Test1, Meaning, 5) All Study Indices".
  std::vector<std::string> Lines() const;
  int LineCount() const { return static_cast<int>(lineSlots_.size()); }
  // "&Save": false after "There is no test item in the listbox." for an empty
  // list; otherwise the items in list order.
  bool Save(std::vector<QuizOptions>& items) const;

 private:
  std::array<QuizOptions, kTestItemSlots> slots_;
  std::vector<int> lineSlots_;
};

struct TestFilePaths {
  std::string test;
  std::string answer;
};

// The file name (never a folder) in upper case; the answer path is the name up
// to its first ".TST" followed by ".ANS". Nullopt after "Wrong file name.
// Extension should be 'tst.'" when the name holds no ".TST".
std::optional<TestFilePaths> TestFilePathsFor(const std::string& chosenPath);

// The label bytes of a choice position.
std::string ChoiceLabel(int position);

struct TestBlocks {
  std::string test;
  std::string answer;
};
// The blocks of question n of the question state under the options.
TestBlocks BuildTestBlocks(const Question& question, const QuizOptions& options, int n);

struct TestFileRun {
  bool created = false;  // both files could be created
  bool stopped = false;  // "Stop" pressed and confirmed
  bool failed = false;   // a write failed: the run ended there (the message was shown)
  int written = 0;       // questions written, across items
};

// Writes the pair for the items, driving the session like the Test screen:
// its options are saved and the screen reset, each item's options applied as
// the Test Options dialog would (one question list for the whole run unless
// style or attribute change), and the saved options applied back at the end.
// Progress "Printing a test file..." with "Stop" (asks "Stop this
// processing?"); an item that runs out of questions says "Only %d test
// questions ..." and the next item follows; at the end "Total %d items have
// been processed.". Nothing is written (and no message) when a file cannot be
// created; a write that fails (a full disk) ends the run with "Can't write
// data on '%1' file." naming that file instead of the total, and the files
// that were at the paths stay as they were.
TestFileRun WriteTestFiles(QuizSession& session, const TestFilePaths& paths,
                           const std::vector<QuizOptions>& items);

}  // namespace tallomere
