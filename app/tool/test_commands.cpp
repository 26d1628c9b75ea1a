// test ask | session | files

#include <iostream>
#include <sstream>

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"
#include "base/messages.h"
#include "quiz/quiz_files.h"
#include "quiz/quiz_session.h"

namespace tallomere::tool {

namespace {

// The index in kNames is cast straight to TestAttribute, so the names must stand in the enum's
// order. "zero" is found at index 2 and becomes the enumerator with value 2; a text that matches
// no name is a usage error.
TestAttribute AttributeArg(const std::string& text) {
  static const char* const kNames[5] = {"all", "lower", "zero", "check", "master"};
  for (int i = 0; i < 5; ++i)
    if (text == kNames[i]) return static_cast<TestAttribute>(i);
  throw UsageError("the attribute is all, lower, zero, check or master");
}

// Styles are counted from 1 on the command line and from 0 in the enum, so "3" gives the
// enumerator with value 2.
TestStyle StyleArg(const std::string& text) {
  return static_cast<TestStyle>(NumberArg(text, 1, 3, "style") - 1);
}

// Unlike the style, the display number is the enum value itself, so "0" is accepted and nothing is
// subtracted.
MeaningDisplay DisplayArg(const std::string& text) {
  return static_cast<MeaningDisplay>(NumberArg(text, 0, 2, "display"));
}

// The choices once they are shown ("display choices later" holds them back).
void PrintChoices(const QuizSession& session) {
  const Question& q = session.Current();
  if (session.Options().style != TestStyle::kTest3 && q.choicesShown)
    for (std::size_t k = 0; k < 4; ++k)
      std::cout << "choice " << k << ": " << q.choices[k] << '\t' << Printable(q.choiceLine1[k])
                << '\t' << Printable(q.choiceLine2[k]) << '\n';
  // Printed even when the choices are still held back or the style is Test3, so a script can know
  // the right answer before it sends one.
  std::cout << "correct: " << q.correct << '\n';
}

void PrintQuestion(int number, const QuizSession& session) {
  const Question& q = session.Current();
  std::cout << "question " << number << ": " << q.word << "\nline1: " << Printable(q.line1)
            << "\nline2: " << Printable(q.line2)
            << "\npronunciation: " << Printable(q.pronunciation) << '\n';
  PrintChoices(session);
}

// Answers the current question as a user would, working out the input from the question itself. It
// must follow a question that was really asked, and a text other than "right" or "wrong" gives up.
AnswerResult Answer(QuizSession& session, const std::string& how) {
  const Question& q = session.Current();
  if (session.Options().style == TestStyle::kTest3) {
    // Test3 takes typed text instead of a key: the answer word for right, the same word with a "-"
    // added for wrong, and an empty text to give up.
    const std::string typed =
        how == "right" ? q.answerWord : (how == "wrong" ? q.answerWord + "-" : std::string());
    return session.Enter(kAnswerButton, false, typed);
  }
  if (how == "right") return session.Key(q.correct + 1);
  // Picks the choice after the correct one, wrapping within keys 1 to 4. With correct 0 the right
  // key is 1 and this gives 2; with correct 3 the right key is 4 and this gives 4 % 4 + 1 = 1.
  if (how == "wrong") return session.Key((q.correct + 1) % 4 + 1);
  return session.Key(0);
}

// The options of "test ask" and "test session" on the profile's stored ones.
QuizOptions QuestionOptions(ArgList& args, const CNorlDoc& doc) {
  // Options are read here before the caller's Positional call, which would reject as unknown
  // whatever has not been asked for by then. The profile must already be open, since its stored
  // options are the starting point.
  const auto style = args.Option("style");
  const auto attribute = args.Option("attribute");
  if (!style || !attribute) throw UsageError("--style and --attribute are needed");
  const auto display = args.Option("display");
  const bool upper = args.Flag("upper");
  const bool fromDesk = args.Flag("choices-from-desk");
  const bool notFromDesk = args.Flag("no-choices-from-desk");
  if (fromDesk && notFromDesk)
    throw UsageError("--choices-from-desk and --no-choices-from-desk exclude each other");
  QuizOptions options = TestScreenOptions(doc.StoredTestOptions());
  options.style = StyleArg(*style);
  options.attribute = AttributeArg(*attribute);
  if (display) options.display = DisplayArg(*display);
  // --upper can only switch uppercase on; without it the setting from the profile stays.
  if (upper) options.uppercase = true;
  // The two flags exclude each other, so when only --no-choices-from-desk is given fromDesk is
  // false and that is the value to store. With neither flag the profile's setting stays.
  if (fromDesk || notFromDesk) options.choicesFromDesk = fromDesk;
  return options;
}

// The int{} conversions make the fields print as numbers even where their type is character-sized.
void PrintRecord(const QuizSession& session) {
  const StudyRecord& rec = session.Current().record;
  std::cout << "record: " << int{rec.progress} << ' ' << int{rec.streak} << ' '
            << int{rec.checkMark} << ' ' << int{rec.masterMark}
            << "\nindex: " << session.StudyIndexText() << '\n';
}

// Asks and optionally answers questions in a loop on one session, so each question builds on the
// state the earlier ones left. The profile is opened before the options are checked because
// QuestionOptions needs its stored values.
int TestAsk(ArgList& args) {
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  const QuizOptions options = QuestionOptions(args, doc);
  const long long count = args.IntOption("count", 0, 1000000).value_or(1);
  const std::string answer = args.Option("answer").value_or("none");
  args.Positional(0, 0);
  if (answer != "right" && answer != "wrong" && answer != "giveup" && answer != "none")
    throw UsageError("--answer is right, wrong, giveup or none");
  doc.RebuildDeskWords();
  QuizSession session(doc.MakeStudyContext(), options);
  int status = 0;
  for (long long i = 1; i <= count; ++i) {
    const NewQuestionResult asked = session.NewQuestion();
    if (asked.outcome != NewQuestionOutcome::kAsked) {
      std::cout << "question " << i << ": outcome " << asked.code << '\t'
                << Printable(MessageText(OutcomeMessage(asked.code))) << '\n';
      // A question that could not be asked marks the run as failed but does not stop it. It still
      // uses up its number, so later questions keep their place in the count.
      status = 1;
      continue;
    }
    PrintQuestion(static_cast<int>(i), session);
    if (answer == "none") continue;
    const AnswerResult r = Answer(session, answer);
    std::cout << "answer: " << (r.outcome == AnswerOutcome::kRight ? "right" : "wrong") << '\n';
    PrintRecord(session);
    // recordKept means the answer was judged but the new study record could not be written, so the
    // answer is printed as usual and only the exit status tells of it.
    if (r.recordKept) status = 1;
  }
  return status;
}

// One session of the Test screen driven by commands on standard input.
class ScriptedTestScreen {
 public:
  explicit ScriptedTestScreen(QuizSession& session) : session_(session) {}

  // False when a new question could not be generated or a study record could
  // not be written.
  bool Run(const std::string& line) {
    // Only the first blank separates the command from its argument, so "typed a  b" passes "a  b"
    // on with both inner blanks. Without a blank, find gives npos and the whole line is the
    // command.
    const std::size_t blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (word == "new") return Asked(session_.NewQuestion());
    if (word == "reveal") {
      const Question& q = session_.Current();
      // Revealing goes through the same NewQuestion call as "new", which shows held-back choices
      // first. This test keeps "reveal" from moving on to another question when no choices are
      // waiting.
      if (!q.active || q.choicesShown) {
        std::cout << "nothing to reveal\n";
        return true;
      }
      return Asked(session_.NewQuestion());
    }
    if (word == "answer") {
      // A bad key number throws UsageError out of Run and ends the session, unlike a failed
      // command, which returns false and lets the next line run.
      return Answered(session_.Key(static_cast<int>(NumberArg(rest, 0, 4, "the key"))));
    } else if (word == "giveup") {
      return Answered(session_.Key(0));
    } else if (word == "typed") {
      // Enter in the Test3 answer box, or in the exercise box of Test1/Test2.
      const int box =
          session_.Options().style == TestStyle::kTest3 ? kAnswerButton : kExerciseButton;
      return Answered(session_.Enter(box, false, TextArg(rest, "the typed text")));
    } else if (word == "skip") {
      const int box =
          session_.Options().style == TestStyle::kTest3 ? kAnswerButton : kExerciseButton;
      return Answered(session_.Enter(box, true, {}));
    } else if (word == "previous" || word == "next") {
      // Filled in by the session through the pointer, and read only when the move succeeded.
      NewQuestionResult asked;
      const bool moved =
          word == "previous" ? session_.PreviousQuestion(&asked) : session_.NextQuestion(&asked);
      if (!moved) {
        // Reaching either end of the question list is a normal answer to the command and does not
        // affect the exit status.
        std::cout << "no " << word << " question\n";
        return true;
      }
      return Asked(asked);
    } else if (word == "check" || word == "master") {
      if (!session_.MarksEnabled()) {
        std::cout << "no question\n";
        return true;
      }
      // The record is printed whether or not the toggle could be written; the result of the write
      // goes back to the caller as the command's success.
      const bool written = word == "check" ? session_.ToggleCheck() : session_.ToggleMaster();
      PrintRecord(session_);
      return written;
    } else if (word == "list") {
      std::cout << "list:";
      for (WordNumber n : session_.QuestionList()) std::cout << ' ' << n;
      std::cout << "\nposition: " << session_.ListPosition() << '\n';
    } else if (!word.empty()) {
      // An empty command word never gets here, so a blank line does nothing and counts as success.
      throw UsageError("unknown command: " + word +
                       " (new, reveal, answer N, giveup, typed TEXT, skip, previous, next, "
                       "check, master, list)");
    }
    return true;
  }

 private:
  // Reports what a request for a question led to, and is shared by the commands that ask, reveal
  // or move, and by answers that lead on to a new question. Only kFailed leaves the switch for the
  // message and false.
  bool Asked(const NewQuestionResult& asked) {
    switch (asked.outcome) {
      case NewQuestionOutcome::kAsked:
        // The number counts the questions printed in this run, not places in the list: going back
        // after question 3 prints the earlier question as number 4.
        PrintQuestion(++asked_, session_);
        return true;
      case NewQuestionOutcome::kChoicesShown:
        std::cout << "choices shown\n";
        PrintChoices(session_);
        return true;
      case NewQuestionOutcome::kFailed:
        break;
    }
    std::cout << "outcome " << asked.code << '\t'
              << Printable(MessageText(OutcomeMessage(asked.code))) << '\n';
    return false;
  }

  // Turns the outcome of a key or an Enter into output and success. Only an unwritten record or a
  // failed follow-up question counts as failure; input the session ignores does not.
  bool Answered(const AnswerResult& r) {
    switch (r.outcome) {
      case AnswerOutcome::kRight:
      case AnswerOutcome::kWrong: {
        const TestVisibility v = session_.Visible();
        std::cout << "answer: " << (r.outcome == AnswerOutcome::kRight ? "right" : "wrong")
                  << "\nsigns: right " << v.rightSign << " wrong " << v.wrongSign << " neutral "
                  << v.neutralSign << '\n';
        PrintRecord(session_);
        return !r.recordKept;
      }
      case AnswerOutcome::kNewQuestion:
        // The input moved the session on instead of being judged, and r.next holds the result of
        // that request.
        return Asked(r.next);
      case AnswerOutcome::kKeepFocus:
        std::cout << "not the answer\n";
        return true;
      default:
        std::cout << "ignored\n";
        return true;
    }
  }

  // Held by reference, so the session must outlive this object.
  QuizSession& session_;
  int asked_ = 0;
};

int TestSession(ArgList& args) {
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  QuizOptions options = QuestionOptions(args, doc);
  // These two flags replace the profile's settings outright: leaving one out switches it off,
  // where leaving out --upper keeps the stored value.
  options.choicesLater = args.Flag("choices-later");
  options.exerciseBox = args.Flag("exercise");
  args.Positional(0, 0);
  doc.RebuildDeskWords();
  QuizSession session(doc.MakeStudyContext(), options);
  ScriptedTestScreen screen(session);
  int status = 0;
  for (std::string line; std::getline(std::cin, line);) {
    // getline removes only the line feed, so input with CR LF ends would otherwise leave "new\r",
    // an unknown command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!screen.Run(line)) status = 1;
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
  // The bounds keep the cast to int exact. Zero and negative counts parse here; the item as a
  // whole is put to AcceptPrintModeOptions later.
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

// Checks the items and works out both paths before it opens the profile, so a bad item ends the
// command before any test file is written.
int TestFiles(ArgList& args) {
  const std::vector<std::string> itemArgs = args.Options("item");
  const std::string chosen = args.Positional(1, 1)[0];
  TestItemList list;
  for (const std::string& text : itemArgs) {
    const QuizOptions item = ItemArg(text);
    // CanAdd has to be asked before each Add, as it is what enforces the list's limit.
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
  QuizSession screen(doc.MakeStudyContext(), TestScreenOptions(doc.StoredTestOptions()));
  const TestFileRun run = WriteTestFiles(screen, *paths, items);
  if (!run.created) {
    std::cerr << "the test files cannot be created\n";
    return 1;
  }
  if (run.failed) return 1;
  std::cout << paths->test << '\n' << paths->answer << "\nwritten: " << run.written << '\n';
  return 0;
}

// Building this array at start-up registers the commands, before main looks for one. The usage
// texts are also what main prints after a UsageError.
const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar(
        {"test ask",
         "--style 1|2|3 --attribute all|lower|zero|check|master [--display 0|1|2] [--upper] "
         "[--choices-from-desk|--no-choices-from-desk] [--count N] "
         "[--answer right|wrong|giveup|none]",
         "ask N questions in a row from the Desk; with --answer answer each and print the new "
         "study record",
         TestAsk}),
    ToolCommandRegistrar(
        {"test session",
         "--style 1|2|3 --attribute all|lower|zero|check|master [--display 0|1|2] [--upper] "
         "[--choices-from-desk|--no-choices-from-desk] [--choices-later] [--exercise]",
         "run the Test screen's commands read one a line from standard input: new, reveal, "
         "answer N (the keys 0-4), giveup, typed TEXT (Enter in the answer or exercise box), "
         "skip (Shift+Enter), previous, next, check, master, list",
         TestSession}),
    ToolCommandRegistrar({"test files",
                          "OUT.TST --item COUNT,ATTRIBUTE,STYLE,DISPLAY[,upper][,desk] ...",
                          "write a test file and its answer file from up to ten items", TestFiles}),
};

}  // namespace

}  // namespace tallomere::tool
