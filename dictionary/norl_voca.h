#pragma once

#include <cstdint>
#include <string>

#include "dictionary/word_store.h"

namespace tallomere {

// Results of reading and writing a word record; the numbers are the ones the
// registering procedures pass on.
enum class WordIo : int {
  kOk = 0,
  kFailed = -1,        // unreadable, or not written (a message may have been shown)
  kNumberTooHigh = -2  // Save: the number lies above 59,999
};

// CNorlVoca (a name kept from the program's design, like every C-prefixed
// name): one word record: header fields and the eight texts. The object owns its texts
// and holds no open file; it reads and writes through the word store.
class CNorlVoca {
 public:
  WordNumber number = kNoWord;
  std::uint16_t store = 0;
  std::uint16_t partBits = 0;
  std::uint16_t contentFlags = 0;
  std::int32_t detailOffset = -1;

  std::string spelling;
  std::string pronunciation;
  std::string origin;
  std::string meaning;
  std::string meaning2;
  std::string example;
  std::string example2;
  std::string reference;

  // The seven detail texts in block order.
  std::string* DetailTexts(int i);
  const std::string* DetailTexts(int i) const;

  void Clear();
  // Sets the number, copies the other's part-of-speech bits and eight texts.
  void CopyFrom(WordNumber newNumber, const CNorlVoca& other);

  // Fills number, store, bits, flags, detail offset and spelling.
  WordIo LoadHeader();
  WordIo LoadHeader(WordNumber wordNumber);
  // LoadHeader, then the seven detail texts (a broken block: message, kFailed).
  WordIo Load();
  WordIo Load(WordNumber wordNumber);
  // Writes the 60-byte header into the record's store.
  [[nodiscard]] WordIo SaveHeader();
  // Appends a detail block, recomputes the content flags, then SaveHeader;
  // kFailed (message shown) or kNumberTooHigh.
  [[nodiscard]] WordIo Save();

  int PartCount() const;
  // Value of the k-th set part bit (k from 0, from value 1 upward); 256 when
  // there are not that many.
  unsigned PartBit(int k) const;
};

}  // namespace tallomere
