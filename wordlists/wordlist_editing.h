#pragma once

// The rules of the wordlist editor and the memo pad, on code-page text. The
// editor holds its text as lines ended by '\n'; files are wordlist files
// (wordlist_file.h), the memo pad "<Language>/<Language>.mlf" in the same
// format.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallomere {

// Files are read in pieces of at most 50 bytes: a longer line becomes several
// lines (never cut inside a double-byte character).
inline constexpr std::size_t kEditorPieceLength = 50;
// Reading stops once the text holds more than this many bytes.
inline constexpr std::size_t kEditorTextLimit = 60000;
// Larger files are read with the progress window and its "Stop" button.
inline constexpr std::uintmax_t kEditorProgressFileSize = 30000;
// Lines are worked on, and saved, with at most this many bytes.
inline constexpr std::size_t kEditorLineLength = 51;

struct EditorReading {
  bool opened = false;   // false: the file could not be opened or read (61219 shown)
  int lines = 0;         // lines appended
  bool stopped = false;  // "Stop" or the size limit ended the reading (61252 shown)
  int splitLines = 0;    // lines longer than a piece (62090 shown)
};

// Reads a text file onto the end of `text`, each piece trimmed at both ends
// and followed by '\n', empty pieces left out. A line ends at LF, CR LF or a
// CR alone; NUL bytes are left out, and so is a UTF-8 byte-order mark at the
// start. A missing file is created empty; one that cannot be created, opened
// or read (a folder) is said so (61219) and gives nothing. Lines
// that were split are counted and reported (62090). Over the size limit
// message 140 is shown; a stopped reading ends with 61252 and keeps what was
// read.
EditorReading ReadEditorText(const std::string& path, std::string& text);

// The editor's lines, each trimmed at both ends, empty ones dropped.
std::vector<std::string> CleanUpLines(std::string_view text);
// The lines as the editor's text, each followed by '\n'.
std::string JoinLines(const std::vector<std::string>& lines);
// The text split at '\n', untrimmed (a last line without '\n' counts).
std::vector<std::string> SplitLines(std::string_view text);

// Ascending, without regard to letter case (the code page's letters).
void SortLines(std::vector<std::string>& lines);
// Drops every line exactly equal to an earlier one; the others keep their order.
void RemoveDuplicateLines(std::vector<std::string>& lines);

// From the caret's line to the last, then from the first to the one before
// the caret's: the first line that, trimmed, is not empty and not a word of
// the dictionary. nullopt when every word is known.
std::optional<std::size_t> FindUnregisteredLine(const std::vector<std::string>& lines,
                                                std::size_t caretLine);

// A place in the lines: line index, byte offset and length.
struct LineSpan {
  std::size_t line = 0;
  std::size_t offset = 0;
  std::size_t length = 0;
  bool operator==(const LineSpan&) const = default;
};
// Looks for the text without regard to letter case from the caret's line
// (after the selection when it lies there) to the last, then from the first
// line on. nullopt when there is no occurrence other than the selection.
std::optional<LineSpan> FindInLines(const std::vector<std::string>& lines, std::size_t caretLine,
                                    std::string_view needle,
                                    const std::optional<LineSpan>& selection);

// Puts the text at the top of the find history, removing an entry equal to it
// without regard to letter case.
void PushFindHistory(std::vector<std::string>& history, const std::string& text);

// Word Memo while the memo pad is closed: the word and a line end go to the
// end of the memo file, on a line of their own also when the file ends
// without a line end (as another editor may leave it). False when the file
// cannot be written.
bool AppendToMemoFile(const std::string& path, std::string_view spelling);

// Memo mode: the file name ends in ".mlf" (letter case ignored).
bool IsMemoPadPath(std::string_view path);
// Saving under a name ending in ".wlf" ends memo mode.
bool IsWordlistPath(std::string_view path);
// The file name without folder and extension, then " -(Memo Pad)" in memo
// mode or " - Wordlist Editor", then " *" while modified.
std::string WordlistEditorTitle(std::string_view path, bool memoMode, bool modified);
// The path, lower-cased, lies in the current language folder.
bool LiesInLanguageFolder(std::string_view path);

}  // namespace tallomere
