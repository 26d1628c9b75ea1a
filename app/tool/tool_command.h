#pragma once

// The commands of tallomere-tool. Each *_commands.cpp file registers its
// commands with a static ToolCommandRegistrar; tool_main.cpp dispatches.
//
// Text arguments and output are UTF-8; inside printed texts CR, LF, tab and
// backslash are written as \r, \n, \t and \\. Exit status 0 on success, 1 when
// the operation failed, 2 for a usage error (throw UsageError).

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/ddf_importer.h"
#include "dictionary/word_store.h"

namespace tallomere::tool {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The arguments after the command's words. Options are "--name value" or
// "--name" for flags; everything else is positional.
class ArgList {
 public:
  explicit ArgList(std::vector<std::string> args) : args_(std::move(args)) {}

  // The value of --name (the last one when given several times).
  std::optional<std::string> Option(std::string_view name);
  // Every value of --name, in order.
  std::vector<std::string> Options(std::string_view name);
  std::optional<long long> IntOption(std::string_view name, long long low, long long high);
  bool Flag(std::string_view name);
  // The positional arguments; throws UsageError when the count is outside
  // [minCount, maxCount] or an option was not asked for by the command.
  std::vector<std::string> Positional(std::size_t minCount, std::size_t maxCount);

 private:
  std::vector<std::string> args_;
  std::vector<bool> used_;
  void MarkUsed(std::size_t i);
};

struct ToolCommand {
  const char* name;   // the command's words, e.g. "word add"
  const char* usage;  // arguments, e.g. "SPELLING [--pron T] ..."
  const char* help;   // one line
  int (*run)(ArgList& args);
};

struct ToolCommandRegistrar {
  explicit ToolCommandRegistrar(const ToolCommand& command);
};

const std::vector<ToolCommand>& ToolCommands();

// A UTF-8 argument as bytes of the language's code page (UsageError when the
// code page cannot hold it).
std::string TextArg(const std::string& utf8, std::string_view what);
// Code-page bytes for printing: UTF-8 with CR, LF, tab and backslash escaped.
std::string Printable(std::string_view bytes);
// Parses a whole decimal number within [low, high] or throws UsageError.
long long NumberArg(const std::string& text, long long low, long long high, std::string_view what);

// Opens the current language's data for a command: the language folder, the
// empty profile file on first use, and the dictionary. False when it failed
// (the message has been printed).
bool OpenLanguage();

// True when word n has a spelling in the open dictionary; otherwise "word N is
// not registered" goes to stderr.
bool IsRegisteredWord(WordNumber n);

// --words all|new|existing and --method fill|overwrite|append, the choices
// of a DDF import (left unset when not given).
void ReadDdfChoices(ArgList& args, std::optional<DdfWords>& words,
                    std::optional<DdfMethod>& method);

}  // namespace tallomere::tool
