// import | export: words in and out of other vocabulary programs' files

#include <iostream>
#include <optional>
#include <string>

#include "app/platform/interchange_file.h"
#include "app/tool/tool_command.h"

namespace tallomere::tool {

namespace {

// The --format option, read before the positional arguments (which refuse
// options not yet read), else the file's extension.
InterchangeFormat FormatArg(const std::optional<std::string>& name, const std::string& path) {
  // A named format wins over the extension, so "--format csv words.tsv" is read as CSV. An unknown
  // name is an error and does not fall back to the extension.
  if (name) {
    if (const auto format = InterchangeFormatNamed(*name)) return *format;
    throw UsageError("--format is tsv, csv or kvtml");
  }
  if (const auto format = InterchangeFormatOfPath(path)) return *format;
  throw UsageError("give --format tsv, csv or kvtml (the file's extension does not say)");
}

int Import(ArgList& args) {
  InterchangeImportOptions options;
  // Each name is set only when its option is given; otherwise the default in
  // InterchangeImportOptions stands.
  if (const auto name = args.Option("wordlist")) options.wordlist = *name;
  if (const auto name = args.Option("wordbook")) options.wordbook = *name;
  ReadDdfChoices(args, options.words, options.method);
  const auto formatName = args.Option("format");
  const std::string path = args.Positional(1, 1)[0];
  const InterchangeFormat format = FormatArg(formatName, path);
  if (!OpenLanguage()) return 1;
  InterchangeImportResult result;
  std::string error;
  const bool imported = ImportInterchangeFile(path, format, options, result, error);
  // Printed before the result is looked at, so the problems found are shown for a failed import as
  // well as for a successful one.
  for (const std::string& problem : result.problems) std::cerr << problem << '\n';
  if (!imported) {
    // A failure may come without a text of its own; the check keeps an empty line off stderr.
    if (!error.empty()) std::cerr << error << '\n';
    return 1;
  }
  // The first line of stdout is the count and each further line is one wordlist, which lets a
  // script take them apart.
  std::cout << result.imported << '\n';
  for (const std::string& wordlist : result.wordlists) std::cout << Printable(wordlist) << '\n';
  // The words are in the dictionary even when a wordlist could not be written, so the count is
  // printed, but the exit code tells that the job is incomplete.
  return result.unwrittenWordlists > 0 ? 1 : 0;
}

int Export(ArgList& args) {
  const auto formatName = args.Option("format");
  const auto pos = args.Positional(2, 2);
  // The format follows the file being written, the second argument, and not the wordlist: "export
  // verbs out.csv" looks at "out.csv".
  const InterchangeFormat format = FormatArg(formatName, pos[1]);
  if (!OpenLanguage()) return 1;
  std::string error;
  const int written = ExportInterchangeFile(pos[0], pos[1], format, error);
  // Only a negative number is a failure; 0 words written is printed as a result.
  if (written < 0) {
    std::cerr << error << '\n';
    return 1;
  }
  std::cout << written << '\n';
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar(
        {"import",
         "FILE [--format tsv|csv|kvtml] [--wordlist NAME] [--wordbook NAME] "
         "[--words all|new|existing] [--method fill|overwrite|append]",
         "import another program's words (TSV, CSV, KVTML): register them, write their "
         "wordlists, print the number imported and the wordlists",
         Import}),
    ToolCommandRegistrar({"export", "WORDLIST FILE [--format tsv|csv|kvtml]",
                          "write a wordlist's words for another program; print the number",
                          Export}),
};

}  // namespace

}  // namespace tallomere::tool
