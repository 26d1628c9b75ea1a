// The memo pad's reading of any file, in a double-byte code page: the text
// holds trimmed lines of at most a piece each, and a word added by Word Memo
// reads back as one more line after them. The lines are then sorted, cleared
// of duplicates and searched.

#include <cstdlib>

#include "base/language.h"
#include "fuzz/fuzz_support.h"
#include "testing/temp_program_folder.h"
#include "wordlists/wordlist_editing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  static testing::TempProgramFolder folder(kKorean);
  const std::string path = LanguageFile(".mlf");
  fuzz::WriteBytes(path, fuzz::Bytes(data, size));
  std::string text;
  const EditorReading reading = ReadEditorText(path, text);
  if (!reading.opened) std::abort();
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.size() != static_cast<std::size_t>(reading.lines) || CleanUpLines(text) != lines)
    std::abort();  // a line is empty, untrimmed or not ended
  for (const std::string& line : lines)
    if (line.size() > kEditorPieceLength || line.find('\0') != std::string::npos) std::abort();
  if (!reading.stopped) {
    if (!AppendToMemoFile(path, "memo")) std::abort();
    std::string again;
    const EditorReading second = ReadEditorText(path, again);
    if (second.opened && !second.stopped && again != text + "memo\n") std::abort();
  }
  std::vector<std::string> sorted = lines;
  SortLines(sorted);
  RemoveDuplicateLines(sorted);
  if (!lines.empty()) {
    const std::string needle = lines.front().substr(lines.front().size() / 2);
    const auto found = FindInLines(sorted, size, needle, std::nullopt);
    if (found && (found->line >= sorted.size() ||
                  found->offset + found->length > sorted[found->line].size()))
      std::abort();
  }
  return 0;
}
