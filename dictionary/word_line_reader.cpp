#include "dictionary/word_line_reader.h"

#include <algorithm>
#include <cstring>

#include "base/code_page.h"

namespace tallomere {

namespace {
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

}  // namespace

bool WordLineReader::Open(const std::string& path) {
  Close();
  if (!file_.Open(path, BinaryFile::Mode::kReadOnly)) return false;
  unread_ = file_.Length();
  return true;
}

void WordLineReader::Close() {
  if (file_.IsOpen()) file_.Close();
  buffer_.clear();
  next_ = 0;
  consumed_ = 0;
  unread_ = -1;
  atEnd_ = false;
}

bool WordLineReader::Fill() {
  if (atEnd_ || !file_.IsOpen()) return false;
  // Keep the bytes not yet taken, then append the next chunk.
  buffer_.erase(0, next_);
  next_ = 0;
  const std::size_t kept = buffer_.size();
  // Near the end only the rest is asked for, and one byte more: a short read
  // is the end of the file, so a small file takes one read and no large buffer.
  std::size_t want = kReadChunk;
  if (unread_ >= 0 && static_cast<std::uint64_t>(unread_) < kReadChunk)
    want = static_cast<std::size_t>(unread_) + 1;
  buffer_.resize(kept + want);
  const std::int64_t got = file_.Read(buffer_.data() + kept, want);
  buffer_.resize(kept + static_cast<std::size_t>(got > 0 ? got : 0));
  if (got < static_cast<std::int64_t>(want)) atEnd_ = true;
  if (got > 0 && unread_ >= 0) unread_ = std::max<std::int64_t>(unread_ - got, 0);
  return got > 0;
}

int WordLineReader::PeekAt(std::size_t ahead) {
  while (next_ + ahead >= buffer_.size())
    if (!Fill()) return -1;
  return static_cast<unsigned char>(buffer_[next_ + ahead]);
}

void WordLineReader::Take(std::size_t count) {
  next_ += count;
  consumed_ += static_cast<std::int64_t>(count);
}

bool WordLineReader::ReadRawLine(std::size_t maxContent, LongLine rest, std::string& line,
                                 bool& cut) {
  line.clear();
  cut = false;
  if (PeekAt(0) < 0) return false;
  bool ended = false;
  while (line.size() < maxContent) {
    if (next_ >= buffer_.size() && !Fill()) break;
    // Copy the run up to the line feed, as far as the content has room.
    const char* begin = buffer_.data() + next_;
    const std::size_t room = std::min(buffer_.size() - next_, maxContent - line.size());
    const void* lf = std::memchr(begin, kLineFeed, room);
    const std::size_t span =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : room;
    line.append(begin, span);
    Take(span);
    if (lf) {
      Take(1);
      ended = true;
      break;
    }
  }
  if (ended) {
    if (!line.empty() && line.back() == kCarriageReturn) line.pop_back();
  } else if (line.size() >= maxContent) {
    // The content is full: a line end (or the end of the file) may follow at
    // once; anything else means the line is longer than the buffer.
    const std::size_t keep = CutAtCharacter(line, line.size(), CurrentCodePage()).size();
    if (keep < line.size()) {
      // Never keep half a double-byte character: hand its first byte back
      // (no refill has happened since it was taken, so it is still buffered).
      next_ -= line.size() - keep;
      consumed_ -= static_cast<std::int64_t>(line.size() - keep);
      line.resize(keep);
      cut = true;
    } else if (const int c = PeekAt(0); c == kLineFeed) {
      Take(1);
      if (!line.empty() && line.back() == kCarriageReturn) line.pop_back();
    } else if (c == kCarriageReturn && PeekAt(1) == kLineFeed) {
      Take(2);
    } else if (c >= 0) {
      cut = true;
    }
    if (cut && rest == LongLine::kDiscard) {
      for (int b = PeekAt(0); b >= 0; b = PeekAt(0)) {
        const char* begin = buffer_.data() + next_;
        const std::size_t available = buffer_.size() - next_;
        const void* lf = std::memchr(begin, kLineFeed, available);
        if (lf) {
          Take(static_cast<std::size_t>(static_cast<const char*>(lf) - begin) + 1);
          break;
        }
        Take(available);
      }
    }
  }
  if (const void* nul = std::memchr(line.data(), '\0', line.size()))
    line.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - line.data()));
  return true;
}

void TrimWordLine(std::string& line) {
  while (!line.empty() && (line.back() == kLineFeed || line.back() == ' ')) line.pop_back();
  std::size_t first = 0;
  while (first < line.size() && static_cast<unsigned char>(line[first]) < 0x21) ++first;
  line.erase(0, first);
}

bool ReadWordLine(std::size_t bufferSize, WordLineReader& file, std::string& line, LongLine rest) {
  bool cut = false;
  if (!file.ReadRawLine(bufferSize > 0 ? bufferSize - 1 : 0, rest, line, cut)) return false;
  TrimWordLine(line);
  return true;
}

}  // namespace tallomere
