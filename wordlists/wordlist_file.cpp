#include "wordlists/wordlist_file.h"

#include <algorithm>

#include "base/atomic_file.h"
#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/word_line_reader.h"
#include "dictionary/word_line_splitter.h"

namespace tallomere {

namespace {

// Files up to this size are read whole and split in memory; longer ones are
// read line by line, so memory stays bounded.
constexpr std::size_t kWholeFileLimit = 4 * 1024 * 1024;

// Adds the lines that next(entry) gives (trailing LF and spaces and leading
// blanks removed) until the first one starting with '['.
template <typename NextLine>
void AddEntries(NextLine&& next, WordLookUpBatch& batch, std::vector<std::uint32_t>& places) {
  std::string_view entry;
  while (next(entry)) {
    if (entry.empty() || entry.size() > kMaxWordlistEntry) continue;
    if (entry[0] == '[') break;
    places.push_back(batch.Add(entry));
  }
}

}  // namespace

bool AddWordlistEntries(const std::string& path, WordLookUpBatch& batch,
                        std::vector<std::uint32_t>& places) {
  if (!FileExists(path)) return false;
  WordLineReader reader;
  if (!reader.Open(path)) {
    ShowMessage(MessageWith(msg::kCantOpenFile, path), MessageIcon::kExclamation);
    return false;
  }
  // Editors of other systems may start the file with a signature.
  reader.SkipByteOrderMark();
  constexpr std::size_t kBufferSize = kWordlistPieceLength + 1;
  std::string_view text;
  if (reader.TakeRest(kWholeFileLimit, text)) {
    WordLineSplitter lines(text, kBufferSize);
    AddEntries([&](std::string_view& entry) { return lines.Next(entry); }, batch, places);
  } else {
    AddEntries(
        [&](std::string_view& entry) {
          return ReadWordLine(kBufferSize, reader, entry, LongLine::kNextPiece);
        },
        batch, places);
  }
  return true;
}

std::int64_t AppendKnownWords(const WordLookUpBatch& batch,
                              const std::vector<std::uint32_t>& places,
                              std::vector<WordNumber>& words) {
  // Lower-cased, at most 99 bytes of key, as FindWord looks them up.
  const std::vector<std::int64_t> numbers = batch.Resolve();
  const std::size_t most = std::min(kMaxCollectedWords, words.size() + places.size());
  if (most > words.capacity()) words.reserve(std::max(most, 2 * words.capacity()));
  for (const std::uint32_t place : places) {
    if (words.size() >= kMaxCollectedWords) break;
    if (numbers[place] >= 0) words.push_back(static_cast<WordNumber>(numbers[place]));
  }
  return static_cast<std::int64_t>(words.size());
}

std::int64_t ReadWordlist(const std::string& path, std::vector<WordNumber>& words) {
  WordLookUpBatch batch;
  std::vector<std::uint32_t> places;
  if (!AddWordlistEntries(path, batch, places)) return -2;
  return AppendKnownWords(batch, places, words);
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
