#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dictionary/ddf_format.h"

namespace tallomere {

// "Words to be imported".
enum class DdfWords {
  kAll = 0,              // "All words in the DDF"
  kNotInDictionary = 1,  // "Words which are not in the current dictionary"
  kInDictionary = 2,     // "Words which are in the current dictionary"
};

// "Import Method".
enum class DdfMethod {
  kFillEmpty = 0,  // "Only fill empty items with the new ones"
  kOverwrite = 1,  // "Overwrite items with the new ones"
  kAppend = 2,     // "Append the new items to the current ones"
};

// What the DDF dialog hands to the import.
struct DdfImportOptions {
  std::string path;
  DdfFieldMap fieldMap;           // from ReadDdfHeader
  std::vector<int> appliedItems;  // the items of "Items to be applied"
  // No choice made: the import takes the defaults, kAll and kFillEmpty.
  std::optional<DdfWords> words;
  std::optional<DdfMethod> method;
  // "Total %d items have been processed." at the end; an import the program
  // makes on its own (the starter words) says nothing.
  bool reportTotal = true;
};

// Imports the records of the file into the dictionary (which must be open),
// with the progress window "Importing word data..." and its Stop button.
// Records are read in field-map order, one line per item; a word line is the
// next non-empty line of at most 51 bytes. A new word gets the next free
// number; an existing one is merged by the method. At the end the dictionary is
// closed and reopened (main store) and "Total %d items have been processed."
// is shown.
//
// The number of words imported, or -1 when nothing was done (the file cannot
// be opened, or it has no "[DDF VOCA BEGIN]") or a write failed (the words
// written before it are kept); the message has been shown. The import also
// ends early, keeping what it imported, at "[DDF VOCA END]", at the end of the
// file, at a word that fails the word-start rule, and when the user stops it;
// endedAtBadWord, when given, tells whether it ended at such a word.
int ImportDdf(const DdfImportOptions& options, bool* endedAtBadWord = nullptr);

}  // namespace tallomere
