/*
 * Keeps the list of registered commands and turns their command-line words into checked values.
 * Registrars fill the list during static initialization, and it is only read afterwards. ArgList
 * marks the words that the option and flag calls consume, and Positional then treats the unmarked
 * rest as positional or unknown, so a command must call it last. Parsing errors are thrown as
 * UsageError.
 */
#include "app/tool/tool_command.h"

#include <cstdlib>
#include <iostream>

#include "base/code_page.h"
#include "base/language.h"
#include "profile/startup.h"

namespace tallomere::tool {

namespace {
std::vector<ToolCommand>& Registry() {
  // Created on first use, because registrars in other source files may run before this file's own
  // statics exist.
  static std::vector<ToolCommand> commands;
  return commands;
}

// A bare "--" is too short and counts as positional, as does a single-dash word such as "-5".
bool IsOption(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }
}  // namespace

ToolCommandRegistrar::ToolCommandRegistrar(const ToolCommand& command) {
  Registry().push_back(command);
}

const std::vector<ToolCommand>& ToolCommands() { return Registry(); }

void ArgList::MarkUsed(std::size_t i) {
  if (used_.size() < args_.size()) used_.resize(args_.size(), false);
  used_[i] = true;
}

std::vector<std::string> ArgList::Options(std::string_view name) {
  std::vector<std::string> values;
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (args_[i].size() == name.size() + 2 && IsOption(args_[i]) &&
        std::string_view(args_[i]).substr(2) == name) {
      if (i + 1 >= args_.size())
        throw UsageError("option --" + std::string(name) + " needs a value");
      MarkUsed(i);
      MarkUsed(i + 1);
      // Stepping over the value keeps it from being matched as an option, even if it starts with
      // "--".
      values.push_back(args_[++i]);
    }
  }
  return values;
}

std::optional<std::string> ArgList::Option(std::string_view name) {
  auto values = Options(name);
  if (values.empty()) return std::nullopt;
  return values.back();
}

std::optional<long long> ArgList::IntOption(std::string_view name, long long low, long long high) {
  const auto value = Option(name);
  if (!value) return std::nullopt;
  return NumberArg(*value, low, high, "--" + std::string(name));
}

bool ArgList::Flag(std::string_view name) {
  bool found = false;
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (IsOption(args_[i]) && std::string_view(args_[i]).substr(2) == name) {
      MarkUsed(i);
      found = true;
    }
  }
  return found;
}

std::vector<std::string> ArgList::Positional(std::size_t minCount, std::size_t maxCount) {
  if (used_.size() < args_.size()) used_.resize(args_.size(), false);
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (used_[i]) continue;
    if (IsOption(args_[i])) throw UsageError("unknown option " + args_[i]);
    positional.push_back(args_[i]);
  }
  if (positional.size() < minCount || positional.size() > maxCount)
    throw UsageError("wrong number of arguments");
  return positional;
}

std::string TextArg(const std::string& utf8, std::string_view what) {
  const auto bytes = FromUtf8(utf8);
  if (!bytes)
    throw UsageError(std::string(what) + ": '" + utf8 + "' cannot be written in the code page of " +
                     LanguageName(Program().languageIndex));
  return *bytes;
}

std::string Printable(std::string_view bytes) {
  std::string out;
  // Converting first matters: some code pages use the backslash's byte as the second half of a
  // character, while UTF-8 never does.
  for (const char c : ToUtf8(bytes)) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

long long NumberArg(const std::string& text, long long low, long long high, std::string_view what) {
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // strtoll stops at the first character it cannot use, so "12x" leaves end on the "x". Empty text
  // leaves it on the terminator and needs its own test. An overflowing number is clamped to the
  // type's limit, which a narrower range rejects.
  if (text.empty() || *end != '\0' || value < low || value > high)
    throw UsageError(std::string(what) + ": bad number '" + text + "'");
  return value;
}

bool OpenLanguage() { return OpenLanguageData(Program().languageIndex); }

bool IsRegisteredWord(WordNumber n) {
  if (!GetSpelling(n).empty()) return true;
  std::cerr << "word " << n << " is not registered\n";
  return false;
}

}  // namespace tallomere::tool
