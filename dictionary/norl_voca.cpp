/*
 * Loads and saves one word, stored as a fixed-size header and a separate detail block of seven
 * scrambled, length-prefixed texts. Loading starts with the header, since its detailOffset says
 * where the block begins. Saving goes the other way round, block first and header last, so that a
 * header on disk is not pointed at a block that failed to be written. LoadHeader derives store
 * from number; the save methods expect store to be set already.
 */
#include "dictionary/norl_voca.h"

#include <cstring>

#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/coding.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/length_prefixed_text.h"

namespace tallomere {

namespace {

// Reads a detail block sequentially from the detail file through a buffer.
class DetailFileSource final : public ByteSource {
 public:
  DetailFileSource(int store, std::int64_t offset) : store_(store), next_(offset) {}

  // Copies across as many refills as needed: a first request for 300 bytes takes 256 from one full
  // buffer and 44 from the next. On false, the caller's buffer may be partly filled.
  bool ReadExactly(void* buffer, std::size_t size) override {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
      if (pos_ == filled_ && !Fill()) return false;
      const std::size_t n = std::min(size, filled_ - pos_);
      std::memcpy(out, buffer_ + pos_, n);
      pos_ += n;
      out += n;
      size -= n;
    }
    return true;
  }

 private:
  bool Fill() {
    const std::int64_t n = ReadDetailBytes(store_, next_, buffer_, sizeof buffer_);
    if (n <= 0) return false;
    // Advances by what was really read, so a short read leaves no gap before the next fill.
    next_ += n;
    filled_ = static_cast<std::size_t>(n);
    pos_ = 0;
    return true;
  }

  int store_;
  std::int64_t next_;
  // Most blocks are short; longer ones take more fills, each from the store's
  // read window.
  char buffer_[256];
  std::size_t filled_ = 0;
  std::size_t pos_ = 0;
};

}  // namespace

// This order is the order of the texts in the detail block and also the index into kContentFlags.
// Changing it would make blocks already saved load into the wrong fields.
std::string* CNorlVoca::DetailTexts(int i) {
  std::string* texts[kDetailTextCount] = {&pronunciation, &origin,   &meaning,  &meaning2,
                                          &example,       &example2, &reference};
  return texts[i];
}

const std::string* CNorlVoca::DetailTexts(int i) const {
  return const_cast<CNorlVoca*>(this)->DetailTexts(i);
}

void CNorlVoca::Clear() { *this = CNorlVoca{}; }

// Leaves store, contentFlags and detailOffset alone, so the copy does not take over the other
// word's detail block.
void CNorlVoca::CopyFrom(WordNumber newNumber, const CNorlVoca& other) {
  number = newNumber;
  partBits = other.partBits;
  spelling = other.spelling;
  for (int i = 0; i < kDetailTextCount; ++i) *DetailTexts(i) = *other.DetailTexts(i);
}

WordIo CNorlVoca::LoadHeader(WordNumber wordNumber) {
  number = wordNumber;
  return LoadHeader();
}

WordIo CNorlVoca::LoadHeader() {
  const int s = StoreOf(number);
  store = static_cast<std::uint16_t>(s);
  if (s == 0) return WordIo::kFailed;
  const std::uint32_t r = number - StoreFirst(s);
  unsigned char image[kHeaderSize];
  if (!ReadHeaderRecord(s, r, image)) return WordIo::kFailed;
  // Ends the spelling inside its field even when the stored bytes fill it, because assign reads up
  // to the first zero.
  image[kSpellingField - 1] = 0;
  spelling.assign(reinterpret_cast<const char*>(image));
  partBits = GetLe16(image + kPartBitsOffset);
  contentFlags = GetLe16(image + kContentFlagsOffset);
  detailOffset = GetLeI32(image + kDetailOffsetOffset);
  return WordIo::kOk;
}

WordIo CNorlVoca::Load(WordNumber wordNumber) {
  number = wordNumber;
  return Load();
}

WordIo CNorlVoca::Load() {
  if (const WordIo result = LoadHeader(); result != WordIo::kOk) return result;
  for (int i = 0; i < kDetailTextCount; ++i) DetailTexts(i)->clear();
  // -1 marks a word without a detail block, which loads as seven empty texts; other negative
  // offsets are failures.
  if (detailOffset == -1) return WordIo::kOk;
  if (detailOffset < 0) return WordIo::kFailed;
  DetailFileSource source(store, detailOffset);
  for (int i = 0; i < kDetailTextCount; ++i) {
    std::string* text = DetailTexts(i);
    if (!ReadLengthPrefixed(source, *text)) {
      // One unreadable text discards all seven, so a half-loaded word is not left behind. The
      // header fields stay loaded.
      for (int j = 0; j < kDetailTextCount; ++j) DetailTexts(j)->clear();
      ShowMessage(
          MessagePrintf(msg::kCantReadWordData, ToUtf8(spelling).c_str(), static_cast<int>(number)),
          MessageIcon::kExclamation);
      return WordIo::kFailed;
    }
    Unscramble(*text);
  }
  return WordIo::kOk;
}

WordIo CNorlVoca::SaveHeader() {
  if (store > kTemporaryStore || store == 0) return WordIo::kFailed;
  const std::uint32_t r = number - StoreFirst(store);

  unsigned char image[kHeaderSize] = {};
  std::memcpy(image, spelling.data(), std::min(spelling.size(), kMaxSpellingLength));
  PutLe16(image + kPartBitsOffset, partBits);
  PutLe16(image + kContentFlagsOffset, contentFlags);
  PutLeI32(image + kDetailOffsetOffset, detailOffset);

  // Checked before writing, so a header whose offset lies past the end of the detail file does not
  // reach the disk.
  if (detailOffset >= 0 && DetailLength(store) < detailOffset) {
    ShowMessage(MessagePrintf(msg::kWriteHeaderOnlyError, ToUtf8(spelling).c_str()),
                MessageIcon::kExclamation);
    return WordIo::kFailed;
  }
  if (std::string failedFile; !WriteHeaderRecord(store, r, image, failedFile)) {
    if (!failedFile.empty())
      ShowMessage(MessageWith(msg::kCantWriteData, failedFile), MessageIcon::kExclamation);
    return WordIo::kFailed;
  }
  return WordIo::kOk;
}

WordIo CNorlVoca::Save() {
  if (store != kMainStore && store != kTemporaryStore) return WordIo::kFailed;
  if (number >= kMaxWords) return WordIo::kNumberTooHigh;
  // An empty spelling saves a header with no detail block and no content flags; the texts are not
  // written.
  if (spelling.empty()) {
    detailOffset = -1;
    contentFlags = 0;
    return SaveHeader();
  }
  std::string block;
  for (int i = 0; i < kDetailTextCount; ++i) {
    // Scrambles a copy, so the record's own texts stay readable after saving.
    std::string text = *DetailTexts(i);
    Scramble(text);
    AppendLengthPrefixed(block, text);
  }
  // A block that cannot be written leaves nothing behind: the header keeps
  // pointing at the old one.
  std::string failedFile;
  const std::int64_t end = AppendDetailBlock(store, block, failedFile);
  if (end < 0) {
    if (!failedFile.empty())
      ShowMessage(MessageWith(msg::kCantWriteData, failedFile), MessageIcon::kExclamation);
    return WordIo::kFailed;
  }
  detailOffset = static_cast<std::int32_t>(end);
  // Rebuilt from zero so that a text emptied since the last save loses its flag. With only meaning
  // and example filled, entries 2 and 4 of kContentFlags are set.
  contentFlags = 0;
  for (int i = 0; i < kDetailTextCount; ++i)
    if (!DetailTexts(i)->empty()) contentFlags |= kContentFlags[i];
  return SaveHeader();
}

int CNorlVoca::PartCount() const {
  int count = 0;
  for (int bit = 0; bit < 4; ++bit) count += (partBits >> bit) & 1;
  return count;
}

// Finds the k-th set part bit, counting from 0 at the lowest. With partBits 5, k = 0 gives 1, k =
// 1 gives 4, and k = 2 runs out and gives 256, a value outside the four part bits. k drops only on
// set bits, because && skips the decrement otherwise.
unsigned CNorlVoca::PartBit(int k) const {
  for (unsigned bit = 1; bit <= 8; bit <<= 1) {
    if ((partBits & bit) && k-- == 0) return bit;
  }
  return 256;
}

}  // namespace tallomere
