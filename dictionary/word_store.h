#pragma once

// The word store: the dictionary of the current language on disk.
//
// Files in the language folder (base name = language name, or "temp" for the
// temporary pair used while the dictionary is rearranged):
//   <base>.fat   header file: array of 60-byte headers indexed by word number
//   <base>.son   detail file: detail blocks, only ever appended
//   <Language>.dix  spelling index (dictionary_index.h)
//
// Header record (60 bytes, little-endian), at (word number - first number) * 60:
//   offset  size  field
//   0       52    spelling, code-page bytes, NUL-terminated, at most 51 bytes;
//                 the rest zero; a first byte of 0 marks a free record
//   52      2     part-of-speech bits (1 noun, 2 verb, 4 adjective, 8 other)
//   54      2     content flags: which detail texts are not empty
//   56      4     detail offset (signed), -1 when the word has none
//
// Detail block: seven length-prefixed texts (pronunciation, origin, meaning,
// second meaning, example, second example, reference); the bytes of each text
// (not the prefix) are stored scrambled, see ScrambleAmount.
//
// Store 1 is the main pair, store 2 the temporary pair. The store table and the
// open files are process-wide state; everything runs on the one UI thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace tallomere {

class IndexFile;

using WordNumber = std::uint32_t;
inline constexpr WordNumber kNoWord = 0xFFFFFFFF;
inline constexpr WordNumber kMaxWords = 60000;
inline constexpr std::size_t kHeaderSize = 60;
inline constexpr std::size_t kSpellingField = 52;                      // with its terminator
inline constexpr std::size_t kMaxSpellingLength = kSpellingField - 1;  // 51 bytes
inline constexpr std::size_t kPartBitsOffset = 52;
inline constexpr std::size_t kContentFlagsOffset = 54;
inline constexpr std::size_t kDetailOffsetOffset = 56;
inline constexpr int kDetailTextCount = 7;

// Byte offset of record r in a header file.
constexpr std::int64_t HeaderOffset(std::uint32_t record) {
  return static_cast<std::int64_t>(record) * static_cast<std::int64_t>(kHeaderSize);
}

inline constexpr int kMainStore = 1;
inline constexpr int kTemporaryStore = 2;

// Part-of-speech bits.
inline constexpr std::uint16_t kNoun = 1;
inline constexpr std::uint16_t kVerb = 2;
inline constexpr std::uint16_t kAdjective = 4;
inline constexpr std::uint16_t kOtherPart = 8;

// Content flags, one per detail text in block order; 0x0040 and 0x0080 are unused.
inline constexpr std::uint16_t kContentFlags[kDetailTextCount] = {0x0001, 0x0002, 0x0004, 0x0008,
                                                                  0x0010, 0x0020, 0x0100};

// The amount (0..63) added to the byte at position of a text of the given length
// when it is stored, and subtracted when it is read.
std::uint8_t ScrambleAmount(std::size_t length, std::size_t position);
void Scramble(std::string& text);
void Unscramble(std::string& text);

// Opens store 1, store 2 too unless mainOnly, then the index. 0, or -1 after a
// message naming the file that could not be opened or created.
int OpenDictionary(bool mainOnly);
// Closes both stores and the index; with removeTemporary deletes temp.fat/temp.son.
int CloseDictionary(bool removeTemporary);
bool IsDictionaryOpen();

int StoreOf(WordNumber number);  // 0 (none), 1 or 2
std::uint32_t StoreCount(int store);
std::uint32_t StoreFirst(int store);
std::uint32_t StoreLast(int store);  // count - 1; all bits set for an empty store

// Number for a new word, or -2 (full: message shown; or no number found).
std::int64_t NextFreeNumber();
// The remembered start of the free-number search; a deletion moves it down.
void SetNextFreeStart(WordNumber number);

// The spelling from the header file alone; empty for no word or a free record,
// the one-byte text "\xFF" when the header cannot be read whole.
std::string GetSpelling(WordNumber number);

std::string PartsToText(unsigned bits);
unsigned TextToParts(std::string_view text);

// Paths of the store files of the current language.
std::string HeaderFilePath(int store);
std::string DetailFilePath(int store);
std::string IndexFilePath();
// Marks a complete temporary pair while it replaces the main pair.
std::string ReplaceMarkerPath();

// The dictionary's index (open while the dictionary is).
IndexFile& DictionaryIndex();

// For the record object: the open files of a store (store 1 or 2), and the
// table update after a header was written at record r.
class BinaryFile;
BinaryFile& StoreHeaderFile(int store);
BinaryFile& StoreDetailFile(int store);
void NoteHeaderWritten(int store, std::uint32_t record);

}  // namespace tallomere
