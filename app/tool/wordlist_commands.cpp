// wordlist read | write

#include <iostream>

#include "app/tool/tool_command.h"
#include "wordlists/wordlist_file.h"

namespace tallomere::tool {

namespace {

// Prints word numbers, not spellings, in the order ReadWordlist left them in the vector.
int WordlistRead(ArgList& args) {
  const std::string path = args.Positional(1, 1)[0];
  if (!OpenLanguage()) return 1;
  std::vector<WordNumber> words;
  // Only a negative result is a failure; a list that yields no words prints nothing and still
  // exits 0.
  if (ReadWordlist(path, words) < 0) {
    std::cerr << "no wordlist at " << path << '\n';
    return 1;
  }
  for (const WordNumber n : words) std::cout << n << '\n';
  return 0;
}

int WordlistWrite(ArgList& args) {
  // The file path comes first, then up to 60000 words.
  const std::vector<std::string> positional = args.Positional(1, 60001);
  std::vector<std::string> lines;
  for (std::size_t i = 1; i < positional.size(); ++i)
    lines.push_back(TextArg(positional[i], "WORD"));
  // The words have passed through TextArg by now, before the dictionary is opened or the file is
  // written.
  if (!OpenLanguage()) return 1;
  // With no words given, lines is empty and the write still takes place.
  if (!WriteWordlist(positional[0], WordlistEntriesToWrite(lines))) {
    std::cerr << "the wordlist " << positional[0] << " cannot be written\n";
    return 1;
  }
  return 0;
}

// The handlers are local to this file, so the rest of the program reaches them through these
// objects, constructed during static initialization.
const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"wordlist read", "FILE",
                          "print the word numbers of a wordlist's known words, one per line",
                          WordlistRead}),
    ToolCommandRegistrar({"wordlist write", "FILE [WORD...]",
                          "replace a wordlist's entries with the words, as the wordlist editor "
                          "saves them",
                          WordlistWrite}),
};

}  // namespace

}  // namespace tallomere::tool
