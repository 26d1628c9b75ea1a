// test ask | files

#include <iostream>
#include <sstream>

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"
#include "base/messages.h"
#include "quiz/quiz_files.h"
#include "quiz/quiz_session.h"

namespace tallomere::tool {

namespace {

TestAttribute AttributeArg(const std::string& text) {
  static const char* const kNames[5] = {"all", "lower", "zero", "check", "master"};
  for (int i = 0; i < 5; ++i)
    if (text == kNames[i]) return static_cast<TestAttribute>(i);
  throw UsageError("the attribute is all, lower, zero, check or master");
}

TestStyle StyleArg(const std::string& text) {
  return static_cast<TestStyle>(NumberArg(text, 1, 3, "style") - 1);
}

MeaningDisplay DisplayArg(const std::string& text) {
  return static_cast<MeaningDisplay>(NumberArg(text, 0, 2, "display"));
}

StoredQuizOptions StoredOf(const CNorlDoc& doc) {
  StoredQuizOptions stored;
  stored.style = doc.testStyle;
  stored.attribute = doc.testAttribute;
  stored.flags = doc.testFlags;
  stored.meaningDisplay = doc.meaningDisplay;
  stored.choicesFromDesk = doc.extractChoicesFromDesk;
  return stored;
}

void PrintQuestion(int number, const QuizSession& session) {
  const Question& q = session.Current();
  std::cout << "question " << number << ": " << q.word << "\nline1: " << Printable(q.line1)
            << "\nline2: " << Printable(q.line2)
            << "\npronunciation: " << Printable(q.pronunciation) << '\n';
  if (session.Options().style != TestStyle::kTest3)
    for (std::size_t k = 0; k < 4; ++k)
      std::cout << "choice " << k << ": " << q.choices[k] << '\t' << Printable(q.choiceLine1[k])
                << '\t' << Printable(q.choiceLine2[k]) << '\n';
  std::cout << "correct: " << q.correct << '\n';
}

AnswerResult Answer(QuizSession& session, const std::string& how) {
  const Question& q = session.Current();
  if (session.Options().style == TestStyle::kTest3) {
    const std::string typed =
        how == "right" ? q.answerWord : (how == "wrong" ? q.answerWord + "-" : std::string());
    return session.Enter(kAnswerButton, false, typed);
  }
  if (how == "right") return session.Key(q.correct + 1);
  if (how == "wrong") return session.Key((q.correct + 1) % 4 + 1);
  return session.Key(0);
}

int TestAsk(ArgList& args) {
  const auto style = args.Option("style");
  const auto attribute = args.Option("attribute");
  if (!style || !attribute) throw UsageError("--style and --attribute are needed");
  const auto display = args.Option("display");
  const bool upper = args.Flag("upper");
  const bool fromDesk = args.Flag("choices-from-desk");
  const bool notFromDesk = args.Flag("no-choices-from-desk");
  const long long count = args.IntOption("count", 0, 1000000).value_or(1);
  const std::string answer = args.Option("answer").value_or("none");
  args.Positional(0, 0);
  if (answer != "right" && answer != "wrong" && answer != "giveup" && answer != "none")
    throw UsageError("--answer is right, wrong, giveup or none");
  if (fromDesk && notFromDesk)
    throw UsageError("--choices-from-desk and --no-choices-from-desk exclude each other");

  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  QuizOptions options = TestScreenOptions(StoredOf(doc));
  options.style = StyleArg(*style);
  options.attribute = AttributeArg(*attribute);
  if (display) options.display = DisplayArg(*display);
  if (upper) options.uppercase = true;
  if (fromDesk || notFromDesk) options.choicesFromDesk = fromDesk;
  doc.RebuildDeskWords();
  QuizSession session(doc.MakeStudyContext(), options);
  int status = 0;
  for (long long i = 1; i <= count; ++i) {
    const NewQuestionResult asked = session.NewQuestion();
    if (asked.outcome != NewQuestionOutcome::kAsked) {
      std::cout << "question " << i << ": outcome " << asked.code << '\t'
                << Printable(MessageText(OutcomeMessage(asked.code))) << '\n';
      status = 1;
      continue;
    }
    PrintQuestion(static_cast<int>(i), session);
    if (answer == "none") continue;
    const AnswerResult r = Answer(session, answer);
    const StudyRecord& rec = session.Current().record;
    std::cout << "answer: " << (r.outcome == AnswerOutcome::kRight ? "right" : "wrong")
              << "\nrecord: " << int{rec.progress} << ' ' << int{rec.streak} << ' '
              << int{rec.checkMark} << ' ' << int{rec.masterMark}
              << "\nindex: " << session.StudyIndexText() << '\n';
  }
  return status;
}

// COUNT,ATTRIBUTE,STYLE,DISPLAY[,upper][,desk]
QuizOptions ItemArg(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  if (parts.size() < 4) throw UsageError("--item is COUNT,ATTRIBUTE,STYLE,DISPLAY[,upper][,desk]");
  QuizOptions item = PrintModeOptions();
  item.questionCount = static_cast<int>(NumberArg(parts[0], -1000000, 1000000, "COUNT"));
  item.attribute = AttributeArg(parts[1]);
  item.style = StyleArg(parts[2]);
  item.display = DisplayArg(parts[3]);
  for (std::size_t i = 4; i < parts.size(); ++i) {
    if (parts[i] == "upper")
      item.uppercase = true;
    else if (parts[i] == "desk")
      item.choicesFromDesk = true;
    else
      throw UsageError("an item's flags are upper and desk");
  }
  return item;
}

int TestFiles(ArgList& args) {
  const std::vector<std::string> itemArgs = args.Options("item");
  const std::string chosen = args.Positional(1, 1)[0];
  TestItemList list;
  for (const std::string& text : itemArgs) {
    const QuizOptions item = ItemArg(text);
    if (!list.CanAdd() || !AcceptPrintModeOptions(item)) return 1;
    list.Add(item);
  }
  std::vector<QuizOptions> items;
  if (!list.Save(items)) return 1;
  const auto paths = TestFilePathsFor(chosen);
  if (!paths) return 1;

  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  doc.RebuildDeskWords();
  QuizSession screen(doc.MakeStudyContext(), TestScreenOptions(StoredOf(doc)));
  const TestFileRun run = WriteTestFiles(screen, *paths, items);
  if (!run.created) {
    std::cerr << "the test files cannot be created\n";
    return 1;
  }
  std::cout << paths->test << '\n' << paths->answer << "\nwritten: " << run.written << '\n';
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar(
        {"test ask",
         "--style 1|2|3 --attribute all|lower|zero|check|master [--display 0|1|2] [--upper] "
         "[--choices-from-desk|--no-choices-from-desk] [--count N] "
         "[--answer right|wrong|giveup|none]",
         "ask N questions in a row from the Desk; with --answer answer each and print the new "
         "study record",
         TestAsk}),
    ToolCommandRegistrar({"test files",
                          "OUT.TST --item COUNT,ATTRIBUTE,STYLE,DISPLAY[,upper][,desk] ...",
                          "write a test file and its answer file from up to ten items", TestFiles}),
};

}  // namespace

}  // namespace tallomere::tool
