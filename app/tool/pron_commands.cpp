// pron convert

#include <iostream>

#include "app/tool/tool_command.h"
#include "dictionary/pronunciation.h"

namespace tallomere::tool {

namespace {

// Works on the text alone: neither the dictionary nor the profile is opened. TextArg converts the
// argument first, and Printable prepares the stored form for output.
int PronConvert(ArgList& args) {
  const std::string typed = TextArg(args.Positional(1, 1)[0], "TEXT");
  std::cout << Printable(ConvertPronunciation(typed)) << '\n';
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar(
        {"pron convert", "TEXT", "print the stored form of a typed pronunciation", PronConvert}),
};

}  // namespace

}  // namespace tallomere::tool
