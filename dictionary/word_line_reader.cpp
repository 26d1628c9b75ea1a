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

void WordLineReader::Take(std::size_t count) {
  next_ += count;
  consumed_ += static_cast<std::int64_t>(count);
}

bool WordLineReader::ReadRawLine(std::size_t maxContent, LongLine rest, std::string_view& line,
                                 bool& cut) {
  line = {};
  cut = false;
  // The whole content and a CR LF after it are buffered (or the rest of the
  // file), so the line is handed out where it lies.
  while (buffer_.size() - next_ < maxContent + 2 && Fill()) {
  }
  const char* begin = buffer_.data() + next_;
  const std::size_t available = buffer_.size() - next_;
  if (available == 0) return false;
  const std::size_t room = std::min(available, maxContent);
  const void* lf = std::memchr(begin, kLineFeed, room);
  std::size_t size = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : room;
  Take(size);
  if (lf) {
    Take(1);
    if (size > 0 && begin[size - 1] == kCarriageReturn) --size;
  } else if (size == maxContent) {
    // The content is full: a line end (or the end of the file) may follow at
    // once; anything else means the line is longer than the buffer.
    const std::size_t keep = CutAtCharacter({begin, size}, size, CurrentCodePage()).size();
    const char* after = begin + size;
    const std::size_t left = available - size;
    if (keep < size) {
      // Never keep half a double-byte character: its first byte is left unread.
      next_ -= size - keep;
      consumed_ -= static_cast<std::int64_t>(size - keep);
      size = keep;
      cut = true;
    } else if (left > 0 && after[0] == kLineFeed) {
      Take(1);
      if (size > 0 && begin[size - 1] == kCarriageReturn) --size;
    } else if (left > 1 && after[0] == kCarriageReturn && after[1] == kLineFeed) {
      Take(2);
    } else if (left > 0) {
      cut = true;
    }
    if (cut && rest == LongLine::kDiscard) {
      // Skipping the rest may refill the buffer under the line, so it is kept
      // aside first.
      cutLine_.assign(begin, size);
      begin = cutLine_.data();
      SkipPastLineFeed();
    }
  }
  line = std::string_view(begin, size);
  if (const void* nul = std::memchr(line.data(), '\0', line.size()))
    line = line.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - line.data()));
  return true;
}

void WordLineReader::SkipPastLineFeed() {
  for (;;) {
    if (next_ >= buffer_.size() && !Fill()) return;
    const char* begin = buffer_.data() + next_;
    const std::size_t available = buffer_.size() - next_;
    if (const void* lf = std::memchr(begin, kLineFeed, available)) {
      Take(static_cast<std::size_t>(static_cast<const char*>(lf) - begin) + 1);
      return;
    }
    Take(available);
  }
}

std::string_view TrimmedWordLine(std::string_view line) {
  while (!line.empty() && (line.back() == kLineFeed || line.back() == ' ')) line.remove_suffix(1);
  while (!line.empty() && static_cast<unsigned char>(line.front()) < 0x21) line.remove_prefix(1);
  return line;
}

bool ReadWordLine(std::size_t bufferSize, WordLineReader& file, std::string_view& line,
                  LongLine rest) {
  bool cut = false;
  if (!file.ReadRawLine(bufferSize > 0 ? bufferSize - 1 : 0, rest, line, cut)) return false;
  line = TrimmedWordLine(line);
  return true;
}

bool ReadWordLine(std::size_t bufferSize, WordLineReader& file, std::string& line, LongLine rest) {
  std::string_view view;
  if (!ReadWordLine(bufferSize, file, view, rest)) {
    line.clear();
    return false;
  }
  line.assign(view);
  return true;
}

}  // namespace tallomere
