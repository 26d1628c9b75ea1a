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
#include <vector>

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
//
// Crash safety: before the first change of a session a marker file
// (<Language>.open) is written and synced beside the dictionary's files;
// FlushDictionary and CloseDictionary, once everything is written and synced,
// remove it. An open that finds the marker, a header file that ends inside a
// record (the partial record is cut off), the previous index of an interrupted
// rebuild, no index beside headers, an index that cannot be read (kept aside
// as "<Language>.dix.damaged"), or index entries that point at or past the
// header count, tells the user and rebuilds the index from the headers before
// anything else is written.
int OpenDictionary(bool mainOnly);
// Closes both stores and the index; with removeTemporary deletes temp.fat/temp.son.
int CloseDictionary(bool removeTemporary);
bool IsDictionaryOpen();
// The end of an operation the user sees: every held-back write and changed
// index block reaches the disk and the session marker goes; false on a write
// failure (the marker stays).
bool FlushDictionary();

class IProgressWindow;
// Builds the index of the main store's headers under a temporary name and
// renames it over the index, stepping the progress window once per record;
// false when cancelled (with cancellable) or failed: the old index stays.
bool RebuildIndexFile(IProgressWindow* progress, bool cancellable);

// While a batch lives, header and detail writes are held back in memory and
// written in large runs (the detail blocks before the headers that point at
// them); reads see them. Finish (or the destructor) writes what is left.
class WriteBatch {
 public:
  WriteBatch();
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;
  // False when a held-back write failed.
  [[nodiscard]] bool Finish();
  // After a failed Finish, the path of the first file that could not be written.
  const std::string& FailedFile() const { return failedFile_; }

 private:
  bool finished_ = false;
  bool ok_ = true;
  std::string failedFile_;
};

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
// Whether path is one of those files, the temporary pair's included, however
// it is named (a link, another spelling of the folder): a file written there
// would replace the open dictionary.
bool IsDictionaryFile(const std::string& path);
// Marks a complete temporary pair while it replaces the main pair.
std::string ReplaceMarkerPath();

// The dictionary's index (open while the dictionary is).
IndexFile& DictionaryIndex();

// For the record object and sequential readers (store 1 or 2).
// One 60-byte header record; false when it is not there whole.
bool ReadHeaderRecord(int store, std::uint32_t record, unsigned char* image);
// count records from first on; false when they are not all there.
bool ReadHeaderRecords(int store, std::uint32_t first, std::uint32_t count,
                       std::vector<unsigned char>& records);
// Writes a header record (the store table grows to hold it); false on failure,
// with failedFile set to the path of the file that could not be written: the
// held-back detail blocks go first, so that may be the detail file. An empty
// failedFile: the session marker could not be written, which has been said.
bool WriteHeaderRecord(int store, std::uint32_t record, const unsigned char* image,
                       std::string& failedFile);
// Appends a detail block; its offset, or -1 (nothing of it is left behind),
// with failedFile as for WriteHeaderRecord.
std::int64_t AppendDetailBlock(int store, std::string_view block, std::string& failedFile);
// The detail file's length, held-back blocks included.
std::int64_t DetailLength(int store);
// The open files, with everything held back written first.
class BinaryFile;
BinaryFile& StoreHeaderFile(int store);
BinaryFile& StoreDetailFile(int store);
// Up to size bytes of the detail file at the offset, fewer only at its end;
// -1 on a read error. Reads that go on from the last one read ahead.
std::int64_t ReadDetailBytes(int store, std::int64_t offset, void* buffer, std::size_t size);

}  // namespace tallomere
