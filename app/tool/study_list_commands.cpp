// study list

#include <iostream>

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"
#include "study/study_session.h"
#include "wordlists/desk.h"

namespace tallomere::tool {

namespace {

int StudyList(ArgList& args) {
  const auto options = args.IntOption("options", 0, 0xFFFFFFFFLL);
  const int maximum =
      static_cast<int>(args.IntOption("max", 0, 0x7FFFFFFF).value_or(kStudyMaximumUnchecked));
  args.Positional(0, 0);
  CNorlDoc doc;
  if (!OpenProfile(doc)) return 1;
  std::vector<WordNumber> deskWords;
  CollectDeskWords(doc.desk.entries, deskWords);
  StudySession session(doc.MakeStudyContext());
  session.SetMaximum(maximum);
  const bool changed =
      session.Build(options ? static_cast<std::uint32_t>(*options) : doc.studyOptions,
                    std::move(deskWords), doc.studyOptions);
  for (const WordNumber n : session.Words())
    std::cout << n << '\t' << Printable(GetSpelling(n)) << '\n';
  if (changed) {
    doc.SetModified();
    return SaveProfile(doc) ? 0 : 1;
  }
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"study list", "[--options N] [--max N]",
                          "print the study wordlist built from the Desk (number<TAB>spelling); "
                          "--options is stored in the profile",
                          StudyList}),
};

}  // namespace

}  // namespace tallomere::tool
