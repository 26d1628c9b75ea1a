// study show | apply | init

#include <cstdio>
#include <iostream>

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"
#include "study/study_actions.h"
#include "wordlists/desk.h"

namespace tallomere::tool {

namespace {

// Accepts 0 to kMaxWords - 1, which is checked before the cast narrows the value. Being in range
// does not mean that a word is registered under the number.
WordNumber WordArg(const std::string& text) {
  return static_cast<WordNumber>(NumberArg(text, 0, kMaxWords - 1, "N"));
}

// Shows the record both as its four stored bytes and as decoded fields, so the two can be
// compared. The int{} casts print the small fields as numbers. The bytes text takes 11 characters
// and a terminator, the bits text normally 4 and a terminator.
void PrintRecord(const StudyRecord& r) {
  const StudyRecordBytes b = r.ToBytes();
  char bytes[32];
  std::snprintf(bytes, sizeof bytes, "%02x %02x %02x %02x", b[0], b[1], b[2], b[3]);
  char bits[8];
  std::snprintf(bits, sizeof bits, "%04x", StudyAttributeBits(r));
  std::cout << "bytes: " << bytes << "\nprogress: " << int{r.progress}
            << "\nstreak: " << int{r.streak} << "\ncheck mark: " << int{r.checkMark}
            << "\nmaster mark: " << int{r.masterMark} << "\nlevel: " << StudyLevel(r)
            << "\nindex: " << StudyIndex(r) << "\nattributes: " << bits << '\n';
}

int StudyShow(ArgList& args) {
  const WordNumber n = WordArg(args.Positional(1, 1)[0]);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  // There is no check that N is registered: a free number simply prints its zero record.
  PrintRecord(ReadStudyRecord(doc.StudyRecords(), n));
  return 0;
}

int StudyApply(ArgList& args) {
  const auto pos = args.Positional(2, 2);
  const WordNumber n = WordArg(pos[0]);
  // The action is settled before the profile is opened, so a misspelt one is a usage error that
  // touches no data.
  StudyAction action;
  if (pos[1] == "reset")
    action = StudyAction::kReset;
  else if (pos[1] == "correct")
    action = StudyAction::kCorrect;
  else if (pos[1] == "wrong")
    action = StudyAction::kWrong;
  else if (pos[1] == "check")
    action = StudyAction::kToggleCheck;
  else if (pos[1] == "master")
    action = StudyAction::kToggleMaster;
  else
    throw UsageError("the action is reset, correct, wrong, check or master");
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  // A free number's record stays zero (a deletion resets it), or the next word
  // registered there would inherit it.
  if (action != StudyAction::kReset && !IsRegisteredWord(n)) return 1;
  // The action is applied against the Desk, so its words have to be rebuilt from the profile
  // first. The pools listed at the end are read after both steps and show where the word is now.
  doc.RebuildDeskWords();
  bool failed = false;
  const StudyRecord record = doc.ApplyStudyAction(n, action, &failed);
  // The returned record means nothing when failed is set, so it is not printed.
  if (failed) return 1;
  PrintRecord(record);
  std::cout << "pools:";
  // Goes through every pool and prints each that holds the word; a word that is not on the Desk
  // leaves "pools:" with nothing after it.
  for (int p = 0; p < kDeskPoolCount; ++p)
    if (PoolContains(doc.desk.pools[static_cast<std::size_t>(p)], n)) std::cout << ' ' << p;
  std::cout << '\n';
  return 0;
}

int StudyInit(ArgList& args) {
  const auto scope = args.Option("scope");
  InitializeChoices choices;
  choices.clearIndices = args.Flag("indices");
  choices.clearCheckMarks = args.Flag("checks");
  choices.clearMasterMarks = args.Flag("masters");
  args.Positional(0, 0);
  // There is no default scope: leaving it out is an error, raised before any record is opened.
  // Testing !scope first keeps *scope from being read when it is empty.
  if (!scope || (*scope != "all" && *scope != "desk")) throw UsageError("--scope is all or desk");
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  const InitializeResult result = doc.InitializeStudyRecords(
      *scope == "all" ? InitializeScope::kAllWords : InitializeScope::kDeskWords, choices);
  // Any result other than kDone gives exit code 1.
  return result == InitializeResult::kDone ? 0 : 1;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"study show", "N",
                          "print a word's study record, level, index and attribute bits",
                          StudyShow}),
    ToolCommandRegistrar({"study apply", "N reset|correct|wrong|check|master",
                          "apply a study action on the loaded Desk and print the new record",
                          StudyApply}),
    ToolCommandRegistrar({"study init", "--scope all|desk [--indices] [--checks] [--masters]",
                          "initialise study records", StudyInit}),
};

}  // namespace

}  // namespace tallomere::tool
