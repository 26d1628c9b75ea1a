#pragma once

#include <cstdint>
#include <string>

#include "dictionary/word_store.h"

namespace tallomere {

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

  // Fills number, store, bits, flags, detail offset and spelling; 0 or -1.
  int LoadHeader();
  int LoadHeader(WordNumber wordNumber);
  // LoadHeader, then the seven detail texts; 0 or -1 (a broken block: message).
  int Load();
  int Load(WordNumber wordNumber);
  // Writes the 60-byte header into the record's store; 0 or -1.
  int SaveHeader();
  // Appends a detail block, recomputes the content flags, then SaveHeader;
  // 0, -1 (message shown), or -2 for a number above 59,999.
  int Save();

  int PartCount() const;
  // Value of the k-th set part bit (k from 0, from value 1 upward); 256 when
  // there are not that many.
  unsigned PartBit(int k) const;
};

}  // namespace tallomere
