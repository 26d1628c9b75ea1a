#pragma once

// Splitting a wordlist or other text file held whole in memory into lines,
// without the file reads and the bookkeeping of WordLineReader.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "dictionary/word_line_reader.h"

namespace tallomere {

// The lines of a text held whole in memory, read and trimmed as ReadWordLine
// reads a file's lines with LongLine::kNextPiece.
class WordLineSplitter {
 public:
  WordLineSplitter(std::string_view text, std::size_t bufferSize)
      : text_(text),
        maxContent_(bufferSize > 0 ? bufferSize - 1 : 0),
        hasNul_(!text.empty() && std::memchr(text.data(), '\0', text.size()) != nullptr) {}

  // False at the end of the text. The view points into the text.
  bool Next(std::string_view& line) {
    if (next_ == text_.size()) return false;
    const char* begin = text_.data() + next_;
    const LinePiece piece = NextLinePiece(begin, text_.size() - next_, maxContent_);
    next_ += piece.taken;
    line = std::string_view(begin, piece.size);
    if (hasNul_) line = BeforeNul(line);  // a text without NUL bytes needs no look per line
    line = TrimmedWordLine(line);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t maxContent_;
  bool hasNul_;
  std::size_t next_ = 0;
};

}  // namespace tallomere
