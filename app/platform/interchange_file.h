#pragma once

#include <string>

#include "wordlists/interchange.h"

namespace tallomere {

// Imports a TSV, CSV or KVTML file into the current language's open
// dictionary. Entries without a lesson go into `options.wordlist` (the file's
// base name when empty); KVTML lessons and TSV decks go into the wordbook
// `options.wordbook` (the file's title or base name when empty). False with a
// message in `error` when the file was refused as a whole.
bool ImportInterchangeFile(const std::string& path, InterchangeFormat format,
                           InterchangeImportOptions options, InterchangeImportResult& result,
                           std::string& error);

// Writes the words of a wordlist file to `outPath` in the format (atomically);
// the number of words written, or -1 with a message in `error`.
int ExportInterchangeFile(const std::string& wordlistPath, const std::string& outPath,
                          InterchangeFormat format, std::string& error);

}  // namespace tallomere
