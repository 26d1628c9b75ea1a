/*
 * Builds the list of test items and turns it into a pair of text files, the questions and their
 * answers. TestItemList hands its items over through Save, TestFilePathsFor derives both paths
 * from one chosen name, and WriteTestFiles then drives a QuizSession item by item, formatting each
 * generated question with BuildTestBlocks. Both outputs go through ReplacingFile, so Open, the
 * writes and Commit have to run in that order. The session is borrowed: its question list is reset
 * at the start and its options are put back once the run ends.
 */
#include "quiz/quiz_files.h"

#include <filesystem>
#include <system_error>

#include "base/code_page.h"
#include "base/messages.h"
#include "base/replacing_file.h"
#include "base/user_interface.h"

namespace tallomere {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Number(int n) { return std::to_string(n); }

// A folder at the path (or where its link points) can never be replaced by
// the file.
bool IsFolder(const std::string& path) {
  // The error_code overload reports trouble through ec instead of throwing, and gives false for a
  // path that does not exist yet, so a new file name passes.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

TestItemList::TestItemList() {
  // A default QuizOptions has count 0, which Add would not take for a free slot, so each slot is
  // marked with -1 here.
  for (QuizOptions& slot : slots_) slot.questionCount = -1;
}

bool TestItemList::CanAdd() const {
  if (lineSlots_.size() < static_cast<std::size_t>(kTestItemSlots)) return true;
  ShowMessage(MessageText(msg::kTooManyTestItems), MessageIcon::kExclamation);
  return false;
}

bool TestItemList::Add(const QuizOptions& item) {
  // A stored count of -1 would read as a free slot, and 0 would give an item without questions.
  if (item.questionCount <= 0) return false;
  for (int s = 0; s < kTestItemSlots; ++s) {
    if (slots_[static_cast<std::size_t>(s)].questionCount != -1) continue;
    slots_[static_cast<std::size_t>(s)] = item;
    // Slot order and list order can differ: with slots 0, 1 and 2 in use, deleting the first line
    // and adding an item gives lineSlots_ {1, 2, 0}.
    lineSlots_.push_back(s);
    return true;
  }
  return false;
}

bool TestItemList::Delete(int selectedLine) {
  if (lineSlots_.empty()) return false;
  if (selectedLine < 0 || selectedLine >= LineCount()) {
    ShowMessage(MessageText(msg::kSelectTestItemToDelete), MessageIcon::kExclamation);
    return false;
  }
  const auto line = lineSlots_.begin() + selectedLine;
  // The slot is freed through the iterator before erase invalidates it; the other options stay in
  // the slot until Add overwrites them.
  slots_[static_cast<std::size_t>(*line)].questionCount = -1;
  lineSlots_.erase(line);
  return true;
}

std::vector<std::string> TestItemList::Lines() const {
  std::vector<std::string> lines;
  for (int s : lineSlots_) lines.push_back(TestItemLine(slots_[static_cast<std::size_t>(s)]));
  return lines;
}

bool TestItemList::Save(std::vector<QuizOptions>& items) const {
  if (lineSlots_.empty()) {
    ShowMessage(MessageText(msg::kNoTestItems), MessageIcon::kExclamation);
    return false;
  }
  items.clear();
  for (int s : lineSlots_) items.push_back(slots_[static_cast<std::size_t>(s)]);
  return true;
}

// Only the part after the last '/' is searched and upper-cased. For example
// "/home/d.tst/week1.tst.bak" gives the test path "/home/d.tst/WEEK1.TST.BAK" and the answer path
// "/home/d.tst/WEEK1.ANS".
std::optional<TestFilePaths> TestFilePathsFor(const std::string& chosenPath) {
  const std::size_t slash = chosenPath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string path = chosenPath;
  for (std::size_t i = nameStart; i < path.size(); ++i) path[i] = AsciiUpper(path[i]);
  const std::size_t ext = path.find(".TST", nameStart);
  if (ext == std::string::npos) {
    ShowMessage(MessageText(msg::kWrongTestFileExtension), MessageIcon::kExclamation);
    return std::nullopt;
  }
  return TestFilePaths{path, path.substr(0, ext) + ".ANS"};
}

// The position indexes a four-byte table without a check, so it must be 0 to 3.
std::string ChoiceLabel(int position) {
  return std::string{kChoiceLabelLead, kChoiceLabelTrail[static_cast<std::size_t>(position)]};
}

TestBlocks BuildTestBlocks(const Question& question, const QuizOptions& options, int n) {
  const CodePage cp = CurrentCodePage();
  const auto cut = [cp](const std::string& text) {
    return std::string(CutAtCharacter(text, kTestLineCut, cp));
  };
  // Upper-casing touches only the study word; meanings are written as they are.
  const auto word = [&](const std::string& text) {
    return options.uppercase ? CodePageUppered(text, cp) : text;
  };
  const bool withLine1 = options.display != MeaningDisplay::kSecondOnly;
  const bool withLine2 = options.display != MeaningDisplay::kMeaningOnly;
  const std::string line1 = cut(question.line1);
  const std::string line2 = cut(question.line2);
  const std::string labelC = ChoiceLabel(question.correct);
  TestBlocks b;
  switch (options.style) {
    case TestStyle::kTest1:
      b.test = Number(n) + ".\t" + word(line1) + kLineEnd + kLineEnd;
      b.answer = Number(n) + ". " + labelC + " : ";
      for (int k = 0; k < 4; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        const std::string choice1 = cut(question.choiceLine1[ks]);
        const std::string choice2 = cut(question.choiceLine2[ks]);
        b.test += "\t" + ChoiceLabel(k);
        const bool wrote1 = withLine1 && !choice1.empty();
        if (wrote1) b.test += "\t" + choice1 + kLineEnd;
        // The second meaning needs the extra tab only when it starts a new line; without a first
        // meaning it follows the label directly.
        if (withLine2 && !choice2.empty())
          b.test += std::string(wrote1 ? "\t" : "") + "\t" + choice2 + kLineEnd;
        b.answer += ChoiceLabel(k) + " " + question.choiceWord[ks] + " ";
      }
      b.test += kLineEnd;
      b.answer += std::string(kLineEnd) + kLineEnd;
      break;
    case TestStyle::kTest2:
      b.test = Number(n) + ".";
      if (withLine1 && !line1.empty()) b.test += "\t" + line1 + kLineEnd;
      if (withLine2 && !line2.empty()) b.test += "\t" + line2 + kLineEnd;
      b.test += kLineEnd;
      for (int k = 0; k < 4; ++k)
        b.test += "\t" + ChoiceLabel(k) + "\t" +
                  word(question.choiceWord[static_cast<std::size_t>(k)]) + kLineEnd;
      b.test += kLineEnd;
      b.answer = Number(n) + ". " + labelC + " : " + kLineEnd + kLineEnd;
      break;
    case TestStyle::kTest3:
      b.test = Number(n) + ".";
      if (withLine1 && !line1.empty()) b.test += "\t" + line1 + kLineEnd;
      if (withLine2 && !line2.empty()) b.test += "\t" + line2 + kLineEnd;
      b.test += std::string(kLineEnd) + kLineEnd;
      b.answer = Number(n) + ".  " + question.answerWord + kLineEnd + kLineEnd;
      break;
  }
  return b;
}

TestFileRun WriteTestFiles(QuizSession& session, const TestFilePaths& paths,
                           const std::vector<QuizOptions>& items) {
  TestFileRun run;
  const QuizOptions saved = session.Options();
  session.Reset();

  // Each file replaces the one at its path only once it is whole, so a run
  // that cannot write them out keeps the pair that was there.
  ReplacingFile test;
  ReplacingFile answer;
  // A failure here returns before any item's options are applied, with run.created still false.
  if (IsFolder(paths.test) || IsFolder(paths.answer) || !test.Open(paths.test) ||
      !answer.Open(paths.answer))
    return run;
  run.created = true;

  // The items up to the first free slot, at most ten.
  std::size_t itemCount = 0;
  int total = 0;
  while (itemCount < items.size() && itemCount < static_cast<std::size_t>(kTestItemSlots) &&
         items[itemCount].questionCount >= 0)
    total += items[itemCount++].questionCount;

  auto progress = Ui().OpenProgress("");
  progress->SetText(caption::kPrintingTestFile);
  progress->SetButtonCaption(caption::kStop);
  // Ten units a question match the step of 10: items of 5 and 3 questions give a range of 0 to 80.
  progress->SetRange(0, total * 10);
  progress->SetStep(10);

  std::string failedPath;
  for (std::size_t i = 0; i < itemCount && !run.stopped && failedPath.empty(); ++i) {
    const QuizOptions& item = items[i];
    session.ApplyOptions(item);
    for (int q = 0; q < item.questionCount; ++q) {
      if (progress->Poll() && Ui().Ask(MessageText(msg::kAskStopProcessing), Buttons::kYesNo,
                                       MessageIcon::kQuestion) == Answer::kYes) {
        run.stopped = true;
        break;
      }
      progress->Step();
      // q counts the questions this item has already given: a failure on the 13th question of the
      // second item reports 12 and 2.
      if (session.GenerateQuestion() < 0) {
        ShowMessage(MessagePrintf(msg::kOnlySomeQuestionsGenerated, q, static_cast<int>(i + 1)),
                    MessageIcon::kExclamation);
        break;
      }
      ++run.written;
      // Numbers run on across items, so after an item of 5 questions the next one starts at 6.
      const TestBlocks blocks = BuildTestBlocks(session.Current(), item, run.written);
      if (!test.Write(blocks.test)) failedPath = paths.test;
      if (failedPath.empty() && !answer.Write(blocks.answer)) failedPath = paths.answer;
      if (!failedPath.empty()) break;
    }
  }

  // A stopped run is committed too, with the questions written so far; after a failed write
  // neither file is.
  if (failedPath.empty() && !test.Commit()) failedPath = paths.test;
  if (failedPath.empty() && !answer.Commit()) failedPath = paths.answer;
  progress.reset();
  run.failed = !failedPath.empty();
  if (run.failed)
    ShowMessage(MessageWith(msg::kCantWriteData, failedPath), MessageIcon::kExclamation);
  else
    ShowMessage(MessagePrintf(msg::kTotalItemsProcessed, run.written));
  session.ApplyOptions(saved);
  return run;
}

}  // namespace tallomere
