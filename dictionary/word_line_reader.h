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
#include <string>
#include <string_view>

#include "base/binary_file.h"

namespace tallomere {

enum class LongLine { kDiscard, kNextPiece };

class WordLineReader {
 public:
  WordLineReader() = default;
  WordLineReader(const WordLineReader&) = delete;
  WordLineReader& operator=(const WordLineReader&) = delete;

  // Opens the file for reading; false when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& Path() const { return file_.Path(); }

  // Reads one line's content, untrimmed, the line end removed; false at the
  // end of the file (or on a read error). 'cut' tells whether the line was
  // longer than maxContent bytes. The text stays valid until the next read.
  bool ReadRawLine(std::size_t maxContent, LongLine rest, std::string_view& line, bool& cut);

  // Bytes consumed so far and the file's length, for progress bars.
  std::int64_t Position() const { return consumed_; }
  std::int64_t Length() const { return file_.Length(); }

 private:
  void Take(std::size_t count);
  bool Fill();
  // Takes the bytes up to and including the next line feed.
  void SkipPastLineFeed();

  BinaryFile file_;
  std::string buffer_;
  std::string cutLine_;  // a cut line whose rest was skipped
  std::size_t next_ = 0;
  std::int64_t consumed_ = 0;
  std::int64_t unread_ = -1;  // bytes of the file not yet read, -1 when unknown
  bool atEnd_ = false;
};

// A line trimmed as ReadWordLine does: trailing LF and spaces, then leading
// bytes below 0x21.
std::string_view TrimmedWordLine(std::string_view line);

// Reads and trims one line (at most bufferSize - 1 bytes of it); false at the
// end of the file. The view stays valid until the next read.
bool ReadWordLine(std::size_t bufferSize, WordLineReader& file, std::string_view& line,
                  LongLine rest = LongLine::kDiscard);
// The same, copied into 'line' (empty at the end of the file).
bool ReadWordLine(std::size_t bufferSize, WordLineReader& file, std::string& line,
                  LongLine rest = LongLine::kDiscard);

}  // namespace tallomere
