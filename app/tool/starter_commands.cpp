// starter install

#include <iostream>

#include "app/platform/program_folder.h"
#include "app/tool/tool_command.h"
#include "profile/starter_words.h"

namespace tallomere::tool {

namespace {

int StarterInstall(ArgList& args) {
  args.Positional(0, 0);
  // The program folder's own copy, else the one the program was installed with.
  std::string folder = StarterFolder();
  // The fallback is taken only when the first folder has no starter words; the same test then runs
  // on whichever folder was chosen.
  if (!HasStarterWords(folder)) folder = SuppliedDataSource() + "starter/";
  if (!HasStarterWords(folder)) {
    std::cerr << "no starter words at " << StarterFolder() << '\n';
    return 1;
  }
  // Opened only once a source is known to exist, so a missing one ends the command without
  // touching the dictionary.
  if (!OpenLanguage()) return 1;
  const int imported = InstallStarterWords(folder);
  // A negative result is a failure; 0 is printed as "0 words imported".
  if (imported < 0) return 1;
  std::cout << imported << " words imported\n";
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"starter install", "",
                          "import the supplied starter words into the dictionary and place "
                          "their wordbook \"Starter 3000\" on the Bookstand",
                          StarterInstall}),
};

}  // namespace

}  // namespace tallomere::tool
