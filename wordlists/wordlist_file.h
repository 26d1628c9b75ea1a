#pragma once

// Wordlist files (".wlf"): plain 8-bit text in the language's code page, one
// word spelling per line, lines ended by CR LF (a LF alone is accepted). No
// header. A line whose first character after the leading blanks is '[' ends the
// list, so a file may carry other data behind it. Entries name dictionary
// words in any letter case; writers write at most 51 characters per entry and
// no empty lines. Readers pass over a UTF-8 byte-order mark at the start, which
// editors of other systems write.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_index.h"
#include "dictionary/word_store.h"

namespace tallomere {

// Lines are read (by ReadWordLine) in pieces of at most this many bytes; each
// piece is judged as a line of its own.
inline constexpr std::size_t kWordlistPieceLength = 499;
// Longer entries are skipped when reading and cut when writing.
inline constexpr std::size_t kMaxWordlistEntry = kMaxSpellingLength;  // 51
// The collected word list stops growing here.
inline constexpr std::size_t kMaxCollectedWords = kMaxWords;  // 60,000

// Appends the word numbers of the file's known words to the list (at most
// 60,000 in the list); returns the new length. -2 when no file exists at the
// path (no message) or it cannot be opened (message 61219 with the path).
std::int64_t ReadWordlist(const std::string& path, std::vector<WordNumber>& words);
// Adds the entries ReadWordlist looks up to the batch and appends their places
// in file order; false as for -2.
bool AddWordlistEntries(const std::string& path, WordLookUpBatch& batch,
                        std::vector<std::uint32_t>& places);
// Appends the word numbers of the spellings added to a batch, given by their
// places in order, that are found in the dictionary, while the list holds
// fewer than 60,000; returns the new length.
std::int64_t AppendKnownWords(const WordLookUpBatch& batch,
                              const std::vector<std::uint32_t>& places,
                              std::vector<WordNumber>& words);

// The text without the blanks and control bytes (0x00-0x20) at both ends.
std::string_view TrimBlanks(std::string_view text);

// The entries to be written: each trimmed at both ends, empty ones dropped,
// longer ones cut to 51 bytes (never inside a double-byte character).
std::vector<std::string> WordlistEntriesToWrite(const std::vector<std::string>& lines);
// Writes the entries, each followed by CR LF, atomically; false on failure.
bool WriteWordlist(const std::string& path, const std::vector<std::string>& lines);

}  // namespace tallomere
