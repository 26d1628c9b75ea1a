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

LinePiece FullLinePiece(const char* begin, std::size_t available, std::size_t maxContent) {
  // The content is full: a line end (or the end of the file) may follow at
  // once; anything else means the line is longer than the buffer.
  std::size_t size = maxContent;
  const std::size_t keep = CutAtCharacter({begin, size}, size, CurrentCodePage()).size();
  // Never keep half a double-byte character: its first byte is left unread.
  if (keep < size) return {keep, keep, true};
  const char* after = begin + size;
  const std::size_t left = available - size;
  if (left > 0 && after[0] == kLineFeed) {
    const std::size_t taken = size + 1;
    if (size > 0 && begin[size - 1] == kCarriageReturn) --size;
    return {size, taken, false};
  }
  if (left > 1 && after[0] == kCarriageReturn && after[1] == kLineFeed)
    return {size, size + 2, false};
  return {size, size, left > 0};
}

bool WordLineReader::Open(const std::string& path) {
  Close();
  if (!file_.Open(path, BinaryFile::Mode::kReadOnly)) return false;
  unread_ = file_.Length();
  return true;
}

void WordLineReader::SkipByteOrderMark() {
  while (Buffered() < kUtf8ByteOrderMark.size() && Fill()) {
  }
  if (std::string_view(buffer_.get() + next_, Buffered()).starts_with(kUtf8ByteOrderMark))
    Take(kUtf8ByteOrderMark.size());
}

void WordLineReader::Close() {
  if (file_.IsOpen()) file_.Close();
  size_ = 0;
  next_ = 0;
  consumed_ = 0;
  unread_ = -1;
  atEnd_ = false;
}

bool WordLineReader::Fill() {
  if (atEnd_ || !file_.IsOpen()) return false;
  // Keep the bytes not yet taken, moved to the front, then append the next chunk.
  const std::size_t kept = Buffered();
  // Near the end only the rest is asked for, and one byte more: a short read
  // is the end of the file, so a small file takes one read and no large buffer.
  std::size_t want = kReadChunk;
  if (unread_ >= 0 && static_cast<std::uint64_t>(unread_) < kReadChunk)
    want = static_cast<std::size_t>(unread_) + 1;
  if (kept + want > capacity_) {
    const std::size_t capacity = std::max(kept + want, capacity_ * 2);
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (kept > 0) std::memcpy(bigger.get(), buffer_.get() + next_, kept);
    buffer_ = std::move(bigger);
    capacity_ = capacity;
  } else if (kept > 0 && next_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + next_, kept);
  }
  next_ = 0;
  const std::int64_t got = file_.Read(buffer_.get() + kept, want);
  size_ = kept + static_cast<std::size_t>(got > 0 ? got : 0);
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
  while (Buffered() < maxContent + 2 && Fill()) {
  }
  const char* begin = buffer_.get() + next_;
  const std::size_t available = Buffered();
  if (available == 0) return false;
  const LinePiece piece = NextLinePiece(begin, available, maxContent);
  Take(piece.taken);
  cut = piece.cut;
  if (cut && rest == LongLine::kDiscard) {
    // Skipping the rest may refill the buffer under the line, so it is kept
    // aside first.
    cutLine_.assign(begin, piece.size);
    begin = cutLine_.data();
    SkipPastLineFeed();
  }
  line = BeforeNul(std::string_view(begin, piece.size));
  return true;
}

bool WordLineReader::TakeRest(std::size_t limit, std::string_view& text) {
  while (Buffered() <= limit && Fill()) {
  }
  if (!atEnd_ || Buffered() > limit) return false;
  text = std::string_view(buffer_.get() + next_, Buffered());
  Take(Buffered());
  return true;
}

void WordLineReader::SkipPastLineFeed() {
  for (;;) {
    if (next_ >= size_ && !Fill()) return;
    const char* begin = buffer_.get() + next_;
    const std::size_t available = Buffered();
    if (const void* lf = std::memchr(begin, kLineFeed, available)) {
      Take(static_cast<std::size_t>(static_cast<const char*>(lf) - begin) + 1);
      return;
    }
    Take(available);
  }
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
