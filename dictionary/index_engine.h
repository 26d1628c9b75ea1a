#pragma once

// The index engine: a disk B-tree of text keys (at most 99 bytes) with 32-bit
// values, in 1,024-byte blocks, shared by the dictionary index, the voice index
// and the mini dictionary. All integers are 32-bit little-endian.
//
// File layout
//   offset  size   content
//   0       1024   root block; the root always lives here
//   1024    4      free-list head: offset of the first free block, -1 when none
//   1028    4      number of levels (1 for a tree that is only the root)
//   1032    1024+  further blocks, each at the offset in its own address field
//
// Block (1,024 bytes)
//   0       4      address: the block's own offset; in a free block the next free
//                  block's offset or -1 (the root's value is not relied on)
//   4       4      used: bytes of the entry area in use (0..1012)
//   8       4      first child: block of the keys smaller than the first entry;
//                  -1 in a leaf, -2 marks a free block
//   12      1012   entry area, entries packed from offset 12
//
// Entry (9 + key length bytes)
//   0       4      child: block of the keys between this entry and the next; -1 in a leaf
//   4       4      value chosen by the caller
//   8       n+1    key, NUL-terminated, n <= 99
//
// Every entry, in inner blocks too, is a real key with its value (a B-tree, not a
// B+tree). Keys compare as unsigned bytes; a prefix sorts first. With duplicates
// allowed a new entry goes in front of every entry with the same key.
//
// A bounded cache of blocks is shared by all open index files; the root of each
// file stays in its handle. Changed blocks and the root reach the file at Flush,
// at Close, and when the cache evicts them. Any failure of the file layer ends
// the program with exit status 1 after one line on stderr naming the file,
// except while OpenChecked checks the file.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/binary_file.h"
#include "base/coding.h"
#include "base/function_ref.h"

namespace tallomere {

inline constexpr std::size_t kIndexBlockSize = 1024;
inline constexpr std::size_t kIndexBlockHeaderSize = 12;  // address, used, first child
inline constexpr std::size_t kIndexEntryAreaSize = kIndexBlockSize - kIndexBlockHeaderSize;
inline constexpr std::size_t kIndexFileHeaderSize = kIndexBlockSize + 8;  // root, free head, levels
inline constexpr std::size_t kIndexMaxKeyLength = 99;
inline constexpr std::size_t kIndexEntryFixedSize = 9;  // child, value, terminator
inline constexpr std::size_t kIndexEntryValueOffset = 4;
inline constexpr std::size_t kIndexEntryKeyOffset = 8;
inline constexpr int kIndexMaxLevels = 8;
// Blocks the engine keeps in memory for all open files together (2 MiB): the
// whole index of a full dictionary fits.
inline constexpr int kIndexCacheBlocks = 2048;
inline constexpr std::int32_t kNoBlock = -1;
inline constexpr std::int32_t kFreeBlockMark = -2;

// The entry buffer of the callers: child, value and a key of up to 99 bytes.
struct IndexEntry {
  std::int32_t child = kNoBlock;
  std::uint32_t value = 0;
  char key[kIndexMaxKeyLength + 1] = {};

  IndexEntry() = default;
  IndexEntry(std::string_view k, std::uint32_t v) : value(v) { SetKey(k); }
  void SetKey(std::string_view k);  // cuts to 99 bytes
  std::string_view Key() const;
};

// What SeekNearest found; the numbers are the engine's result codes.
enum class Nearest : int {
  kExact = 1,  // positioned on the first entry with the key
  kNext = 0,   // positioned on the next greater entry
  kNone = -2   // no entry with the key or a greater one
};

// One open index file: the handle of the engine.
class IndexFile {
 public:
  IndexFile() = default;
  ~IndexFile();  // closes when open
  IndexFile(const IndexFile&) = delete;
  IndexFile& operator=(const IndexFile&) = delete;

  // Opens an existing file and reads its first 1,032 bytes; read-only for an
  // index that is only looked up in (a change then ends the program).
  void Open(const std::string& path, bool duplicatesAllowed, bool readOnly = false);
  // Creates or replaces the file with an empty index, written whole beside it
  // first (path + ".part").
  void Create(const std::string& path, bool duplicatesAllowed);
  // Open when the file exists, else Create.
  void OpenOrCreate(const std::string& path, bool duplicatesAllowed);
  // Writes the root when changed and this file's changed cached blocks, forgets
  // its cached blocks and closes the file.
  void Close();
  // Writes this file's changed blocks (in address order) and the root when changed.
  void Flush();
  bool IsOpen() const;
  const std::string& Path() const;

  // 1 found (positioned on the first entry with the key, copied), 0 not found.
  int SeekKey(IndexEntry& entry);
  // The entry found is copied into the buffer.
  Nearest SeekNearest(IndexEntry& entry);
  // 1 or 0: the entry with the key and the buffer's value, among duplicates.
  int SeekEntry(IndexEntry& entry);
  // 1, or 0 when the key exists and duplicates are not allowed.
  [[nodiscard]] int InsertEntry(IndexEntry& entry);
  // 1, or 0 when key and value are not found.
  int RemoveEntry(IndexEntry& entry);
  // 1, or -2 at the end / at the beginning.
  int StepForward(IndexEntry& entry);
  int StepBackward(IndexEntry& entry);

  // Calls visit(key, value) for every entry in key order until it returns
  // false; the position is then before the first entry. Faster than stepping:
  // the entries are read straight from copies of their blocks.
  template <typename Visit>
  void Walk(Visit&& visit) {
    WalkRuns([&](const std::uint8_t* entries, std::size_t size) {
      return VisitEntries(entries, size, visit);
    });
  }

  // Opens an existing file as Open does and checks it whole: every block of
  // the tree, walked as Walk does with visit(key, value) called for every
  // entry (a visit that returns false ends the check there), then the free
  // list. What would end the program in Open or in the walk (a file that
  // cannot be opened or read, a damaged header or block) instead closes the
  // file again and comes back as the text that names what was wrong; empty
  // when the file is sound and open.
  template <typename Visit>
  std::string OpenChecked(const std::string& path, bool duplicatesAllowed, Visit&& visit,
                          bool readOnly = false) {
    return OpenCheckedRuns(path, duplicatesAllowed, readOnly,
                           [&](const std::uint8_t* entries, std::size_t size) {
                             return VisitEntries(entries, size, visit);
                           });
  }

  // For tests and checks: the level count and free-list head as held now.
  int Levels() const;
  std::int32_t FreeListHead() const;

 private:
  // Calls visit(entries, size) with the entries in key order, a run of whole
  // entries at a time (a leaf's together, an inner block's one by one), until
  // it returns false; then the position is reset as Walk describes.
  using RunVisitor = FunctionRef<bool(const std::uint8_t* entries, std::size_t size)>;
  void WalkRuns(RunVisitor visit);
  std::string OpenCheckedRuns(const std::string& path, bool duplicatesAllowed, bool readOnly,
                              RunVisitor visit);
  // Closes the file without writing anything and forgets its cached blocks.
  void Abandon();

  // Calls visit(key, value) for each entry of a run; false once it returned false.
  template <typename Visit>
  static bool VisitEntries(const std::uint8_t* entries, std::size_t size, Visit& visit) {
    for (std::size_t off = 0; off < size;) {
      const char* key = reinterpret_cast<const char*>(entries + off + kIndexEntryKeyOffset);
      const std::size_t n = std::strlen(key);
      if (!visit(std::string_view(key, n), GetLe32(entries + off + kIndexEntryValueOffset)))
        return false;
      off += kIndexEntryFixedSize + n;
    }
    return true;
  }

  struct State;
  State* state_ = nullptr;
};

}  // namespace tallomere
