/*
 * Holds the text work behind the wordlist editor and the memo pad: reading a file into editor
 * text, cleaning, sorting and searching its lines, and appending to the memo file. Reading passes
 * each byte through a small state machine that cuts lines into pieces and appends them to the
 * caller's text. The line functions work on a vector that SplitLines or CleanUpLines makes and
 * JoinLines turns back into text. Results depend on the current code page, which decides letter
 * case and where a character may be cut.
 */
#include "wordlists/wordlist_editing.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "wordlists/wordlist_file.h"

namespace tallomere {

namespace {

// The size check comes first, as the subtraction would wrap around for a text shorter than the
// suffix.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         CompareIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix) == 0;
}

// The part of a line that sorting, duplicate removal and dictionary look-up go by. The result is a
// view into the line, so it must be used before the line is changed or moved away.
std::string_view LineKey(std::string_view line) {
  return CutAtCharacter(line, kEditorLineLength, CurrentCodePage());
}

// Whether a byte of the line begins a character: in CP949 the byte after a
// lead byte is the second half of its character.
bool StartsCharacter(std::string_view line, std::size_t at, CodePage codePage) {
  if (codePage != CodePage::kCp949) return true;
  // Walks from the start of the line, since a byte's value alone does not tell a lead byte from a
  // second half. With two double-byte characters and at = 1, i goes from 0 to 2 and the answer is
  // false.
  std::size_t i = 0;
  while (i < at) i += IsLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
  return i == at;
}

struct FileCloser {
  // The result of fclose is dropped, so a writer that must report failure has to flush before the
  // file is closed.
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Cuts the file's bytes into trimmed pieces and appends them to the text,
// with the progress window's "Stop" and the size limit.
class PieceReader {
 public:
  PieceReader(std::string& text, bool withProgress) : text_(text) {
    if (!withProgress) return;
    progress_ = Ui().OpenProgress({});
    progress_->SetText(caption::kReadingWordEntries);
    progress_->SetButtonCaption(caption::kStop);
    progress_->SetRange(-1, -1);
  }

  // False once reading is to stop.
  bool Feed(char byte) {
    // Returns before afterCr_ is touched, so CR, NUL, LF still counts as a single line end.
    if (byte == '\0') return true;
    if (byte == '\n' && afterCr_) {
      afterCr_ = false;
      return true;
    }
    afterCr_ = byte == '\r';
    if (byte == '\n' || byte == '\r') {
      lineSplit_ = false;
      return EndPiece();
    }
    const auto b = static_cast<unsigned char>(byte);
    // The second half of a character can have a value in the lead-byte range; inCharacter_ keeps
    // it from being taken for a new lead byte.
    const bool lead = doubleByte_ && !inCharacter_ && IsLeadByte(b);
    // A double-byte character that would not fit goes whole to the next piece.
    if (piece_.size() + (lead ? 2 : 1) > kEditorPieceLength) {
      // Counts a line once however many pieces it gives: 120 letters become pieces of 50, 50 and
      // 20 but add one to splitLines_.
      if (!lineSplit_) ++splitLines_;
      lineSplit_ = true;
      if (!EndPiece()) return false;
    }
    piece_.push_back(byte);
    inCharacter_ = lead;
    return true;
  }

  bool Finish() { return EndPiece(); }

  int Lines() const { return lines_; }
  int SplitLineCount() const { return splitLines_; }
  bool Stopped() const { return stopped_; }

 private:
  // Moves the trimmed piece to the text, or returns false and leaves it out when reading is to
  // stop. Blank pieces return early, without polling the progress window or counting as a line.
  bool EndPiece() {
    inCharacter_ = false;
    const std::string_view piece = TrimBlanks(piece_);
    if (piece.empty()) {
      piece_.clear();
      return true;
    }
    if (progress_ && progress_->Poll() &&
        Ui().Ask(MessageText(msg::kAskStopProcessing), Buttons::kYesNo, MessageIcon::kQuestion) ==
            Answer::kYes) {
      stopped_ = true;
      return false;
    }
    // Tested before appending, so the text may pass the limit by one piece: at exactly 60,000
    // bytes another 50 and a '\n' still go in. Text the caller already had counts too.
    if (text_.size() > kEditorTextLimit) {
      ShowMessage(MessageText(msg::kTooManyWordsInFile), MessageIcon::kExclamation);
      stopped_ = true;
      return false;
    }
    text_ += piece;
    text_ += '\n';
    piece_.clear();
    ++lines_;
    if (progress_) {
      char shown[64];
      std::snprintf(shown, sizeof shown, caption::kWordsRead, lines_);
      progress_->SetText(shown);
    }
    return true;
  }

  std::string& text_;
  std::unique_ptr<IProgressWindow> progress_;
  std::string piece_;
  const bool doubleByte_ = CurrentCodePage() == CodePage::kCp949;
  bool inCharacter_ = false;  // the last byte of the piece is a lead byte
  // A member rather than a local, so a CR LF pair divided between two buffers is still one line
  // end.
  bool afterCr_ = false;
  bool stopped_ = false;
  bool lineSplit_ = false;  // the line being read has been split already
  int lines_ = 0;
  int splitLines_ = 0;
};

}  // namespace

EditorReading ReadEditorText(const std::string& path, std::string& text) {
  EditorReading reading;
  const auto cantOpen = [&path, &reading] {
    ShowMessage(MessageWith(msg::kCantOpenFile, path), MessageIcon::kExclamation);
    return reading;
  };
  std::error_code error;
  // The error_code overload does not throw. If the check itself fails, the branch below is taken,
  // and mode "ab" keeps the content of a file that does exist.
  if (!std::filesystem::exists(path, error)) {
    // A missing file is created empty, as the memo pad is at its first use.
    std::unique_ptr<std::FILE, FileCloser> made(std::fopen(path.c_str(), "ab"));
    if (!made) return cantOpen();
    reading.opened = true;
    return reading;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return cantOpen();
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  PieceReader pieces(text, !error && size > kEditorProgressFileSize);
  char buffer[16384];
  bool going = true;
  bool first = true;
  while (going) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    if (got == 0) break;
    std::size_t i = 0;
    // Editors of other systems may start the file with a signature.
    if (first && std::string_view(buffer, got).starts_with(kUtf8ByteOrderMark))
      i = kUtf8ByteOrderMark.size();
    first = false;
    for (; i < got && going; ++i) going = pieces.Feed(buffer[i]);
  }
  // A read of 0 bytes means either end of file or an error; opened is set only after this has told
  // them apart.
  if (std::ferror(file.get())) return cantOpen();  // a folder opens, but gives no bytes
  reading.opened = true;
  // The last line may lack a line end, so its piece is still pending. After a stop it is left out,
  // as finishing would ask or warn again. The counts are fetched afterwards because this step can
  // add a line or stop the reading.
  if (going) pieces.Finish();
  reading.lines = pieces.Lines();
  reading.stopped = pieces.Stopped();
  reading.splitLines = pieces.SplitLineCount();
  if (reading.stopped)
    ShowMessage(MessagePrintf(msg::kTotalItemsProcessed, reading.lines), MessageIcon::kInformation);
  if (reading.splitLines > 0)
    ShowMessage(MessagePrintf(msg::kEditorLinesSplit, reading.splitLines),
                MessageIcon::kInformation);
  return reading;
}

// "a\nb" gives two lines and "a\n" only one, because nothing is left after the final '\n'. An
// empty text gives no lines, while "\n" gives one empty line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> CleanUpLines(std::string_view text) {
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(text))
    if (const std::string_view trimmed = TrimBlanks(line); !trimmed.empty())
      lines.emplace_back(trimmed);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

void SortLines(std::vector<std::string>& lines) {
  const CodePage codePage = CurrentCodePage();
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(lines.size());
  // The key is complete before the line's content moves into the pair, since std::move only casts
  // and the pair is built after both arguments are evaluated.
  for (std::string& line : lines)
    keyed.emplace_back(CodePageLowered(LineKey(line), codePage), std::move(line));
  // Stable, so lines with equal keys, such as "Pear" and "pear", keep their order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) lines[i] = std::move(keyed[i].second);
}

void RemoveDuplicateLines(std::vector<std::string>& lines) {
  std::set<std::string, std::less<>> seen;
  std::vector<std::string> kept;
  // Case counts here, unlike in sorting: "Pear" and "pear" both stay. Lines that agree in their
  // first 51 bytes are duplicates. The set stores its own copy of the key, so moving the line
  // afterwards does no harm.
  for (std::string& line : lines)
    if (seen.emplace(LineKey(line)).second) kept.push_back(std::move(line));
  lines = std::move(kept);
}

std::optional<std::size_t> FindUnregisteredLine(const std::vector<std::string>& lines,
                                                std::size_t caretLine) {
  const std::size_t count = lines.size();
  for (std::size_t step = 0; step < count; ++step) {
    // The remainder wraps the search to the first line. A caret on the empty line after the last,
    // equal to count, therefore starts at 0; with no lines the loop body never runs, so there is
    // no division by zero.
    const std::size_t i = (caretLine + step) % count;
    const std::string_view entry = TrimBlanks(LineKey(lines[i]));
    if (!entry.empty() && FindWord(entry) < 0) return i;
  }
  return std::nullopt;
}

std::optional<LineSpan> FindInLines(const std::vector<std::string>& lines, std::size_t caretLine,
                                    std::string_view needle,
                                    const std::optional<LineSpan>& selection) {
  if (needle.empty() || lines.empty()) return std::nullopt;
  const CodePage codePage = CurrentCodePage();
  // Matches are found in lowered copies but reported as offsets into the original lines, which
  // relies on lowering to keep the byte count.
  const std::string lowered = CodePageLowered(needle, codePage);
  const std::size_t count = lines.size();
  // The caret on the empty line after the last has the whole text after it.
  if (caretLine >= count) caretLine = 0;
  // The caret's line is searched after the selection first and whole again at
  // the end, so repeated finds go on through a line's occurrences.
  for (std::size_t step = 0; step <= count; ++step) {
    const std::size_t i = (caretLine + step) % count;
    const std::string line = CodePageLowered(lines[i], codePage);
    // Starting one byte after the selection's start lets matches overlap: with "aa" selected at 0
    // in "aaa", the next find is at 1.
    const std::size_t from =
        step == 0 && selection && selection->line == i ? selection->offset + 1 : 0;
    // A match that begins inside a character (the second byte of one and the
    // first of the next) is none.
    std::size_t at = line.find(lowered, from);
    while (at != std::string::npos && !StartsCharacter(line, at, codePage))
      at = line.find(lowered, at + 1);
    if (at == std::string::npos) continue;
    const LineSpan found{i, at, lowered.size()};
    // Reached when the search has come full circle and the selection is the only occurrence.
    if (selection && found == *selection) return std::nullopt;  // it stays selected
    return found;
  }
  return std::nullopt;
}

void PushFindHistory(std::vector<std::string>& history, const std::string& text) {
  const CodePage codePage = CurrentCodePage();
  const std::string lowered = CodePageLowered(text, codePage);
  // Older entries go before the new one is inserted, so the latest spelling replaces them. The
  // text must not be a reference into the history itself, as erasing moves the entries.
  std::erase_if(history, [&](const std::string& entry) {
    return CodePageLowered(entry, codePage) == lowered;
  });
  history.insert(history.begin(), text);
}

bool AppendToMemoFile(const std::string& path, std::string_view spelling) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "a+b"));
  if (!file) return false;
  std::string line;
  // Seeking to -1 fails in an empty file, so no blank line is put first. A file ending in "pear"
  // without a line end gets CR LF before the new word.
  if (std::fseek(file.get(), -1, SEEK_END) == 0 && std::fgetc(file.get()) != '\n') line = "\r\n";
  line += spelling;
  line += "\r\n";
  // C requires a repositioning between reading and writing on one stream. The flush brings out
  // write errors that would otherwise surface only at closing.
  return std::fseek(file.get(), 0, SEEK_END) == 0 &&  // from reading to writing
         std::fwrite(line.data(), 1, line.size(), file.get()) == line.size() &&
         std::fflush(file.get()) == 0;
}

bool IsMemoPadPath(std::string_view path) { return EndsWithIgnoringCase(path, ".mlf"); }

bool IsWordlistPath(std::string_view path) { return EndsWithIgnoringCase(path, ".wlf"); }

std::string WordlistEditorTitle(std::string_view path, bool memoMode, bool modified) {
  const std::filesystem::path file{std::string(path)};
  // Only the last extension goes: "English/a.b.wlf", when modified, gives "a.b - Wordlist Editor
  // *".
  std::string title = file.stem().string();
  title += memoMode ? " -(Memo Pad)" : " - Wordlist Editor";
  if (modified) title += " *";
  return title;
}

bool LiesInLanguageFolder(std::string_view path) {
  // Compares text only, with ASCII letters folded on both sides; the folder's name may be found at
  // any position in the path, and the disk is not consulted.
  return AsciiLowered(path).find(AsciiLowered(LanguageFolder())) != std::string::npos;
}

}  // namespace tallomere
