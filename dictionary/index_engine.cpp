#include "dictionary/index_engine.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/coding.h"

// How the engine keeps its place
//
// The handle holds, for each level from the root (level 0) down, the address of
// the block on the current path and an offset in its entry area. On the levels
// above the current one the offset is the link: the entry whose child leads to
// the block below (-1 for the first child). On the current level it is the
// position, which has one of two meanings:
//   on        the entry at the offset (or -1, before the first entry; or `used`,
//             after the last one); StepForward yields the entry after it,
//             StepBackward the entry before it.
//   before    the gap just in front of the entry at the offset (which may be
//             `used`); StepForward yields that entry, StepBackward the one before.
// A search that finds its key leaves the position on the first entry with the key;
// one that does not, and every insertion and removal, leave it before the first
// entry not smaller than the key.
//
// Blocks other than the root live in the block cache shared by every open index
// file and are looked up by owning file and address. A block read from disk is
// checked before it is used; anything that would send the engine outside a block
// ends the program like a failing read does.

namespace tallomere {

namespace {

constexpr int kBlockSize = static_cast<int>(kIndexBlockSize);
constexpr int kAreaSize = static_cast<int>(kIndexEntryAreaSize);  // 1,012 bytes of entries
constexpr int kHeaderSize = static_cast<int>(kIndexBlockHeaderSize);
constexpr std::int64_t kFirstBlockOffset = static_cast<std::int64_t>(kIndexFileHeaderSize);
constexpr int kMaxKey = static_cast<int>(kIndexMaxKeyLength);
constexpr int kFixedSize = static_cast<int>(kIndexEntryFixedSize);
constexpr int kMaxEntrySize = kFixedSize + kMaxKey;  // 108 bytes

// Block header fields.
constexpr int kAddressField = 0;
constexpr int kUsedField = 4;
constexpr int kFirstChildField = 8;
// Entry fields.
constexpr int kEntryChildField = 0;
constexpr int kEntryValueField = static_cast<int>(kIndexEntryValueOffset);
constexpr int kEntryKeyField = static_cast<int>(kIndexEntryKeyOffset);
// File header fields after the root block.
constexpr int kFreeHeadField = kBlockSize;
constexpr int kLevelsField = kBlockSize + 4;

// A block whose entries fill less than half the entry area is balanced with a
// sibling after a removal.
constexpr int kHalfArea = kAreaSize / 2;  // 506

// ---- Block accessors (the block is trusted: checked when read) ----

int Used(const std::uint8_t* b) { return GetLeI32(b + kUsedField); }
void SetUsed(std::uint8_t* b, int used) { PutLeI32(b + kUsedField, used); }
std::int32_t FirstChild(const std::uint8_t* b) { return GetLeI32(b + kFirstChildField); }
void SetFirstChild(std::uint8_t* b, std::int32_t child) { PutLeI32(b + kFirstChildField, child); }
std::uint8_t* Area(std::uint8_t* b) { return b + kHeaderSize; }
const std::uint8_t* Area(const std::uint8_t* b) { return b + kHeaderSize; }
const std::uint8_t* EntryAt(const std::uint8_t* b, int off) { return Area(b) + off; }
const std::uint8_t* KeyAt(const std::uint8_t* b, int off) {
  return EntryAt(b, off) + kEntryKeyField;
}
std::int32_t EntryChild(const std::uint8_t* b, int off) {
  return GetLeI32(EntryAt(b, off) + kEntryChildField);
}
int EntrySize(const std::uint8_t* b, int off) {
  return kFixedSize + static_cast<int>(std::strlen(reinterpret_cast<const char*>(KeyAt(b, off))));
}
int NextOffset(const std::uint8_t* b, int off) { return off + EntrySize(b, off); }
// The child below the entry at off, or the first child for off = -1.
std::int32_t ChildAt(const std::uint8_t* b, int off) {
  return off < 0 ? FirstChild(b) : EntryChild(b, off);
}
// The entry before the one at off (off may be `used`); -1 when off is the first.
int PrevOffset(const std::uint8_t* b, int off) {
  int prev = -1;
  for (int o = 0; o < off; o = NextOffset(b, o)) prev = o;
  return prev;
}
int LastOffset(const std::uint8_t* b) { return PrevOffset(b, Used(b)); }

// Moves the entries from off up by size bytes and copies size bytes from src in.
void InsertBytes(std::uint8_t* b, int off, const std::uint8_t* src, int size) {
  const int used = Used(b);
  std::memmove(Area(b) + off + size, Area(b) + off, static_cast<std::size_t>(used - off));
  std::memcpy(Area(b) + off, src, static_cast<std::size_t>(size));
  SetUsed(b, used + size);
}

// Takes size bytes out at off; the freed tail is cleared.
void RemoveBytes(std::uint8_t* b, int off, int size) {
  const int used = Used(b);
  std::memmove(Area(b) + off, Area(b) + off + size, static_cast<std::size_t>(used - off - size));
  std::memset(Area(b) + used - size, 0, static_cast<std::size_t>(size));
  SetUsed(b, used - size);
}

// Keeps the first `keep` bytes of entries; the rest is cleared.
void CutArea(std::uint8_t* b, int keep) {
  std::memset(Area(b) + keep, 0, static_cast<std::size_t>(Used(b) - keep));
  SetUsed(b, keep);
}

// Unsigned byte comparison of the key (n bytes, no NUL inside) with a stored
// NUL-terminated key; a prefix sorts first.
int CompareKey(const std::uint8_t* key, int n, const std::uint8_t* stored) {
  for (int i = 0; i < n; ++i) {
    if (key[i] != stored[i]) return key[i] < stored[i] ? -1 : 1;  // stored[i] == 0: key greater
  }
  return stored[n] == 0 ? 0 : -1;
}

struct BlockSearch {
  int cmp;          // 0 equal, < 0 key smaller than the entry stopped at, > 0 all entries smaller
  int equal;        // offset of the equal entry
  int lastSmaller;  // offset of the last entry smaller than the key, -1 when none
};

BlockSearch SearchBlock(const std::uint8_t* b, const std::uint8_t* key, int n) {
  const int used = Used(b);
  int last = -1;
  for (int off = 0; off < used; off = NextOffset(b, off)) {
    const int c = CompareKey(key, n, KeyAt(b, off));
    if (c <= 0) return {c, off, last};
    last = off;
  }
  return {1, last, last};
}

// One entry taken out of a block or built from a caller's buffer.
struct RawEntry {
  std::uint8_t bytes[kMaxEntrySize];
  int size = 0;

  static RawEntry At(const std::uint8_t* b, int off) {
    RawEntry e;
    e.size = EntrySize(b, off);
    std::memcpy(e.bytes, EntryAt(b, off), static_cast<std::size_t>(e.size));
    return e;
  }
  static RawEntry Make(std::int32_t child, std::uint32_t value, const std::uint8_t* key, int n) {
    RawEntry e;
    PutLeI32(e.bytes + kEntryChildField, child);
    PutLeI32(e.bytes + kEntryValueField, static_cast<std::int32_t>(value));
    std::memcpy(e.bytes + kEntryKeyField, key, static_cast<std::size_t>(n));
    e.bytes[kEntryKeyField + n] = 0;
    e.size = kFixedSize + n;
    return e;
  }
  std::int32_t Child() const { return GetLeI32(bytes + kEntryChildField); }
  void SetChild(std::int32_t child) { PutLeI32(bytes + kEntryChildField, child); }
};

void InsertEntryBytes(std::uint8_t* b, int off, const RawEntry& e) {
  InsertBytes(b, off, e.bytes, e.size);
}

int KeyLength(const IndexEntry& e) {
  return static_cast<int>(::strnlen(e.key, kIndexMaxKeyLength));
}

const std::uint8_t* KeyBytes(const IndexEntry& e) {
  return reinterpret_cast<const std::uint8_t*>(e.key);
}

void CopyOut(const std::uint8_t* b, int off, IndexEntry& e) {
  const std::uint8_t* p = EntryAt(b, off);
  e.child = GetLeI32(p + kEntryChildField);
  e.value = static_cast<std::uint32_t>(GetLeI32(p + kEntryValueField));
  const std::size_t n = std::strlen(reinterpret_cast<const char*>(p + kEntryKeyField));
  std::memcpy(e.key, p + kEntryKeyField, n + 1);
}

// ---- Failures ----

bool g_exiting = false;  // a file error is ending the program: closing writes nothing

// While OpenChecked checks a file, what is wrong with it is thrown as this
// instead of ending the program.
struct IndexDamage {
  std::string what;
};
const std::string* g_checkedPath = nullptr;  // the file being checked

[[noreturn]] __attribute__((format(printf, 2, 3))) void Fail(const std::string& path,
                                                             const char* format, ...) {
  char detail[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(detail, sizeof detail, format, args);
  va_end(args);
  if (g_checkedPath && *g_checkedPath == path) throw IndexDamage{detail};
  g_exiting = true;
  std::fprintf(stderr, "tallomere: index file '%s': %s\n", path.c_str(), detail);
  // The end comes at once, without the static destructors: the desktop start
  // has threads of its own at work (pictures, fonts, the Desk's words), which
  // would go on using what those tear down.
  std::fflush(nullptr);
  std::_Exit(1);
}

void ReadAt(BinaryFile& file, std::int64_t offset, void* buffer, std::size_t size) {
  if (file.Seek(offset) != offset)
    Fail(file.Path(), "seek to offset %lld failed", static_cast<long long>(offset));
  if (file.Read(buffer, size) != static_cast<std::int64_t>(size))
    Fail(file.Path(), "short read at offset %lld", static_cast<long long>(offset));
}

void WriteAt(BinaryFile& file, std::int64_t offset, const void* buffer, std::size_t size) {
  if (file.Seek(offset) != offset)
    Fail(file.Path(), "seek to offset %lld failed", static_cast<long long>(offset));
  if (!file.Write(buffer, size))
    Fail(file.Path(), "short write at offset %lld", static_cast<long long>(offset));
}

// ---- The block cache shared by all open index files ----
//
// Up to kIndexCacheBlocks blocks, found by file and address through a hash
// table. Replacement is a clock whose hand moves only on a miss: a block that is
// used again gets its chances back, an inner block more than a leaf, so the
// upper levels stay while leaves come and go. A changed block reaches its file
// when it is evicted, at Flush and at Close.

struct CacheSlot {
  BinaryFile* owner = nullptr;  // the open file the block belongs to; null when unused
  std::int32_t address = 0;     // the block's offset in that file
  std::uint8_t chances = 0;     // passes of the hand the block survives
  bool changed = false;
  bool pinned = false;  // in use by an operation that holds several blocks
  bool checked = true;  // false for a block read ahead: it is checked when first used
};

constexpr std::uint8_t kLeafChances = 1;
constexpr std::uint8_t kInnerChances = 3;

struct SlotKey {
  const BinaryFile* owner;
  std::int32_t address;
  bool operator==(const SlotKey&) const = default;
};

struct SlotKeyHash {
  std::size_t operator()(const SlotKey& k) const {
    const auto o = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k.owner));
    return static_cast<std::size_t>(
        (o ^ (static_cast<std::uint64_t>(k.address) << 20)) * 0x9E3779B97F4A7C15ull >> 16);
  }
};

class BlockCache {
 public:
  std::uint8_t* Data(int slot) {
    return blocks_.get() + static_cast<std::size_t>(slot) * kBlockSize;
  }
  CacheSlot& operator[](int slot) { return slots_[static_cast<std::size_t>(slot)]; }

  int Find(const BinaryFile* owner, std::int32_t address) const {
    const auto it = table_.find(SlotKey{owner, address});
    return it == table_.end() ? -1 : it->second;
  }

  // A slot for the block, its former block written back first when changed.
  int Take(BinaryFile* owner, std::int32_t address) {
    if (!blocks_) {
      blocks_.reset(new std::uint8_t[static_cast<std::size_t>(kIndexCacheBlocks) * kBlockSize]);
      table_.reserve(static_cast<std::size_t>(kIndexCacheBlocks));
    }
    int slot;
    if (slots_.size() < static_cast<std::size_t>(kIndexCacheBlocks)) {
      slot = static_cast<int>(slots_.size());
      slots_.emplace_back();
    } else {
      slot = Evict();
    }
    CacheSlot& s = slots_[static_cast<std::size_t>(slot)];
    s.owner = owner;
    s.address = address;
    s.changed = false;
    s.checked = true;
    s.chances = kLeafChances;
    table_.emplace(SlotKey{owner, address}, slot);
    return slot;
  }

  void Touch(int slot, const std::uint8_t* block) {
    const std::int32_t first = FirstChild(block);
    slots_[static_cast<std::size_t>(slot)].chances =
        first == kNoBlock || first == kFreeBlockMark ? kLeafChances : kInnerChances;
  }

  void MarkChanged(int slot) {
    CacheSlot& s = slots_[static_cast<std::size_t>(slot)];
    if (!s.changed) {
      s.changed = true;
      changed_.push_back(slot);
    }
  }

  void Pin(int slot) {
    slots_[static_cast<std::size_t>(slot)].pinned = true;
    pinned_.push_back(slot);
  }

  void UnpinAll() {
    for (int slot : pinned_) slots_[static_cast<std::size_t>(slot)].pinned = false;
    pinned_.clear();
  }

  // Writes the owner's changed blocks in address order.
  void Flush(const BinaryFile* owner) {
    std::vector<int> mine;
    std::size_t kept = 0;
    for (int slot : changed_) {
      CacheSlot& s = slots_[static_cast<std::size_t>(slot)];
      if (!s.changed) continue;
      if (s.owner == owner) {
        mine.push_back(slot);
      } else {
        changed_[kept++] = slot;
      }
    }
    changed_.resize(kept);
    std::sort(mine.begin(), mine.end(),
              [this](int a, int b) { return (*this)[a].address < (*this)[b].address; });
    for (int slot : mine) WriteBack(slot);
  }

  // Forgets the owner's blocks, changed or not.
  void Drop(const BinaryFile* owner) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      CacheSlot& s = slots_[i];
      if (s.owner != owner) continue;
      table_.erase(SlotKey{s.owner, s.address});
      s = CacheSlot{};
    }
  }

 private:
  void WriteBack(int slot) {
    CacheSlot& s = slots_[static_cast<std::size_t>(slot)];
    WriteAt(*s.owner, s.address, Data(slot), kIndexBlockSize);
    s.changed = false;
  }

  int Evict() {
    for (;;) {
      const int slot = hand_;
      hand_ = (hand_ + 1) % kIndexCacheBlocks;
      CacheSlot& s = slots_[static_cast<std::size_t>(slot)];
      if (s.pinned) continue;
      if (s.owner && s.chances > 0) {
        --s.chances;
        continue;
      }
      if (s.owner) {
        if (s.changed) WriteBack(slot);
        table_.erase(SlotKey{s.owner, s.address});
      }
      s = CacheSlot{};
      return slot;
    }
  }

  std::vector<CacheSlot> slots_;
  std::unique_ptr<std::uint8_t[]> blocks_;  // kIndexCacheBlocks blocks, touched as used
  std::unordered_map<SlotKey, int, SlotKeyHash> table_;
  std::vector<int> changed_;  // slots marked changed since they were last written
  std::vector<int> pinned_;
  int hand_ = 0;
};

// Never destroyed: an index file held by a process-wide state (the
// dictionary's, the voice store's) may still close at exit, after the
// statics made later than that state are gone.
BlockCache& Cache() {
  static BlockCache* const cache = new BlockCache;
  return *cache;
}

// Unpins every block when it goes out of scope.
struct PinScope {
  ~PinScope() { Cache().UnpinAll(); }
};

}  // namespace

// ---- IndexEntry ----

void IndexEntry::SetKey(std::string_view k) {
  const std::size_t n = k.size() < kIndexMaxKeyLength ? k.size() : kIndexMaxKeyLength;
  std::memmove(key, k.data(), n);
  key[n] = '\0';
}

std::string_view IndexEntry::Key() const {
  return std::string_view(key, ::strnlen(key, kIndexMaxKeyLength));
}

// ---- The handle ----

struct IndexFile::State {
  struct Ref {
    std::uint8_t* data;
    int slot;  // buffer index, -1 for the root in the handle
  };
  BinaryFile file;
  bool duplicates = false;
  bool rootChanged = false;  // root block, free-list head or level count changed
  std::int32_t freeHead = kNoBlock;
  int levels = 1;
  std::int64_t fileEnd = 0;  // the file's length as far as the engine has written it
  int curLevel = 0;
  bool before = false;  // the position is the gap in front of the entry at its offset
  std::int32_t pathAddr[kIndexMaxLevels] = {};
  int pathOff[kIndexMaxLevels] = {};
  std::uint8_t root[kIndexBlockSize] = {};

  const std::string& FilePath() const { return file.Path(); }

  // ---- checks on what was read from disk ----

  bool ValidAddress(std::int64_t a) const {
    return a >= kFirstBlockOffset && (a - kFirstBlockOffset) % kBlockSize == 0 &&
           a + kBlockSize <= fileEnd;
  }

  void CheckChild(std::int32_t child, std::int32_t addr) const {
    if (child != kNoBlock && !ValidAddress(child))
      Fail(FilePath(), "block at offset %d names child %d, which is not a block of the file", addr,
           child);
  }

  // The block's fields and entries stay inside it; inner blocks have children
  // everywhere and leaves nowhere.
  void CheckBlock(const std::uint8_t* b, std::int32_t addr) const {
    const int used = Used(b);
    if (used < 0 || used > kAreaSize)
      Fail(FilePath(), "block at offset %d: used %d out of range 0..%d", addr, used, kAreaSize);
    const std::int32_t first = FirstChild(b);
    if (first == kFreeBlockMark) return;  // a free block: its entries are not read
    CheckChild(first, addr);
    const bool leaf = first == kNoBlock;
    for (int off = 0; off < used;) {
      const std::uint8_t* key = KeyAt(b, off);
      const int room = used - off - kEntryKeyField;  // bytes left for the key and its NUL
      const int span = room < kMaxKey + 1 ? room : kMaxKey + 1;
      const auto* nul =
          span > 0 ? static_cast<const std::uint8_t*>(std::memchr(key, 0, span)) : nullptr;
      if (!nul)
        Fail(FilePath(),
             "block at offset %d: entry at %d runs past the used bytes or its key "
             "is longer than %d bytes",
             addr, off, kMaxKey);
      const std::int32_t child = EntryChild(b, off);
      if ((child == kNoBlock) != leaf)
        Fail(FilePath(), "block at offset %d: entry at %d has child %d in %s", addr, off, child,
             leaf ? "a leaf" : "an inner block");
      CheckChild(child, addr);
      off += kFixedSize + static_cast<int>(nul - key);
    }
  }

  // ---- blocks ----

  Ref Load(std::int32_t addr) {
    BlockCache& cache = Cache();
    int slot = cache.Find(&file, addr);
    if (slot < 0) {
      if (!ValidAddress(addr))
        Fail(FilePath(), "block address %d is not a block of the file", addr);
      slot = cache.Take(&file, addr);
      std::uint8_t* block = cache.Data(slot);
      ReadAt(file, addr, block, kIndexBlockSize);
      CheckBlock(block, addr);
    } else if (!cache[slot].checked) {
      CheckBlock(cache.Data(slot), addr);
      cache[slot].checked = true;
    }
    std::uint8_t* block = cache.Data(slot);
    cache.Touch(slot, block);
    return {block, slot};
  }

  // The block on the current path at a level.
  Ref Block(int level) { return level == 0 ? Ref{root, -1} : Load(pathAddr[level]); }

  // A block reached while walking the tree at a level: it must be live, not
  // empty, and a leaf exactly on the last level.
  Ref Node(int level, std::int32_t addr) {
    if (level == 0) return {root, -1};
    if (level >= levels)
      Fail(FilePath(), "block at offset %d lies deeper than the level count %d", addr, levels);
    Ref r = Load(addr);
    const std::int32_t first = FirstChild(r.data);
    if (first == kFreeBlockMark)
      Fail(FilePath(), "free block at offset %d is reached from the tree", addr);
    if ((first == kNoBlock) != (level == levels - 1))
      Fail(FilePath(), "block at offset %d on level %d does not fit the level count %d", addr,
           level, levels);
    if (Used(r.data) == 0) Fail(FilePath(), "block at offset %d is empty", addr);
    return r;
  }

  void Touch(const Ref& r) {
    if (r.slot < 0) {
      rootChanged = true;
    } else {
      Cache().MarkChanged(r.slot);
    }
  }

  static void Pin(const Ref& r) {
    if (r.slot >= 0) Cache().Pin(r.slot);
  }

  // ---- taking and freeing blocks ----

  std::int64_t EndAddress() const {
    const std::int64_t blocks = (fileEnd - kFirstBlockOffset + kBlockSize - 1) / kBlockSize;
    return kFirstBlockOffset + blocks * kBlockSize;
  }

  // The head of the free list, or the end of the file when the list is empty.
  std::int32_t TakeBlock() {
    if (freeHead == kNoBlock) {
      const std::int64_t end = EndAddress();
      if (end > INT32_MAX - kBlockSize) Fail(FilePath(), "the file would grow beyond 2 GB");
      return static_cast<std::int32_t>(end);
    }
    const std::int32_t addr = freeHead;
    freeHead = NextFree(addr);
    rootChanged = true;
    return addr;
  }

  // The block after addr on the free list; addr must be a block marked free.
  std::int32_t NextFree(std::int32_t addr) {
    if (!ValidAddress(addr))
      Fail(FilePath(), "free-list entry %d is not a block of the file", addr);
    std::uint8_t header[kHeaderSize];
    const int slot = Cache().Find(&file, addr);
    if (slot >= 0) {
      std::memcpy(header, Cache().Data(slot), sizeof header);
    } else {
      ReadAt(file, addr, header, sizeof header);
    }
    if (FirstChild(header) != kFreeBlockMark)
      Fail(FilePath(), "block at offset %d on the free list is not marked free", addr);
    const std::int32_t next = GetLeI32(header + kAddressField);
    if (next == addr || (next != kNoBlock && !ValidAddress(next)))
      Fail(FilePath(), "free block at offset %d names %d as the next free block", addr, next);
    return next;
  }

  // Follows the free list to its end, which comes before the list has named
  // more blocks than the file holds.
  void CheckFreeList() {
    std::int64_t left = (fileEnd - kFirstBlockOffset) / kBlockSize;
    for (std::int32_t addr = freeHead; addr != kNoBlock; addr = NextFree(addr)) {
      if (--left < 0) Fail(FilePath(), "the free list runs in a circle");
    }
  }

  // Fills a block taken by TakeBlock; it reaches the file like any changed block.
  void WriteNewBlock(std::int32_t addr, const std::uint8_t* content) {
    if (addr + std::int64_t{kBlockSize} > fileEnd) fileEnd = addr + std::int64_t{kBlockSize};
    BlockCache& cache = Cache();
    int slot = cache.Find(&file, addr);
    if (slot < 0) slot = cache.Take(&file, addr);
    std::memcpy(cache.Data(slot), content, kIndexBlockSize);
    cache.Touch(slot, content);
    cache.MarkChanged(slot);
  }

  // A freed block keeps its bytes but names the previous head in its address
  // field and carries the free mark as its first child.
  void FreeBlock(std::int32_t addr) {
    const Ref r = Load(addr);
    PutLeI32(r.data + kAddressField, freeHead);
    SetFirstChild(r.data, kFreeBlockMark);
    Touch(r);
    freeHead = addr;
    rootChanged = true;
  }

  // ---- searching ----

  // Walks from the root to a leaf. With find, an equal key ends the search on the
  // first entry with it (found: true). Otherwise, and when the key is absent, the
  // position is left on the leaf in front of the first entry not smaller than the
  // key; the result tells whether an equal key was seen.
  bool Descend(const std::uint8_t* key, int n, bool find) {
    int level = 0;
    std::int32_t addr = 0;
    bool seen = false;
    int seenLevel = 0;
    int seenOff = 0;
    for (;;) {
      const std::uint8_t* b = Node(level, addr).data;
      const BlockSearch s = SearchBlock(b, key, n);
      pathAddr[level] = addr;
      if (s.cmp == 0) {
        if (find && !duplicates) {
          pathOff[level] = s.equal;
          curLevel = level;
          before = false;
          return true;
        }
        // Equal keys may also lie to the left: go on through the entry before it.
        seen = true;
        seenLevel = level;
        seenOff = s.equal;
      }
      pathOff[level] = s.lastSmaller;
      const std::int32_t child = ChildAt(b, s.lastSmaller);
      if (child == kNoBlock) {
        if (find && seen) {
          curLevel = seenLevel;
          pathOff[seenLevel] = seenOff;
          before = false;
          return true;
        }
        curLevel = level;
        pathOff[level] = s.lastSmaller < 0 ? 0 : NextOffset(b, s.lastSmaller);
        before = true;
        return seen;
      }
      ++level;
      addr = child;
    }
  }

  int SeekKey(IndexEntry& e) {
    if (!Descend(KeyBytes(e), KeyLength(e), true)) return 0;
    CopyOut(Block(curLevel).data, pathOff[curLevel], e);
    return 1;
  }

  Nearest SeekNearest(IndexEntry& e) {
    if (SeekKey(e) == 1) return Nearest::kExact;
    return StepForward(e) == 1 ? Nearest::kNext : Nearest::kNone;
  }

  int SeekEntry(IndexEntry& e) {
    IndexEntry probe = e;
    if (SeekKey(probe) != 1) return 0;
    const int n = KeyLength(e);
    while (probe.value != e.value) {
      if (!duplicates || StepForward(probe) != 1) return 0;
      if (KeyLength(probe) != n || std::memcmp(probe.key, e.key, static_cast<std::size_t>(n)) != 0)
        return 0;
    }
    e = probe;
    return 1;
  }

  // ---- walking ----

  // Before a walk of the whole tree: the blocks of a file that fits in three
  // quarters of the cache are read in runs of 64 instead of one at a time,
  // a run only when the cache lacks one of its blocks (a second walk reads
  // nothing). Blocks the cache holds already stay as they are (they may have
  // changed); the others are checked when the walk reaches them, and a read
  // that comes short or fails ends the reading ahead, leaving the blocks to
  // the walk.
  void ReadAhead() {
    constexpr std::int64_t kRun = 64;
    const std::int64_t blocks = (fileEnd - kFirstBlockOffset) / kBlockSize;
    if (blocks <= 0 || blocks > kIndexCacheBlocks / 4 * 3) return;
    BlockCache& cache = Cache();
    std::vector<std::uint8_t> run;
    for (std::int64_t first = 0; first < blocks; first += kRun) {
      const std::int64_t offset = kFirstBlockOffset + first * kBlockSize;
      const std::int64_t count = std::min(kRun, blocks - first);
      bool cached = true;
      for (std::int64_t i = 0; cached && i < count; ++i)
        cached = cache.Find(&file, static_cast<std::int32_t>(offset + i * kBlockSize)) >= 0;
      if (cached) continue;
      const auto size = static_cast<std::size_t>(count * kBlockSize);
      run.resize(size);
      if (file.Seek(offset) != offset) return;
      const std::int64_t got = file.Read(run.data(), size);
      for (std::int64_t at = 0; at + kBlockSize <= got; at += kBlockSize) {
        const auto addr = static_cast<std::int32_t>(offset + at);
        if (cache.Find(&file, addr) >= 0) continue;
        const int slot = cache.Take(&file, addr);
        std::memcpy(cache.Data(slot), run.data() + at, kIndexBlockSize);
        cache[slot].checked = false;
      }
      if (got != static_cast<std::int64_t>(size)) return;
    }
  }

  // Visits the subtree of the block at addr on a level in key order; false
  // once the visitor asked to stop. Each block is copied out, so that the
  // blocks read below it cannot take its place in the cache while it is used.
  bool WalkBlock(int level, std::int32_t addr, IndexFile::RunVisitor visit) {
    std::uint8_t b[kIndexBlockSize];
    std::memcpy(b, Node(level, addr).data, sizeof b);
    const int used = Used(b);
    if (FirstChild(b) == kNoBlock) return visit(Area(b), static_cast<std::size_t>(used));
    if (!WalkBlock(level + 1, FirstChild(b), visit)) return false;
    for (int off = 0; off < used;) {
      const int next = NextOffset(b, off);
      if (!visit(EntryAt(b, off), static_cast<std::size_t>(next - off))) return false;
      if (!WalkBlock(level + 1, EntryChild(b, off), visit)) return false;
      off = next;
    }
    return true;
  }

  // ---- stepping ----

  int StepForward(IndexEntry& e) {
    int level = curLevel;
    const std::uint8_t* b = Block(level).data;
    int off = pathOff[level];
    if (before) {
      before = false;
    } else {
      // Into the subtree after the current entry, down its left edge.
      std::int32_t child = off < 0 ? FirstChild(b) : off < Used(b) ? EntryChild(b, off) : kNoBlock;
      while (child != kNoBlock) {
        ++level;
        b = Node(level, child).data;
        pathAddr[level] = child;
        pathOff[level] = -1;
        off = -1;
        child = FirstChild(b);
      }
      off = off < 0 ? 0 : off < Used(b) ? NextOffset(b, off) : Used(b);
    }
    while (off >= Used(b)) {
      if (level == 0) {
        pathOff[0] = Used(b);  // stays after the root's last entry
        curLevel = 0;
        return -2;
      }
      --level;
      b = Block(level).data;
      off = pathOff[level] < 0 ? 0 : NextOffset(b, pathOff[level]);
    }
    pathOff[level] = off;
    curLevel = level;
    CopyOut(b, off, e);
    return 1;
  }

  int StepBackward(IndexEntry& e) {
    int level = curLevel;
    before = false;
    if (pathOff[level] >= 0) {
      const std::uint8_t* b = Block(level).data;
      const int prev = PrevOffset(b, pathOff[level]);
      std::int32_t child = ChildAt(b, prev);
      pathOff[level] = prev;
      if (child != kNoBlock) {
        // Into the subtree before the current entry, down its right edge.
        do {
          ++level;
          b = Node(level, child).data;
          pathAddr[level] = child;
          pathOff[level] = LastOffset(b);
          child = EntryChild(b, pathOff[level]);
        } while (child != kNoBlock);
        curLevel = level;
        CopyOut(b, pathOff[level], e);
        return 1;
      }
      if (prev >= 0) {
        curLevel = level;
        CopyOut(b, prev, e);
        return 1;
      }
    }
    // Before the first entry of this block: the link above is the previous entry.
    while (pathOff[level] < 0) {
      if (level == 0) {
        curLevel = 0;  // stays before the first entry
        return -2;
      }
      --level;
    }
    curLevel = level;
    CopyOut(Block(level).data, pathOff[level], e);
    return 1;
  }

  // ---- inserting ----

  // Gives the tree a new root holding only `up`; the old root's entries move to
  // a new block that becomes the first child.
  void GrowRoot(const RawEntry& up) {
    if (levels >= kIndexMaxLevels)
      Fail(FilePath(), "the tree would grow beyond %d levels", kIndexMaxLevels);
    const std::int32_t addr = TakeBlock();
    std::uint8_t copy[kIndexBlockSize];
    std::memcpy(copy, root, sizeof copy);
    PutLeI32(copy + kAddressField, addr);
    WriteNewBlock(addr, copy);
    CutArea(root, 0);
    InsertEntryBytes(root, 0, up);
    SetFirstChild(root, addr);
    rootChanged = true;
    ++levels;
  }

  // Inserts entry at offset pos of the block on the path at `level`, splitting
  // full blocks upward along the path's links. Returns true when a block was
  // split: the path below the root no longer holds then.
  bool InsertAt(int level, int pos, RawEntry entry) {
    for (bool split = false;; split = true) {
      const Ref ref = Block(level);
      std::uint8_t* b = ref.data;
      Touch(ref);
      const int used = Used(b);
      if (used + entry.size <= kAreaSize) {
        InsertEntryBytes(b, pos, entry);
        return split;
      }

      // Split: h is the last entry starting before the middle (+4). The entry going
      // up is the new one when it would go in at h, else the entry at h. The new
      // block takes everything after it and the old block keeps what lies before h;
      // the new entry then goes to whichever side its place is on.
      int h = 0;
      for (int o = 0; o < used && o < used / 2 + 4; o = NextOffset(b, o)) h = o;
      const std::int32_t newAddr = TakeBlock();
      std::uint8_t fresh[kIndexBlockSize] = {};
      PutLeI32(fresh + kAddressField, newAddr);
      RawEntry up;
      if (pos == h) {
        up = entry;
        SetFirstChild(fresh, entry.Child());
        std::memcpy(Area(fresh), Area(b) + h, static_cast<std::size_t>(used - h));
        SetUsed(fresh, used - h);
        CutArea(b, h);
      } else {
        up = RawEntry::At(b, h);
        const int rest = h + up.size;
        SetFirstChild(fresh, up.Child());
        std::memcpy(Area(fresh), Area(b) + rest, static_cast<std::size_t>(used - rest));
        SetUsed(fresh, used - rest);
        CutArea(b, h);
        if (pos < h) {
          InsertEntryBytes(b, pos, entry);
        } else {
          InsertEntryBytes(fresh, pos - rest, entry);
        }
      }
      up.SetChild(newAddr);
      WriteNewBlock(newAddr, fresh);

      if (level == 0) {
        GrowRoot(up);
        return true;
      }
      // The entry going up follows the parent's link to the old block.
      --level;
      pos = pathOff[level] < 0 ? 0 : NextOffset(Block(level).data, pathOff[level]);
      entry = up;
    }
  }

  int InsertEntry(IndexEntry& e) {
    e.child = kNoBlock;
    const std::uint8_t* key = KeyBytes(e);
    const int n = KeyLength(e);
    if (Descend(key, n, false) && !duplicates) return 0;
    const RawEntry entry = RawEntry::Make(kNoBlock, e.value, key, n);
    if (InsertAt(curLevel, pathOff[curLevel], entry)) Descend(key, n, false);
    // Without a split the position is still in front of the new entry.
    return 1;
  }

  // ---- removing ----

  // Balances the block at `level` (fewer than half its bytes used) with a
  // sibling. Returns the offset of the parent entry that must go when the two
  // blocks were merged, else -1.
  int Rebalance(int level) {
    PinScope pins;
    const Ref parentRef = Block(level - 1);
    Pin(parentRef);
    const Ref blockRef = Block(level);
    Pin(blockRef);
    std::uint8_t* p = parentRef.data;
    std::uint8_t* b = blockRef.data;
    const std::int32_t blockAddr = pathAddr[level];
    const int link = pathOff[level - 1];
    const int sOff = link < 0 ? 0 : NextOffset(p, link);

    if (sOff < Used(p)) {
      // With the right sibling R under the separator S that follows B's link.
      const int sSize = EntrySize(p, sOff);
      if (sSize + Used(b) >= kAreaSize) return -1;
      const std::int32_t rAddr = EntryChild(p, sOff);
      if (rAddr == blockAddr) Fail(FilePath(), "block at offset %d is linked twice", rAddr);
      const Ref rightRef = Node(level, rAddr);
      Pin(rightRef);
      std::uint8_t* r = rightRef.data;
      if (Used(r) + Used(b) + sSize >= kAreaSize && Used(r) <= Used(b) + sSize) return -1;
      // S comes down to the end of B, taking R's first child as its child.
      RawEntry s = RawEntry::At(p, sOff);
      s.SetChild(FirstChild(r));
      Touch(blockRef);
      InsertEntryBytes(b, Used(b), s);
      if (Used(b) + Used(r) < kAreaSize) {
        // Merge: all of R joins B; S leaves the parent.
        InsertBytes(b, Used(b), Area(r), Used(r));
        FreeBlock(rAddr);
        return sOff;
      }
      // Borrow: R's first entry replaces S; its child becomes R's first child.
      RawEntry first = RawEntry::At(r, 0);
      Touch(rightRef);
      RemoveBytes(r, 0, first.size);
      SetFirstChild(r, first.Child());
      first.SetChild(rAddr);
      Touch(parentRef);
      RemoveBytes(p, sOff, sSize);
      Cache().UnpinAll();
      InsertAt(level - 1, sOff, first);
      return -1;
    }

    // B is the last child: with the left sibling L and the separator S leading to B.
    if (link < 0) return -1;  // a parent without entries has no sibling to offer
    const int sSize = EntrySize(p, link);
    if (sSize + Used(b) >= kAreaSize) return -1;
    const std::int32_t lAddr = ChildAt(p, PrevOffset(p, link));
    if (lAddr == blockAddr) Fail(FilePath(), "block at offset %d is linked twice", lAddr);
    const Ref leftRef = Node(level, lAddr);
    Pin(leftRef);
    std::uint8_t* l = leftRef.data;
    if (Used(l) + Used(b) + sSize >= kAreaSize && Used(l) <= Used(b) + sSize) return -1;
    // S comes down to the front of B, taking B's first child as its child.
    RawEntry s = RawEntry::At(p, link);
    s.SetChild(FirstChild(b));
    Touch(blockRef);
    InsertEntryBytes(b, 0, s);
    if (Used(l) + Used(b) < kAreaSize) {
      // Merge: all of B joins L; S leaves the parent.
      Touch(leftRef);
      InsertBytes(l, Used(l), Area(b), Used(b));
      FreeBlock(blockAddr);
      return link;
    }
    // Borrow: L's last entry replaces S; its child becomes B's first child.
    const int lastOff = LastOffset(l);
    RawEntry last = RawEntry::At(l, lastOff);
    Touch(leftRef);
    RemoveBytes(l, lastOff, last.size);
    SetFirstChild(b, last.Child());
    last.SetChild(blockAddr);
    Touch(parentRef);
    RemoveBytes(p, link, sSize);
    Cache().UnpinAll();
    InsertAt(level - 1, link, last);
    return -1;
  }

  // After a split moved the successor's replacement, the path to the
  // successor's leaf (its first entry) is found again: from the first entry with
  // its key, step forward until that leaf entry is reached. Both copies have the
  // same key, so the steps stay among equal keys.
  void FindLeafCopy(const RawEntry& successor, std::int32_t leafAddr) {
    const std::uint8_t* key = successor.bytes + kEntryKeyField;
    const int n = successor.size - kFixedSize;
    IndexEntry probe;
    if (!Descend(key, n, true))
      Fail(FilePath(), "internal error: a moved entry is no longer found");
    while (curLevel != levels - 1 || pathAddr[curLevel] != leafAddr || pathOff[curLevel] != 0) {
      if (StepForward(probe) != 1 || CompareKey(key, n, KeyBytes(probe)) != 0)
        Fail(FilePath(), "internal error: a moved entry is no longer found");
    }
  }

  int RemoveEntry(IndexEntry& e) {
    if (SeekEntry(e) != 1) return 0;
    const std::uint8_t* key = KeyBytes(e);
    const int n = KeyLength(e);
    int level = curLevel;
    int off = pathOff[level];

    const std::int32_t child = EntryChild(Block(level).data, off);
    if (child != kNoBlock) {
      // An inner entry is replaced by its successor, the first entry of the
      // leftmost leaf below its child; the successor then leaves that leaf.
      int leafLevel = level;
      std::int32_t leafAddr = child;
      const std::uint8_t* leaf;
      for (;;) {
        leaf = Node(++leafLevel, leafAddr).data;
        if (FirstChild(leaf) == kNoBlock) break;
        leafAddr = FirstChild(leaf);
      }
      RawEntry successor = RawEntry::At(leaf, 0);
      successor.SetChild(child);
      const Ref ref = Block(level);
      Touch(ref);
      RemoveBytes(ref.data, off, EntrySize(ref.data, off));
      if (!InsertAt(level, off, successor)) {
        // In place of the old entry: the path runs on down its child.
        for (std::int32_t addr = child; addr != kNoBlock;) {
          pathAddr[++level] = addr;
          pathOff[level] = -1;
          addr = FirstChild(Node(level, addr).data);
        }
      } else {
        FindLeafCopy(successor, leafAddr);
        level = curLevel;
      }
      off = 0;
    }

    for (;;) {
      const Ref ref = Block(level);
      Touch(ref);
      RemoveBytes(ref.data, off, EntrySize(ref.data, off));
      if (level == 0) {
        if (Used(root) == 0 && FirstChild(root) != kNoBlock) {
          // The empty root gives way to its only child.
          const std::int32_t only = FirstChild(root);
          std::memcpy(root, Load(only).data, sizeof root);
          --levels;
          FreeBlock(only);
          rootChanged = true;
        }
        break;
      }
      if (Used(ref.data) >= kHalfArea) break;
      const int parentOff = Rebalance(level);
      if (parentOff < 0) break;
      --level;
      off = parentOff;
    }
    Descend(key, n, false);
    return 1;
  }

  // ---- opening and closing ----

  void ResetPosition() {
    curLevel = 0;
    before = false;
    pathAddr[0] = 0;
    pathOff[0] = -1;
  }

  void Flush() {
    Cache().Flush(&file);
    if (rootChanged) WriteHeader();
  }

  void WriteHeader() {
    std::uint8_t header[kIndexFileHeaderSize];
    std::memcpy(header, root, kIndexBlockSize);
    PutLeI32(header + kFreeHeadField, freeHead);
    PutLeI32(header + kLevelsField, levels);
    WriteAt(file, 0, header, sizeof header);
    rootChanged = false;
  }
};

IndexFile::~IndexFile() { Close(); }

void IndexFile::Open(const std::string& path, bool duplicatesAllowed, bool readOnly) {
  Close();
  state_ = new State;
  State& s = *state_;
  s.duplicates = duplicatesAllowed;
  if (!s.file.Open(path, readOnly ? BinaryFile::Mode::kReadOnly : BinaryFile::Mode::kOpenExisting))
    Fail(path, "cannot open (%s)", std::strerror(errno));
  s.fileEnd = s.file.Length();
  if (s.fileEnd < 0) Fail(path, "cannot read the file's length");
  if (s.fileEnd < kFirstBlockOffset)
    Fail(path, "the file has %lld bytes, fewer than the %lld of its header",
         static_cast<long long>(s.fileEnd), static_cast<long long>(kFirstBlockOffset));
  std::uint8_t header[kIndexFileHeaderSize];
  ReadAt(s.file, 0, header, sizeof header);
  std::memcpy(s.root, header, kIndexBlockSize);
  s.freeHead = GetLeI32(header + kFreeHeadField);
  s.levels = GetLeI32(header + kLevelsField);
  if (s.levels < 1 || s.levels > kIndexMaxLevels)
    Fail(path, "level count %d out of range 1..%d", s.levels, kIndexMaxLevels);
  if (s.freeHead != kNoBlock && !s.ValidAddress(s.freeHead))
    Fail(path, "free-list head %d is not a block of the file", s.freeHead);
  if (FirstChild(s.root) == kFreeBlockMark) Fail(path, "the root block is marked free");
  s.CheckBlock(s.root, 0);
  if ((FirstChild(s.root) == kNoBlock) != (s.levels == 1))
    Fail(path, "the root block does not fit the level count %d", s.levels);
  s.ResetPosition();
}

void IndexFile::Create(const std::string& path, bool duplicatesAllowed) {
  Close();
  // The empty index is written whole under another name, which it then
  // takes: a program stopped while it creates one leaves no file too short
  // to open at the path (the next start would end on it), only the piece,
  // which the next creation writes over.
  const std::string piece = path + ".part";
  state_ = new State;
  State& s = *state_;
  s.duplicates = duplicatesAllowed;
  if (!s.file.Open(piece, BinaryFile::Mode::kCreate))
    Fail(path, "cannot create (%s)", std::strerror(errno));
  PutLeI32(s.root + kAddressField, 0);
  SetUsed(s.root, 0);
  SetFirstChild(s.root, kNoBlock);
  s.freeHead = kNoBlock;
  s.levels = 1;
  s.WriteHeader();
  s.fileEnd = kFirstBlockOffset;
  Close();
  if (!SyncPath(piece) || !RenameFile(piece, path))
    Fail(path, "cannot create (%s)", std::strerror(errno));
  Open(path, duplicatesAllowed);
}

void IndexFile::OpenOrCreate(const std::string& path, bool duplicatesAllowed) {
  if (FileExists(path)) {
    Open(path, duplicatesAllowed);
  } else {
    Create(path, duplicatesAllowed);
  }
}

void IndexFile::Close() {
  if (!state_) return;
  State& s = *state_;
  const std::string path = s.file.Path();
  if (!g_exiting) s.Flush();
  Cache().Drop(&s.file);
  const bool closed = s.file.Close();
  delete state_;
  state_ = nullptr;
  if (!closed && !g_exiting) Fail(path, "closing failed (%s)", std::strerror(errno));
}

bool IndexFile::IsOpen() const { return state_ != nullptr; }

const std::string& IndexFile::Path() const {
  static const std::string kNone;
  return state_ ? state_->file.Path() : kNone;
}

int IndexFile::SeekKey(IndexEntry& entry) { return state_ ? state_->SeekKey(entry) : 0; }
Nearest IndexFile::SeekNearest(IndexEntry& entry) {
  return state_ ? state_->SeekNearest(entry) : Nearest::kNone;
}
int IndexFile::SeekEntry(IndexEntry& entry) { return state_ ? state_->SeekEntry(entry) : 0; }
int IndexFile::InsertEntry(IndexEntry& entry) { return state_ ? state_->InsertEntry(entry) : 0; }
int IndexFile::RemoveEntry(IndexEntry& entry) { return state_ ? state_->RemoveEntry(entry) : 0; }
int IndexFile::StepForward(IndexEntry& entry) { return state_ ? state_->StepForward(entry) : -2; }
int IndexFile::StepBackward(IndexEntry& entry) { return state_ ? state_->StepBackward(entry) : -2; }

void IndexFile::WalkRuns(RunVisitor visit) {
  if (!state_) return;
  state_->ReadAhead();
  state_->WalkBlock(0, 0, visit);
  state_->ResetPosition();
}

std::string IndexFile::OpenCheckedRuns(const std::string& path, bool duplicatesAllowed,
                                       bool readOnly, RunVisitor visit) {
  Close();
  const std::string checked = path;
  g_checkedPath = &checked;
  std::string problem;
  try {
    Open(path, duplicatesAllowed, readOnly);
    state_->ReadAhead();
    const bool whole = state_->WalkBlock(0, 0, visit);
    state_->ResetPosition();
    if (whole) state_->CheckFreeList();
  } catch (const IndexDamage& damage) {
    problem = damage.what;
    Abandon();
  }
  g_checkedPath = nullptr;
  return problem;
}

void IndexFile::Abandon() {
  if (!state_) return;
  Cache().Drop(&state_->file);
  state_->file.Close();
  delete state_;
  state_ = nullptr;
}

void IndexFile::Flush() {
  if (state_) state_->Flush();
}

int IndexFile::Levels() const { return state_ ? state_->levels : 0; }
std::int32_t IndexFile::FreeListHead() const { return state_ ? state_->freeHead : kNoBlock; }

}  // namespace tallomere
