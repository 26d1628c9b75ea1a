// wordlist read

#include <iostream>

#include "app/tool/tool_command.h"
#include "wordlists/wordlist_file.h"

namespace tallomere::tool {

namespace {

int WordlistRead(ArgList& args) {
  const std::string path = args.Positional(1, 1)[0];
  if (!OpenLanguage()) return 1;
  std::vector<WordNumber> words;
  if (ReadWordlist(path, words) < 0) {
    std::cerr << "no wordlist at " << path << '\n';
    return 1;
  }
  for (const WordNumber n : words) std::cout << n << '\n';
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"wordlist read", "FILE",
                          "print the word numbers of a wordlist's known words, one per line",
                          WordlistRead}),
};

}  // namespace

}  // namespace tallomere::tool
