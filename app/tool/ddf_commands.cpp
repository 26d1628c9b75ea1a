// ddf header | import | export

#include <iostream>

#include "app/tool/tool_command.h"
#include "dictionary/ddf_exporter.h"
#include "dictionary/ddf_header_reader.h"
#include "dictionary/ddf_importer.h"
#include "wordlists/wordlist_file.h"

namespace tallomere::tool {

namespace {

// --items NAMES as in a header line; (word) always first, as the dialog's list has it.
std::optional<std::vector<int>> ItemsOption(ArgList& args) {
  // No value means the option was not given, which each caller handles in its own way: import
  // takes the items of the file's header, export takes every item.
  const auto names = args.Option("items");
  if (!names) return std::nullopt;
  std::vector<int> items = FindDdfItemsInLine(*names);
  // An option that names no known item is refused here; otherwise a misspelt name would pass as a
  // choice of (word) alone.
  if (items.empty()) throw UsageError("--items: no item name in '" + *names + "'");
  return DdfExportItems(items);
}

// Each number indexes kDdfItemNames without a check, so the list may hold only valid item numbers.
// The names follow one another with no separator added.
std::string ItemNames(const std::vector<int>& items) {
  std::string names;
  for (const int item : items) names += kDdfItemNames[static_cast<std::size_t>(item)];
  return names;
}

int DdfHeader(ArgList& args) {
  const std::string path = args.Positional(1, 1)[0];
  DdfFieldMap map;
  const int count = ReadDdfHeader(path, map);
  // Only a negative count is a failure; a header that counts 0 words is still printed.
  if (count < 0) return 1;
  std::cout << "count: " << count << "\nfields: " << ItemNames(map.items) << "\nmap:";
  for (const int slot : map.Slots()) std::cout << ' ' << slot;
  std::cout << '\n';
  return 0;
}

int DdfImport(ArgList& args) {
  DdfImportOptions options;
  // The options are read ahead of Positional, which refuses any option not yet read. The choices
  // land directly in the import options and stay unset when not given.
  ReadDdfChoices(args, options.words, options.method);
  const auto items = ItemsOption(args);
  options.path = args.Positional(1, 1)[0];
  if (!OpenLanguage()) return 1;
  // Fills fieldMap, which the import needs and which supplies the applied items when --items is
  // absent, so it must run before the next line and before ImportDdf.
  if (ReadDdfHeader(options.path, options.fieldMap) < 0) return 1;
  options.appliedItems = items ? *items : options.fieldMap.items;
  bool endedAtBadWord = false;
  const int imported = ImportDdf(options, &endedAtBadWord);
  if (imported < 0) return 1;
  // Printed before the exit code is chosen: an import that ended at a bad word still tells how
  // many words went in, and then exits with 1.
  std::cout << imported << '\n';
  return endedAtBadWord ? 1 : 0;  // the words after it were not imported
}

int DdfExport(ArgList& args) {
  const auto items = ItemsOption(args);
  const bool plain = args.Flag("plain");
  const auto pos = args.Positional(2, 2);
  if (!OpenLanguage()) return 1;
  DdfExportOptions options;
  options.path = pos[1];
  options.plain = plain;
  // Reading the wordlist comes after OpenLanguage because its words are matched against the
  // dictionary. A negative result means the file could not be read.
  if (ReadWordlist(pos[0], options.words) < 0) {
    std::cerr << "cannot read the wordlist " << pos[0] << '\n';
    return 1;
  }
  // A readable wordlist can still yield no words; stopping here means no output file is written
  // for it.
  if (options.words.empty()) {
    std::cerr << "no word of the wordlist is in the dictionary\n";
    return 1;
  }
  if (items) {
    options.appliedItems = *items;
  } else {
    // Without --items every item is exported, numbers 0 to kDdfItemCount - 1 in order.
    for (int item = 0; item < kDdfItemCount; ++item) options.appliedItems.push_back(item);
  }
  const int written = ExportDdf(options);
  if (written < 0) return 1;
  std::cout << written << '\n';
  return 0;
}

const ToolCommandRegistrar kCommands[] = {
    ToolCommandRegistrar(
        {"ddf header", "FILE", "print a DDF's word count and field map", DdfHeader}),
    ToolCommandRegistrar({"ddf import",
                          "FILE [--words all|new|existing] [--method fill|overwrite|append] "
                          "[--items NAMES]",
                          "import a DDF into the dictionary and print the number imported",
                          DdfImport}),
    ToolCommandRegistrar({"ddf export", "WORDLIST OUT [--items NAMES] [--plain]",
                          "write the words of a wordlist to a DDF and print the number written",
                          DdfExport}),
};

}  // namespace

void ReadDdfChoices(ArgList& args, std::optional<DdfWords>& words,
                    std::optional<DdfMethod>& method) {
  if (const auto name = args.Option("words")) {
    if (*name == "all")
      words = DdfWords::kAll;
    else if (*name == "new")
      words = DdfWords::kNotInDictionary;
    else if (*name == "existing")
      words = DdfWords::kInDictionary;
    else
      throw UsageError("--words is all, new or existing");
  }
  if (const auto name = args.Option("method")) {
    if (*name == "fill")
      method = DdfMethod::kFillEmpty;
    else if (*name == "overwrite")
      method = DdfMethod::kOverwrite;
    else if (*name == "append")
      method = DdfMethod::kAppend;
    else
      throw UsageError("--method is fill, overwrite or append");
  }
}

}  // namespace tallomere::tool
