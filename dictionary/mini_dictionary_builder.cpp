#include "dictionary/mini_dictionary_builder.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/replacing_file.h"
#include "dictionary/index_engine.h"
#include "dictionary/mini_dictionary.h"

namespace tallomere {

namespace {

constexpr std::uint32_t kMaxOffset = 0x7FFFFFFFu;  // bit 31 of an index value is not an offset

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return fields;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      switch (text[i + 1]) {
        case 'n':
          out.push_back('\n');
          ++i;
          continue;
        case 'r':
          out.push_back('\r');
          ++i;
          continue;
        case 't':
          out.push_back('\t');
          ++i;
          continue;
        case '\\':
          out.push_back('\\');
          ++i;
          continue;
        default:
          break;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

std::optional<std::uint32_t> ParseMiniPartFlags(std::string_view text) {
  if (text.empty()) return 0u;
  if (text[0] >= '0' && text[0] <= '9') {
    // Decimal, leading zeros included, or hexadecimal after "0x".
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits(hex ? text.substr(2) : text);
    if (!std::isxdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (errno == ERANGE) return std::nullopt;
    if (*end != '\0' || value > 0xFFFFFFFFul) return std::nullopt;
    return static_cast<std::uint32_t>(value);
  }
  // Longest abbreviations first: "vt." before "v.".
  static constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
      {"vt.", kMiniTransitiveVerb}, {"vi.", kMiniIntransitiveVerb},
      {"ad.", kMiniAdverb},         {"n.", kMiniNoun},
      {"a.", kMiniAdjective},       {"v.", kMiniVerb}};
  std::uint32_t flags = 0;
  while (!text.empty()) {
    bool matched = false;
    for (const auto& [name, flag] : kNames) {
      if (text.starts_with(name)) {
        flags |= flag;
        text.remove_prefix(name.size());
        matched = true;
        break;
      }
    }
    if (!matched) return std::nullopt;
  }
  return flags;
}

bool MiniDictionaryBuilder::AddSourceLine(std::string_view line, std::string& error) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return true;
  const auto fields = SplitTabs(line);
  if (fields.size() < 3 || fields.size() > 5) {
    error = "expected 3 to 5 tab-separated fields";
    return false;
  }
  if (fields[0].empty()) {
    error = "empty headword";
    return false;
  }
  const auto flags = ParseMiniPartFlags(fields[1]);
  if (!flags) {
    error = "bad part flags '" + std::string(fields[1]) + "'";
    return false;
  }
  CDicVoca entry;
  entry.headword = Unescape(fields[0]);
  entry.partFlags = *flags;
  entry.entryText = Unescape(fields[2]);
  if (fields.size() > 3) entry.secondText = Unescape(fields[3]);
  if (fields.size() > 4) entry.fourthText = Unescape(fields[4]);
  // The reader takes a longer text for a corrupt entry and finds nothing there.
  for (const std::string* text :
       {&entry.headword, &entry.secondText, &entry.entryText, &entry.fourthText}) {
    if (text->size() > kMiniMaxTextLength) {
      error = "a text longer than " + std::to_string(kMiniMaxTextLength) + " bytes";
      return false;
    }
  }
  entries_.push_back(std::move(entry));
  return true;
}

bool MiniDictionaryBuilder::AddSourceFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    if (!AddSourceLine(line, error)) {
      error = "line " + std::to_string(number) + ": " + error;
      return false;
    }
  }
  return true;
}

bool MiniDictionaryBuilder::Write(const std::string& indexPath, std::string& error) const {
  const std::string dataPath = MiniDicDataPath(indexPath);
  if (dataPath.empty()) {
    error = "the index file name needs an extension: " + indexPath;
    return false;
  }
  std::string data;
  std::vector<std::uint32_t> offsets;
  offsets.reserve(entries_.size());
  for (const CDicVoca& entry : entries_) {
    if (data.size() > kMaxOffset) {
      error = "the data file would exceed 2 GiB";
      return false;
    }
    offsets.push_back(static_cast<std::uint32_t>(data.size()));
    data += entry.Encode();
  }
  // The data file and the index replace the ones at their paths only once
  // both are whole: a disk that fills while the index grows ends the program
  // (as every failure of the index engine does) with the mini dictionary at
  // the path as it was, and only the pieces beside it, which the next build
  // writes over.
  ReplacingFile file;
  if (!file.Open(dataPath) || !file.Write(data)) {
    error = "cannot write " + dataPath;
    return false;
  }
  // A link at the index's name stays a link: the file it names is replaced.
  const std::string indexFile = FileBehindLinks(indexPath);
  const std::string indexPiece = indexFile + ".part";
  IndexFile index;
  index.Create(indexPiece, true);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    IndexEntry key(CodePageLowered(entries_[i].headword, CurrentCodePage()), offsets[i]);
    if (index.InsertEntry(key) != 1) {  // duplicates are allowed: never refused
      index.Close();
      RemoveFile(indexPiece);
      error = "cannot index " + indexPath;
      return false;
    }
  }
  index.Close();
  if (!SyncPath(indexPiece)) {
    RemoveFile(indexPiece);
    error = "cannot write " + indexPath;
    return false;
  }
  if (!file.Commit()) {
    RemoveFile(indexPiece);
    error = "cannot write " + dataPath;
    return false;
  }
  if (!RenameFile(indexPiece, indexFile)) {
    RemoveFile(indexPiece);
    error = "cannot write " + indexPath;
    return false;
  }
  return true;
}

}  // namespace tallomere
