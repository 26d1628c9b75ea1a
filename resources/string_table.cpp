/*
 * Looks up message texts by number in a constant table private to this unit. The table has to stay
 * in ascending order of number, because the lookup is a binary search that could miss an entry
 * placed out of order.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <iterator>

namespace tallomere {

namespace {

struct Entry {
  int id;
  // Placeholders such as %1 and %s are handed out unfilled.
  const char* text;
};

// Sorted by number.
constexpr Entry kTable[] = {
    {61204, "Can't create '%1', the user configration file."},
    {61217, "Can't create '%1' file."},
    {61219, "Can't open '%1' file."},
    {61221, "Can't write data on '%1' file."},
    {61222,
     "Can't read data about '%s'(%d) from the data file.\n\nPlease, check if the file has been "
     "corrupted or not."},
    {61268,
     "Can't add a new word to the dictionary any more. It is now full. (up to 60,000 words)"},
    {61269, "Failed to register a new word to the dictionary."},
    {61271, "Failed to delete the word in the dictionary."},
    {61273, "Insufficient memory for sorting."},
    {61274, "The size of the *.FAT file will be modified."},
    {62001, "%s writefatheronly filepointer error!"},
    {62002, "The word has been already registered in the Dictionary."},
    {62003, "The word cannot be registered into the dictionary."},
    {62004, "The registration state of the word is not normal. The word will be unregistered.  "},
    {62005,
     "Sometimes, it takes long to refresh the dictionary(DB).\n\nAre  you going to do it?"},
};

}  // namespace

// Finds the first entry not below id, then requires an exact match: 61218 lands on 61219 and
// counts as unknown, and 62006 runs past the last entry, so the end test must come before the
// entry is read.
const char* MessageText(int id) {
  const auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                                   [](const Entry& e, int value) { return e.id < value; });
  return (it != std::end(kTable) && it->id == id) ? it->text : "";
}

}  // namespace tallomere
