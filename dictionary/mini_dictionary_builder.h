#pragma once

// Writes a mini dictionary (an index file and its data file, mini_dictionary.h)
// from entries, or from a tab-separated source, one entry a line:
//
//   headword <TAB> part flags <TAB> entry text [<TAB> second text [<TAB> fourth text]]
//
// Part flags are a number (decimal, or hexadecimal after "0x") or the
// abbreviations run together ("n.vt."), empty for none. In the texts "\n",
// "\r", "\t" and "\\" stand for a line feed, a carriage return, a tab and a
// backslash. Empty lines and lines beginning with "#" are skipped. The bytes
// are taken as they are (code-page text).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dic_voca.h"

namespace tallomere {

class MiniDictionaryBuilder {
 public:
  void Add(const CDicVoca& entry) { entries_.push_back(entry); }
  // Parses one source line; false with a reason when it is malformed. Skipped
  // lines give true and add nothing.
  bool AddSourceLine(std::string_view line, std::string& error);
  // Reads a whole source file; false with "line N: reason" on the first bad line.
  bool AddSourceFile(const std::string& path, std::string& error);

  std::size_t Count() const { return entries_.size(); }
  const std::vector<CDicVoca>& Entries() const { return entries_; }

  // Writes the data file (entries in the order added) and the index (created
  // anew, duplicates allowed) for this index path; false with a reason.
  bool Write(const std::string& indexPath, std::string& error) const;

 private:
  std::vector<CDicVoca> entries_;
};

// "n.vt." or "0x12" or "3" to part flags; nullopt when it is neither.
std::optional<std::uint32_t> ParseMiniPartFlags(std::string_view text);

}  // namespace tallomere
