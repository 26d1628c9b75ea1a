#pragma once

// Reading the text files of the program (Dictionary Data Files, wordlists) line
// by line. A line ends with LF or CR LF. ReadWordLine reads at most
// bufferSize - 1 bytes of a line's content, then trims it: trailing LF and
// space characters go, then leading bytes below 0x21 (spaces, tabs, control
// characters; bytes 0x80 and above are text and stay). A NUL byte ends the
// text of its line, as in a C string.
//
// What happens to the rest of a line longer than the buffer is the caller's
// choice: kDiscard skips it, so one file line is always one item (a record
// never loses its step); kNextPiece leaves it to be read as the next line.
// In the double-byte code page a line is never cut inside a character.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/binary_file.h"

namespace tallomere {

enum class LongLine { kDiscard, kNextPiece };

// Where a line's piece ends in bytes held in memory: the bytes from begin on
// are the rest of the file, or at least maxContent + 2 bytes of it.
struct LinePiece {
  std::size_t size = 0;   // content bytes, the line end removed
  std::size_t taken = 0;  // bytes the piece consumes, its line end included
  bool cut = false;       // the line goes on after the content
};

// The piece when no line feed lies within the first maxContent bytes and
// at least that many are there.
LinePiece FullLinePiece(const char* begin, std::size_t available, std::size_t maxContent);

// The next line's piece of at most maxContent bytes; available > 0.
inline LinePiece NextLinePiece(const char* begin, std::size_t available, std::size_t maxContent) {
  const std::size_t room = available < maxContent ? available : maxContent;
  if (const void* lf = std::memchr(begin, '\n', room)) {
    std::size_t size = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    const std::size_t taken = size + 1;
    if (size > 0 && begin[size - 1] == '\r') --size;
    return {size, taken, false};
  }
  if (room < maxContent) return {room, room, false};  // the last line, without an end
  return FullLinePiece(begin, available, maxContent);
}

// The text of a line before its first NUL byte.
inline std::string_view BeforeNul(std::string_view line) {
  if (const void* nul = std::memchr(line.data(), '\0', line.size()))
    line = line.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - line.data()));
  return line;
}

// A line trimmed as ReadWordLine does: trailing LF and spaces, then leading
// bytes below 0x21.
inline std::string_view TrimmedWordLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  while (!line.empty() && static_cast<unsigned char>(line.front()) < 0x21) line.remove_prefix(1);
  return line;
}

class WordLineReader {
 public:
  WordLineReader() = default;
  WordLineReader(const WordLineReader&) = delete;
  WordLineReader& operator=(const WordLineReader&) = delete;

  // Opens the file for reading; false when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  // Passes over a UTF-8 byte-order mark at the start of the file; call it
  // before the first read.
  void SkipByteOrderMark();
  const std::string& Path() const { return file_.Path(); }

  // Reads one line's content, untrimmed, the line end removed; false at the
  // end of the file (or on a read error). 'cut' tells whether the line was
  // longer than maxContent bytes. The text stays valid until the next read.
  bool ReadRawLine(std::size_t maxContent, LongLine rest, std::string_view& line, bool& cut);

  // Hands out the rest of the file at once when it holds at most 'limit'
  // bytes; false, with nothing consumed, when it holds more. The text stays
  // valid until the next read.
  bool TakeRest(std::size_t limit, std::string_view& text);

  // Bytes consumed so far and the file's length, for progress bars.
  std::int64_t Position() const { return consumed_; }
  std::int64_t Length() const { return file_.Length(); }

 private:
  void Take(std::size_t count);
  bool Fill();
  // Takes the bytes up to and including the next line feed.
  void SkipPastLineFeed();

  std::size_t Buffered() const { return size_ - next_; }

  BinaryFile file_;
  // The bytes read and not yet dropped: size_ of them in a buffer of
  // capacity_, filled by reads only (never cleared first).
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::string cutLine_;  // a cut line whose rest was skipped
  std::size_t next_ = 0;
  std::int64_t consumed_ = 0;
  std::int64_t unread_ = -1;  // bytes of the file not yet read, -1 when unknown
  bool atEnd_ = false;
};

// Reads and trims one line (at most bufferSize - 1 bytes of it); false at the
// end of the file. The view stays valid until the next read.
bool ReadWordLine(std::size_t bufferSize, WordLineReader& file, std::string_view& line,
                  LongLine rest = LongLine::kDiscard);
// The same, copied into 'line' (empty at the end of the file).
bool ReadWordLine(std::size_t bufferSize, WordLineReader& file, std::string& line,
                  LongLine rest = LongLine::kDiscard);

}  // namespace tallomere
