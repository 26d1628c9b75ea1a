// word add | show | find | change | delete | list; dict refresh | reindex | check

#include <cstdio>
#include <iostream>
#include <optional>

#include "app/tool/profile_commands.h"
#include "app/tool/tool_command.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/index_engine.h"
#include "dictionary/maintenance.h"
#include "dictionary/new_word.h"
#include "dictionary/norl_voca.h"

namespace tallomere::tool {

namespace {

// The detail-text options in block order, as CNorlVoca::DetailTexts numbers them.
constexpr const char* kDetailOptions[kDetailTextCount] = {
    "pron", "origin", "meaning", "meaning2", "example", "example2", "reference"};
constexpr const char* kDetailLabels[kDetailTextCount] = {
    "pronunciation", "origin", "meaning", "meaning2", "example", "example2", "reference"};

// --part and the detail-text options, read before the positional arguments.
struct FieldOptions {
  std::optional<std::uint16_t> partBits;
  std::optional<std::string> texts[kDetailTextCount];

  explicit FieldOptions(ArgList& args) {
    if (const auto part = args.Option("part")) {
      partBits = static_cast<std::uint16_t>(TextToParts(TextArg(*part, "--part")));
      // An empty text clears the parts; one that names none is a mistyped part,
      // not a request to clear the word's parts.
      if (*partBits == 0 && !part->empty())
        throw UsageError("--part: '" + *part + "' names no part (n. a. v. e.)");
    }
    for (int i = 0; i < kDetailTextCount; ++i)
      if (const auto text = args.Option(kDetailOptions[i]))
        texts[i] = TextArg(*text, std::string("--") + kDetailOptions[i]);
  }

  void ApplyTo(CNorlVoca& word) const {
    if (partBits) word.partBits = *partBits;
    for (int i = 0; i < kDetailTextCount; ++i)
      if (texts[i]) *word.DetailTexts(i) = *texts[i];
  }
};

// A spelling, trimmed; one that holds a line break is refused: such a word
// could stand on no line of a wordlist or a DDF.
std::string SpellingArg(const std::string& text, std::string_view what) {
  std::string spelling = TrimmedSpelling(TextArg(text, what));
  if (spelling.find_first_of("\r\n") != std::string::npos)
    throw UsageError(std::string(what) + ": a spelling is one line");
  return spelling;
}

WordNumber WordArg(const std::string& text) {
  return static_cast<WordNumber>(NumberArg(text, 0, kMaxWords - 1, "N"));
}

// Reads word n whole; false, with the reason on stderr, when it has no header
// with a spelling (not registered) or its detail block cannot be read (the
// store has said so).
bool LoadRegisteredWord(WordNumber n, CNorlVoca& word) {
  if (word.LoadHeader(n) != WordIo::kOk || word.spelling.empty()) {
    std::cerr << "word " << n << " is not registered\n";
    return false;
  }
  if (word.Load() != WordIo::kOk) {
    std::cerr << "word " << n << " cannot be read\n";
    return false;
  }
  return true;
}

int WordAdd(ArgList& args) {
  CNorlVoca word;
  FieldOptions(args).ApplyTo(word);
  word.spelling = SpellingArg(args.Positional(1, 1)[0], "SPELLING");
  if (!OpenLanguage() || AddNewWord(word) != NewWordResult::kRegistered) return 1;
  std::cout << word.number << '\n';
  return 0;
}

int WordShow(ArgList& args) {
  const WordNumber n = WordArg(args.Positional(1, 1)[0]);
  if (!OpenLanguage()) return 1;
  CNorlVoca word;
  if (!LoadRegisteredWord(n, word)) return 1;
  std::cout << "number: " << n << "\nspelling: " << Printable(word.spelling)
            << "\npart: " << PartsToText(word.partBits) << '\n';
  for (int i = 0; i < kDetailTextCount; ++i)
    std::cout << kDetailLabels[i] << ": " << Printable(*word.DetailTexts(i)) << '\n';
  char flags[16];
  std::snprintf(flags, sizeof flags, "%04x", word.contentFlags);
  std::cout << "flags: " << flags << "\noffset: " << word.detailOffset << '\n';
  return 0;
}

int WordFind(ArgList& args) {
  // Trimmed as word add trims it, so a spelling finds the word it registered.
  const std::string spelling = TrimmedSpelling(TextArg(args.Positional(1, 1)[0], "SPELLING"));
  if (!OpenLanguage()) return 1;
  const std::int64_t n = FindWord(spelling);
  if (n < 0) return 1;
  std::cout << n << '\n';
  return 0;
}

int WordChange(ArgList& args) {
  std::optional<std::string> newSpelling;
  if (const auto text = args.Option("spelling")) newSpelling = SpellingArg(*text, "--spelling");
  const FieldOptions changes(args);
  const WordNumber n = WordArg(args.Positional(1, 1)[0]);
  if (!OpenLanguage()) return 1;
  CNorlVoca word;
  if (!LoadRegisteredWord(n, word)) return 1;
  const std::string stored = word.spelling;
  changes.ApplyTo(word);
  if (newSpelling) {
    word.spelling = *newSpelling;
    if (!CheckSpellingLength(word.spelling)) return 1;
  }
  return SaveChangedWord(word, stored) == ChangeResult::kSaved ? 0 : 1;
}

int WordDelete(ArgList& args) {
  const WordNumber n = WordArg(args.Positional(1, 1)[0]);
  CNorlDoc doc;
  if (!OpenProfile(doc) || !IsRegisteredWord(n)) return 1;
  if (DeleteWord(n, GetSpelling(n)) != 0) return 1;
  // The study record goes with the word, as in the word editor: the next word
  // registered at the freed number starts afresh.
  bool failed = false;
  doc.ApplyStudyAction(n, StudyAction::kReset, &failed);
  return failed ? 1 : 0;
}

int WordList(ArgList& args) {
  const auto from = args.Option("from");
  const long long count = args.IntOption("count", 0, 1LL << 31).value_or(-1);
  args.Positional(0, 0);
  const std::string start = from ? TextArg(*from, "--from") : std::string();
  if (!OpenLanguage()) return 1;
  IndexEntry entry(DictionaryKey(start), 0);
  long long printed = 0;
  for (bool more = DictionaryIndex().SeekNearest(entry) != Nearest::kNone;
       more && (count < 0 || printed < count);
       more = DictionaryIndex().StepForward(entry) == 1, ++printed) {
    const WordNumber n = WordOfValue(entry.value);
    std::cout << n << '\t' << Printable(GetSpelling(n)) << '\n';
  }
  return 0;
}

int DictRefresh(ArgList& args) {
  args.Positional(0, 0);
  if (!OpenLanguage()) return 1;
  return RefreshDictionary() == 0 ? 0 : 1;
}

int DictReindex(ArgList& args) {
  args.Positional(0, 0);
  if (!OpenLanguage()) return 1;
  return RebuildIndex() == 0 ? 0 : 1;
}

int DictCheck(ArgList& args) {
  args.Positional(0, 0);
  if (!OpenLanguage()) return 1;
  const auto problems = CheckDictionary();
  for (const std::string& p : problems) std::cout << p << '\n';
  return problems.empty() ? 0 : 1;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar({"word add",
                          "SPELLING [--pron T] [--part T] [--origin T] [--meaning T] "
                          "[--meaning2 T] [--example T] [--example2 T] [--reference T]",
                          "register a new word and print its number", WordAdd}),
    ToolCommandRegistrar({"word show", "N", "print a word's record", WordShow}),
    ToolCommandRegistrar(
        {"word find", "SPELLING", "print the word number of a spelling", WordFind}),
    ToolCommandRegistrar({"word change", "N [--spelling T] [field options as for add]",
                          "save a changed word", WordChange}),
    ToolCommandRegistrar({"word delete", "N", "delete a word", WordDelete}),
    ToolCommandRegistrar({"word list", "[--from SPELLING] [--count K]",
                          "print number<TAB>spelling lines in index order", WordList}),
    ToolCommandRegistrar(
        {"dict refresh", "", "rearrange the dictionary files and rebuild the index", DictRefresh}),
    ToolCommandRegistrar({"dict reindex", "", "rebuild the index", DictReindex}),
    ToolCommandRegistrar({"dict check", "",
                          "check that header file and index agree; exit 1 on any problem",
                          DictCheck}),
};

}  // namespace

}  // namespace tallomere::tool
