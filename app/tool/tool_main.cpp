// tallomere-tool [--home DIR] [--language NAME] [--seed N] [--oldv] [--mongol] COMMAND ...

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <iostream>

#include "app/platform/home_folder.h"
#include "app/platform/program_folder.h"
#include "app/platform/qt_settings_store.h"
#include "app/platform/xdg_folders.h"
#include "app/tool/console_user_interface.h"
#include "app/tool/tool_command.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/word_store.h"
#include "profile/startup.h"

namespace {

using namespace tallomere;
using namespace tallomere::tool;

void PrintHelp(std::ostream& out) {
  out << "usage: tallomere-tool [--home DIR] [--language NAME] [--seed N] [--oldv] [--mongol] "
         "COMMAND ...\n\ncommands:\n";
  // Sorts a copy: the registry's order follows static initialization across source files, which is
  // not fixed.
  std::vector<ToolCommand> commands = ToolCommands();
  std::sort(commands.begin(), commands.end(), [](const ToolCommand& a, const ToolCommand& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
  for (const ToolCommand& c : commands)
    out << "  " << c.name << (*c.usage ? " " : "") << c.usage << "\n      " << c.help << '\n';
}

// The longest registered command whose words begin the arguments.
const ToolCommand* FindCommand(const std::vector<std::string>& words, std::size_t& wordCount) {
  // Compares whole words, not prefixes of the text: "test files out.tst" matches the command "test
  // files" and sets wordCount to 2. wordCount is changed only on a match, and the pointer returned
  // refers into the registry.
  const ToolCommand* best = nullptr;
  for (const ToolCommand& c : ToolCommands()) {
    std::vector<std::string> parts;
    for (const char* p = c.name; *p;) {
      const char* space = std::strchr(p, ' ');
      parts.emplace_back(p, space ? space : p + std::strlen(p));
      p = space ? space + 1 : p + std::strlen(p);
    }
    // The size test also protects std::equal, which would read past the end of words if the
    // command had more words than were given.
    if (parts.size() > words.size() || (best && parts.size() <= wordCount)) continue;
    if (std::equal(parts.begin(), parts.end(), words.begin())) {
      best = &c;
      wordCount = parts.size();
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  // Before Qt asks for any path.
  TakeHomeFromAccountWhenUnset();
  IgnoreRelativeXdgFolders();
  QCoreApplication app(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  StartOptions options;
  std::vector<std::string> rest;
  std::string error;
  // The environment is asked for a seed only once the arguments have parsed; either step leaves
  // its reason in error.
  if (!ParseStartOptions(args, options, rest, error) || !TakeSeedFromEnvironment(options, error)) {
    std::cerr << "tallomere-tool: " << error << '\n';
    return 2;
  }
  // Help is handled before settings or language are touched. With no command at all it goes to
  // stderr as a usage error, status 2.
  if (rest.empty() || rest[0] == "--help" || rest[0] == "help") {
    PrintHelp(rest.empty() ? std::cerr : std::cout);
    return rest.empty() ? 2 : 0;
  }
  std::size_t wordCount = 0;
  const ToolCommand* command = FindCommand(rest, wordCount);
  if (!command) {
    std::cerr << "tallomere-tool: unknown command '" << rest[0] << "' (see --help)\n";
    return 2;
  }

  // The interface and the settings store are installed before the language is chosen, because that
  // choice reads the stored index through Settings().
  ConsoleUserInterface ui;
  SetUserInterface(&ui);
  QtSettingsStore settings;
  SetSettingsStore(&settings);
  ApplyStartOptions(options);
  Program().programFolder = ResolveProgramFolder(options.home);
  const int language = ChooseLanguage(options, Settings().ReadInt("Language", "Idx", 0), error);
  if (language < 0) {
    std::cerr << "tallomere-tool: " << error << '\n';
    return 2;
  }
  Program().languageIndex = language;

  // Drops the words of the command's name, so the command sees only its own arguments.
  ArgList commandArgs(
      std::vector<std::string>(rest.begin() + static_cast<long>(wordCount), rest.end()));
  int status = 1;
  try {
    status = command->run(commandArgs);
  } catch (const UsageError& e) {
    std::cerr << "tallomere-tool " << command->name << ": " << e.what()
              << "\nusage: tallomere-tool " << command->name << ' ' << command->usage << '\n';
    status = 2;
  }
  // Whatever the command held back reaches the disk before the status is given.
  if (!FlushDictionary() && status == 0) {
    ShowMessage(MessageWith(msg::kCantWriteData, HeaderFilePath(kMainStore)),
                MessageIcon::kExclamation);
    status = 1;
  }
  CloseDictionary(true);
  // The globals point to locals of main, so they are cleared before those are destroyed, and only
  // after the dictionary has closed.
  SetSettingsStore(nullptr);
  SetUserInterface(nullptr);
  return status;
}
