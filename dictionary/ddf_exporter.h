#pragma once

#include <string>
#include <vector>

#include "dictionary/word_store.h"

namespace tallomere {

// What the DDF dialog hands to the export (the file name has been chosen).
struct DdfExportOptions {
  std::string path;
  std::vector<WordNumber> words;  // the wordlist's words, in wordlist order
  // The items of "Items to be applied", in list order; "(word)" is always
  // written first even when the list does not hold it there.
  std::vector<int> appliedItems;
  bool plain = false;  // Shift and Ctrl held: no value scrambled
};

// Writes the DDF with the progress window "Exporting word data..." and its Stop
// button, then shows "Total %d items have been processed.". The file is written
// under a temporary name and renamed when complete, so a failed export leaves
// any earlier file of that name as it was. Words whose record cannot be read
// or that are no longer registered are left out, and so are words with a text
// longer than a line that the import reads (999 bytes as written, scrambling
// and escapes included), which are then named in a message after the total.
//
// The number of records written, or -1 after "Can't open '%1' file." (cannot
// create) or "Can't write data on '%1' file." (a write failed).
int ExportDdf(const DdfExportOptions& options);

// The field map an export writes: item 0 first, each item once, in list order.
std::vector<int> DdfExportItems(const std::vector<int>& appliedItems);

}  // namespace tallomere
