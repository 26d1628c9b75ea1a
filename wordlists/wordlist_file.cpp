#include "wordlists/wordlist_file.h"

#include "base/atomic_file.h"
#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/word_line_reader.h"

namespace tallomere {

std::int64_t ReadWordlist(const std::string& path, std::vector<WordNumber>& words) {
  if (!FileExists(path)) return -2;
  WordLineReader reader;
  if (!reader.Open(path)) {
    ShowMessage(MessageWith(msg::kCantOpenFile, path), MessageIcon::kExclamation);
    return -2;
  }
  std::string entry;  // trailing LF and spaces and leading blanks removed
  while (words.size() < kMaxCollectedWords &&
         ReadWordLine(kWordlistPieceLength + 1, reader, entry, LongLine::kNextPiece)) {
    if (entry.empty() || entry.size() > kMaxWordlistEntry) continue;
    if (entry[0] == '[') break;
    const std::int64_t number = FindWord(entry);  // lower-cased, at most 99 bytes of key
    if (number >= 0) words.push_back(static_cast<WordNumber>(number));
  }
  return static_cast<std::int64_t>(words.size());
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

std::vector<std::string> WordlistEntriesToWrite(const std::vector<std::string>& lines) {
  std::vector<std::string> entries;
  for (const std::string& line : lines) {
    const std::string_view entry =
        TrimBlanks(CutAtCharacter(TrimBlanks(line), kMaxWordlistEntry, CurrentCodePage()));
    if (!entry.empty()) entries.emplace_back(entry);
  }
  return entries;
}

bool WriteWordlist(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& entry : WordlistEntriesToWrite(lines)) {
    text += entry;
    text += "\r\n";
  }
  return WriteFileAtomically(path, text);
}

}  // namespace tallomere
