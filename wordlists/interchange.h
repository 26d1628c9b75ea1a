#pragma once

// Words in and out of other vocabulary programs' files. The files are UTF-8
// text:
//   TSV   one note a line, fields separated by a tab, as flash-card programs
//         write their plain-text note export; header lines "#separator:X"
//         (Tab, Comma, Semicolon, Pipe, Space or the character itself),
//         "#html:true" (fields hold HTML, reduced to text), "#columns:..."
//         (the fields' names); other "#...:" lines are ignored.
//   CSV   RFC 4180: comma-separated, fields in double quotes may hold commas,
//         doubled quotes and line ends. A first row of known column names is
//         a header.
// Without names the fields are word, meaning, then 2nd meaning, example,
// 2nd example, pronunciation, reference. Known names (any case): word, front,
// term, meaning, back, definition, translation, 2nd meaning, meaning2,
// pronunciation, example, 2nd example, example2, reference, comment, part,
// lesson, tags.
//
// An import converts the file's entries to the language's code page, writes
// them as a Dictionary Data File and runs the DDF import with its options, so
// existing words are merged exactly as a DDF merges them; then the imported
// words become wordlists on the Bookstand, one per lesson.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/ddf_importer.h"

namespace tallomere {

enum class InterchangeFormat { kTsv, kCsv, kKvtml };

// The format named "tsv", "csv" or "kvtml", or the one of a file's extension
// (.txt and .tsv are TSV).
std::optional<InterchangeFormat> InterchangeFormatNamed(std::string_view name);
std::optional<InterchangeFormat> InterchangeFormatOfPath(std::string_view path);

// One word of a file, in UTF-8.
struct InterchangeEntry {
  std::string word;
  std::string pronunciation;
  std::string part;  // "n.", "v. a." ...
  std::string meaning;
  std::string meaning2;
  std::string example;
  std::string example2;
  std::string reference;
  std::string lesson;  // the wordlist it goes into; empty: the file's own
  friend bool operator==(const InterchangeEntry&, const InterchangeEntry&) = default;
};

// For test failures: the fields that are set.
void PrintTo(const InterchangeEntry& entry, std::ostream* out);

// A file read: its entries, and a line per entry that could not be taken.
struct InterchangeRead {
  std::vector<InterchangeEntry> entries;
  std::vector<std::string> problems;
  std::string error;  // the whole file was refused (empty when read)
};

// A record longer than this is refused (the longest text a word holds is
// far shorter); reading skips to the next line.
inline constexpr std::size_t kLongestInterchangeRecord = 1 << 20;

// Reads TSV or CSV text (the bytes of the file).
InterchangeRead ReadTsv(std::string_view text);
InterchangeRead ReadCsv(std::string_view text);
// HTML reduced to text: tags dropped (<br> and </div> become line ends),
// entities decoded; a '<' with no '>' after it stays as it is.
std::string HtmlToText(std::string_view html);

// Writes entries as TSV (with "#separator:tab", "#html:false" and
// "#columns:" header lines) or as CSV with a header row.
std::string WriteTsv(const std::vector<InterchangeEntry>& entries);
std::string WriteCsv(const std::vector<InterchangeEntry>& entries);

// Reads a whole file; nullopt with a message when it cannot be read, is
// UTF-16 or UTF-32 (say so), or is larger than a dictionary could hold.
std::optional<std::string> ReadInterchangeFile(const std::string& path, std::string& error);

struct InterchangeImportOptions {
  std::string wordbook;  // the wordbook of the lessons; empty: none, wordlists at the top
  std::string wordlist;  // the wordlist of entries without a lesson
  std::optional<DdfWords> words;
  std::optional<DdfMethod> method;
};

struct InterchangeImportResult {
  int imported = -1;                   // as ImportDdf returns it
  std::vector<std::string> problems;   // entries not taken, a line each
  std::vector<std::string> wordlists;  // item paths of the wordlists written
  int unwrittenWordlists = 0;          // wordlists that could not be written (in problems)
};

// Imports entries into the open dictionary of the current language and
// writes their wordlists (names made unique, and cut to what the disk takes). Entries whose texts
// the code page cannot hold, whose word is empty or longer than 51 bytes, or with a text longer
// than a DDF line holds (999 bytes, escapes included), are reported and left out: nothing of them
// is registered.
InterchangeImportResult ImportInterchangeEntries(const std::vector<InterchangeEntry>& entries,
                                                 const InterchangeImportOptions& options);

// The entries of a wordlist's words (the open dictionary's records, UTF-8),
// in the wordlist's order; unknown words are left out. False when the
// wordlist cannot be read (the message was shown).
bool CollectWordlistEntries(const std::string& wordlistPath,
                            std::vector<InterchangeEntry>& entries);

}  // namespace tallomere
