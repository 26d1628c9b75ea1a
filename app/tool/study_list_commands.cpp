// study list, study session

#include <iostream>
#include <optional>
#include <sstream>

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"
#include "study/study_session.h"
#include "wordlists/desk.h"
#include "wordlists/item_path.h"

namespace tallomere::tool {

namespace {

// --options N (else the profile's study options) and --max N of the commands
// that build the study list.
struct StudyListArgs {
  std::optional<long long> options;
  int maximum = kStudyMaximumUnchecked;
};

StudyListArgs ReadStudyListArgs(ArgList& args) {
  StudyListArgs read;
  read.options = args.IntOption("options", 0, 0xFFFFFFFFLL);
  read.maximum =
      static_cast<int>(args.IntOption("max", 0, 0x7FFFFFFF).value_or(kStudyMaximumUnchecked));
  args.Positional(0, 0);
  return read;
}

// Builds the study list from the Desk's words; true when the profile changed.
bool BuildStudyList(StudySession& session, CNorlDoc& doc, const StudyListArgs& args) {
  std::vector<WordNumber> deskWords;
  CollectDeskWords(doc.desk.entries, deskWords);
  session.SetMaximum(args.maximum);
  return session.Build(args.options ? static_cast<std::uint32_t>(*args.options) : doc.studyOptions,
                       std::move(deskWords), doc.studyOptions);
}

int StudyList(ArgList& args) {
  const StudyListArgs listArgs = ReadStudyListArgs(args);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  StudySession session(doc.MakeStudyContext());
  const bool changed = BuildStudyList(session, doc, listArgs);
  for (const WordNumber n : session.Words())
    std::cout << n << '\t' << Printable(GetSpelling(n)) << '\n';
  if (changed) {
    doc.SetModified();
    return SaveProfile(doc) ? 0 : 1;
  }
  return 0;
}

// The session after a command: the screen's position number, the word number
// and the spelling, or "empty".
void PrintSessionWord(const StudySession& session) {
  if (session.Empty() || session.CurrentWord() == kNoWord) {
    std::cout << "empty\n";
    return;
  }
  std::cout << session.Position() + 1 << '\t' << session.CurrentWord() << '\t'
            << Printable(GetSpelling(session.CurrentWord())) << '\n';
}

int StudySessionCommand(ArgList& args) {
  const StudyListArgs listArgs = ReadStudyListArgs(args);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  doc.RebuildDeskWords();
  StudySession session(doc.MakeStudyContext());
  session.SetSoundOn(false);
  if (BuildStudyList(session, doc, listArgs)) doc.SetModified();
  PrintSessionWord(session);
  int status = 0;
  // A bad line ends the session; what the lines before it did is kept.
  const auto save = [&doc] { return !doc.IsModified() || SaveProfile(doc); };
  std::string line;
  try {
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::istringstream words(line);
      std::string command;
      if (!(words >> command)) continue;
      std::string argument;
      std::getline(words >> std::ws, argument);
      if (command == "next") {
        session.Next();
      } else if (command == "previous") {
        session.Previous();
      } else if (command == "home") {
        session.First();
      } else if (command == "end") {
        session.Last();
      } else if (command == "insert") {
        // Only a word of the dictionary: an entry without one would be saved as
        // an empty line, and its marks would go to a free record.
        const auto n =
            static_cast<WordNumber>(NumberArg(argument, 0, kMaxWords - 1, "word number"));
        if (IsRegisteredWord(n))
          session.Insert(n);
        else
          status = 1;
      } else if (command == "drop") {
        session.DropCurrent();
      } else if (command == "check") {
        if (!session.ToggleCheck()) status = 1;
      } else if (command == "master") {
        if (!session.ToggleMaster()) status = 1;
      } else if (command == "save") {
        if (argument.empty()) throw UsageError("save needs a file name");
        if (RefuseNameBookstandCannotShow(argument)) {
          status = 1;
        } else if (session.SaveWordlist(argument) != StudySession::SaveResult::kSaved) {
          std::cerr << "tallomere-tool: cannot write " << argument << '\n';
          status = 1;
        }
      } else {
        throw UsageError("unknown study session command: " + command);
      }
      PrintSessionWord(session);
    }
  } catch (const UsageError&) {
    save();
    throw;
  }
  return save() ? status : 1;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"study list", "[--options N] [--max N]",
                          "print the study wordlist built from the Desk (number<TAB>spelling); "
                          "--options is stored in the profile",
                          StudyList}),
    ToolCommandRegistrar(
        {"study session", "[--options N] [--max N]",
         "build the study wordlist and run commands from standard input, one a line: next, "
         "previous, home, end, insert N, drop, check, master, save FILE; prints "
         "position<TAB>number<TAB>spelling (or empty) after the build and after each",
         StudySessionCommand}),
};

}  // namespace

}  // namespace tallomere::tool
