// minidic build | lookup | copy

#include <fstream>
#include <iostream>

#include "app/tool/tool_command.h"
#include "base/code_page.h"
#include "dictionary/mini_dictionary.h"
#include "dictionary/mini_dictionary_builder.h"

namespace tallomere::tool {

namespace {

// Closes the mini dictionary when the command ends.
struct OpenMini {
  // Opening happens on construction, and the destructor closes whether or not that succeeded, so
  // the commands can return early. Pass it by reference: a copy would close the mini dictionary a
  // second time.
  bool ok = OpenMiniDic() == 0;
  ~OpenMini() { CloseMiniDic(); }
};

int MinidicBuild(ArgList& args) {
  const auto pos = args.Positional(2, 2);
  std::ifstream in(pos[0], std::ios::binary);
  if (!in) {
    std::cerr << "cannot open " << pos[0] << '\n';
    return 1;
  }
  // The source is UTF-8; the files hold the language's code page.
  MiniDictionaryBuilder builder;
  std::string line;
  std::string error;
  // The count starts at 1 to match line numbers in an editor. getline ends the loop at the end of
  // the file and at a read error alike; in.bad() below tells them apart.
  for (long number = 1; std::getline(in, line); ++number) {
    const auto bytes = FromUtf8(line);
    // The builder is reached only when the conversion worked, so error holds its text only then;
    // the message below picks by the same test. The first bad line ends the command before Write,
    // leaving the output files alone.
    if (!bytes || !builder.AddSourceLine(*bytes, error)) {
      std::cerr << pos[0] << ": line " << number << ": "
                << (bytes ? error : "not UTF-8, or not in the language's code page") << '\n';
      return 1;
    }
  }
  // A folder opens as a file that cannot be read: no empty mini dictionary
  // takes the place of the one there.
  if (in.bad()) {
    std::cerr << "cannot read " << pos[0] << '\n';
    return 1;
  }
  if (!builder.Write(pos[1], error)) {
    std::cerr << error << '\n';
    return 1;
  }
  std::cout << builder.Count() << " entries\n";
  return 0;
}

// Looks the word up in the opened mini dictionary; false after saying why not.
bool LookUp(const OpenMini& mini, const std::string& word) {
  // The caller hands over its OpenMini, which shows that the open was tried and carries its
  // result. On success the entry found becomes the current one, which MiniDicEntry returns.
  if (!mini.ok) {
    std::cerr << "no mini dictionary at " << MiniDicIndexPath() << '\n';
    return false;
  }
  if (!LookUpMiniDic(word)) {
    std::cerr << "no entry for the word\n";
    return false;
  }
  return true;
}

// Prints the current entry, so it may be called only after LookUp has returned true.
void PrintEntry() {
  const CDicVoca& entry = MiniDicEntry();
  std::cout << Printable(entry.headword) << '\n'
            << MiniPartsToText(entry.partFlags) << '\n'
            << Printable(entry.entryText) << '\n';
}

int MinidicLookup(ArgList& args) {
  // The bounds are symmetric and small, so negating a negative count below cannot overflow.
  // Without --step the entry found is printed itself.
  const long long steps = args.IntOption("step", -1000000, 1000000).value_or(0);
  const std::string word = TextArg(args.Positional(1, 1)[0], "WORD");
  OpenMini mini;
  if (!LookUp(mini, word)) return 1;
  // The sign gives the direction and the size the number of single steps: --step -3 calls
  // StepMiniDic(-1) up to three times.
  for (long long i = 0; i < (steps < 0 ? -steps : steps); ++i) {
    // Running into either end is not a failure: a note goes to stderr, the entry reached is
    // printed and the exit code stays 0.
    if (StepMiniDic(steps < 0 ? -1 : 1) != 1) {
      std::cerr << (steps < 0 ? "at the first entry\n" : "at the last entry\n");
      break;
    }
  }
  PrintEntry();
  return 0;
}

int MinidicCopy(ArgList& args) {
  const std::string word = TextArg(args.Positional(1, 1)[0], "WORD");
  // Copying writes to the main dictionary, so that has to be open as well as the mini dictionary.
  if (!OpenLanguage()) return 1;
  OpenMini mini;
  if (!LookUp(mini, word)) return 1;
  const MiniDicCopy copy = CopyEntryToDictionary(MiniDicEntry());
  // Only a negative number is a failure. A word that was there already exits with 0 and prints its
  // number, for example "120 already registered".
  if (copy.number < 0) return 1;
  std::cout << copy.number << (copy.registered ? " registered" : " already registered") << '\n';
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"minidic build", "SOURCE.tsv OUT.idx",
                          "write a mini dictionary (OUT.idx and OUT.dat) from "
                          "headword<TAB>part flags<TAB>entry text lines (UTF-8)",
                          MinidicBuild}),
    ToolCommandRegistrar({"minidic lookup", "WORD [--step N]",
                          "print headword, parts and entry text of the entry found for a word",
                          MinidicLookup}),
    ToolCommandRegistrar({"minidic copy", "WORD",
                          "copy the entry found for a word into the dictionary and print its "
                          "word number",
                          MinidicCopy}),
};

}  // namespace

}  // namespace tallomere::tool
