/*
 * Checks the index engine in three ways: random operations are compared with a std::multimap,
 * small trees are compared block by block with known layouts, and damaged files must end the
 * program with a message. ModelIndex runs an operation on both sides and compares result, copied
 * entry and position. ScanIndexFile reads a closed file with a parser of its own, so an error in
 * the engine's writing cannot be hidden by the same error in its reading. A file must be closed
 * before it is scanned, because the root reaches the disk only then.
 */
#include "dictionary/index_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "testing/temp_program_folder.h"

namespace tallomere {
namespace {

using namespace std::string_literals;

// ---- small file helpers ----

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps line-end translation from changing bytes and offsets.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Takes the bytes from the highest down, each as unsigned, since a plain char of 0xff could
// otherwise fill the upper bits. The signed result turns ff ff ff ff into -1, the mark for "none".
std::int32_t Le32(const std::string& bytes, std::size_t off) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[off + i]);
  return static_cast<std::int32_t>(v);
}

// The reverse of Le32, used to plant numbers in a file: Le(50) is 32 00 00 00 in hex.
std::string Le(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

// Death tests match stderr against a regular expression, and a path or message holds dots,
// brackets or backslashes that must be taken literally.
std::string RegexEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (std::strchr(".[]{}()\\*+?^$|", c)) out += '\\';
    out += c;
  }
  return out;
}

// ---- reading a whole index file independently of the engine ----

struct Block {
  // The block's own byte offset in the file, stored in it as well, so a block written to the wrong
  // place is noticed.
  std::int32_t address = 0;
  // Bytes taken by the entries, not their number and not counting the 12 bytes in front of them.
  int used = 0;
  // The subtree with the keys before the first entry, or -1 in a leaf.
  std::int32_t firstChild = 0;
  struct Entry {
    // The subtree with the keys that follow this entry and precede the next one; -1 in a leaf.
    std::int32_t child;
    std::uint32_t value;
    std::string key;
  };
  std::vector<Entry> entries;
};

// A block starts with address, used and first child, four bytes each. Entries follow without gaps:
// child, value, then the key with a closing zero.
Block ParseBlock(const std::string& bytes, std::size_t off) {
  Block b;
  b.address = Le32(bytes, off);
  b.used = Le32(bytes, off + 4);
  b.firstChild = Le32(bytes, off + 8);
  for (std::size_t e = 0; e < static_cast<std::size_t>(b.used);) {
    const std::size_t at = off + 12 + e;
    // The zero byte ends the key, which is why no key may contain one.
    const std::string key(bytes.c_str() + at + 8);
    b.entries.push_back({Le32(bytes, at), static_cast<std::uint32_t>(Le32(bytes, at + 4)), key});
    // Four bytes of child, four of value and the closing zero make 9, so "apple" takes 14 bytes.
    e += 9 + key.size();
  }
  return b;
}

std::vector<std::string> Keys(const Block& b) {
  std::vector<std::string> keys;
  for (const Block::Entry& e : b.entries) keys.push_back(e.key);
  return keys;
}

using Entries = std::vector<std::pair<std::string, std::uint32_t>>;

struct FileScan {
  // Filled during the tree walk itself, so it can be compared directly with the model's entries.
  Entries entries;  // in key order
  int levels = 0;
  int treeBlocks = 0;  // blocks reachable from the root, the root not counted
  int freeBlocks = 0;
  int fileBlocks = 0;
};

// Checks the structure of a closed index file: every block is in the tree
// exactly once or on the free list, leaves lie on the last level, keys ascend.
::testing::AssertionResult ScanIndexFile(const std::string& bytes, FileScan* scan) {
  *scan = FileScan{};
  // The header is the root's 1,024 bytes plus the free-list head at 1024 and the level count at
  // 1028. Whole blocks must follow: 3,080 bytes are a header and two blocks.
  if (bytes.size() < 1032 || (bytes.size() - 1032) % 1024 != 0)
    return ::testing::AssertionFailure() << "file size " << bytes.size();
  scan->fileBlocks = static_cast<int>((bytes.size() - 1032) / 1024);
  scan->levels = Le32(bytes, 1028);
  // Shared by the tree walk and the free-list walk, so a block that is in both, or twice in
  // either, is caught; it also ends a walk that runs in a circle.
  std::set<std::int32_t> seen;
  std::string error;
  // An address is good when it lies on the grid 1032, 2056, 3080 and so on, and its whole block is
  // inside the file.
  auto valid = [&](std::int32_t a) {
    return a >= 1032 && (a - 1032) % 1024 == 0 &&
           static_cast<std::size_t>(a) + 1024 <= bytes.size();
  };
  // The lambda is handed to itself as self, because it has no name by which it could call itself.
  auto visit = [&](auto& self, std::int32_t addr, int depth) -> void {
    // The first error is kept; walks still pending return without replacing it.
    if (!error.empty()) return;
    // The root sits at 0, off the block grid, and is exempt from the check.
    if (addr != 0 && (!valid(addr) || !seen.insert(addr).second)) {
      error = "bad or repeated block " + std::to_string(addr);
      return;
    }
    const Block b = ParseBlock(bytes, static_cast<std::size_t>(addr));
    // Entries have 1,024 - 12 = 1,012 bytes. An empty root is a valid empty index, but any other
    // block without entries should have been freed.
    if (b.used > 1012 || (addr != 0 && (b.used == 0 || b.address != addr))) {
      error = "bad block header at " + std::to_string(addr);
      return;
    }
    const bool leaf = b.firstChild == -1;
    // Depth counts from 0 at the root, so with two levels the leaves must be at depth 1.
    if (leaf != (depth == scan->levels - 1)) {
      error = "block " + std::to_string(addr) + " at the wrong depth";
      return;
    }
    if (addr != 0) ++scan->treeBlocks;
    // First child, then each entry followed by its child: this visits the keys in ascending order,
    // so comparing neighbours is enough to check the order across blocks.
    if (!leaf) self(self, b.firstChild, depth + 1);
    for (const Block::Entry& e : b.entries) {
      // Equal keys are allowed, as an index may hold duplicates. std::string compares bytes as
      // unsigned, so 0xff sorts after the letters.
      if (!scan->entries.empty() && scan->entries.back().first > e.key) {
        error = "keys out of order at '" + e.key + "'";
        return;
      }
      scan->entries.emplace_back(e.key, e.value);
      // A block is wholly a leaf or wholly an inner block; one entry that disagrees with the first
      // child is an error.
      if ((e.child == -1) != leaf) {
        error = "mixed block " + std::to_string(addr);
        return;
      }
      if (!leaf) self(self, e.child, depth + 1);
    }
  };
  visit(visit, 0, 0);
  // The free list is chained through the first four bytes of its blocks and ends at -1. A free
  // block has -2 where a tree block has its first child.
  for (std::int32_t a = Le32(bytes, 1024); a != -1 && error.empty(); a = Le32(bytes, a)) {
    if (!valid(a) || !seen.insert(a).second || Le32(bytes, a + 8) != -2) {
      error = "bad free block " + std::to_string(a);
    } else {
      ++scan->freeBlocks;
    }
  }
  // Both walks may be fine and still miss a block; the counts show one that was lost.
  if (error.empty() && scan->treeBlocks + scan->freeBlocks != scan->fileBlocks)
    error = std::to_string(scan->fileBlocks - scan->treeBlocks - scan->freeBlocks) +
            " blocks neither in the tree nor free";
  if (!error.empty()) return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

// ---- the model: a multimap with the same order, newest first among equal keys ----

using Model = std::multimap<std::string, std::uint32_t>;

// Runs every operation on the index and on the model and compares results,
// returned entries and (through later steps) positions. The model's position is
// either on an entry or in the gap in front of one (end included).
class ModelIndex {
 public:
  // map_ is declared before pos_, so its end is valid here. A new index starts in the gap at the
  // end, where a step either way finds nothing.
  ModelIndex(IndexFile& index, bool duplicates)
      : index_(index), duplicates_(duplicates), pos_(map_.end()) {}

  const Model& map() const { return map_; }

  ::testing::AssertionResult Insert(const std::string& rawKey, std::uint32_t value) {
    // The model cuts the key itself, while the engine gets the raw one and has to arrive at the
    // same 99 bytes.
    const std::string key = rawKey.substr(0, kIndexMaxKeyLength);
    IndexEntry e(rawKey, value);
    const int got = index_.InsertEntry(e);
    const auto lb = map_.lower_bound(key);
    int want = 1;
    // Without duplicates an existing key is refused whatever its value, and the position goes in
    // front of the entry already there.
    if (!duplicates_ && lb != map_.end() && lb->first == key) {
      want = 0;
      Gap(lb);
    } else {
      // Inserting with the lower bound as hint puts the new entry before its equals, which gives
      // newest first; a plain emplace would put it last. The position is the gap in front of it,
      // so a step forward yields the new entry.
      Gap(map_.emplace_hint(lb, key, value));
    }
    return Result("InsertEntry", key, got, want);
  }

  ::testing::AssertionResult Remove(const std::string& rawKey, std::uint32_t value,
                                    bool* removed = nullptr) {
    const std::string key = rawKey.substr(0, kIndexMaxKeyLength);
    IndexEntry e(rawKey, value);
    const int got = index_.RemoveEntry(e);
    // Also sets the model's position for the case where nothing is found.
    const auto it = FindEntry(key, value);
    const int want = it != map_.end() ? 1 : 0;
    if (want == 1) {
      // Copied before erase, which invalidates the iterator; the engine must hand back the removed
      // entry.
      const std::pair<std::string, std::uint32_t> found = *it;
      map_.erase(it);
      // The position after a removal is in front of the first entry that still has the key, or of
      // the next greater key. Taking 2 out of the equal run 3, 2, 1 therefore makes 3 the next
      // entry forward.
      Gap(map_.lower_bound(key));
      if (removed) *removed = true;
      return Result("RemoveEntry", key, got, want, &e, &found.first, found.second);
    }
    if (removed) *removed = false;
    return Result("RemoveEntry", key, got, want);
  }

  ::testing::AssertionResult SeekKey(const std::string& rawKey) {
    const std::string key = rawKey.substr(0, kIndexMaxKeyLength);
    IndexEntry e(rawKey, 0);
    const int got = index_.SeekKey(e);
    const auto lb = map_.lower_bound(key);
    // Among equal keys the lower bound is the newest entry, and the engine must stop on that one.
    if (lb != map_.end() && lb->first == key) {
      On(lb);
      return Result("SeekKey", key, got, 1, &e, &lb->first, lb->second);
    }
    // A missing key leaves the position where it would be inserted; the entry is not compared in
    // this case.
    Gap(lb);
    return Result("SeekKey", key, got, 0);
  }

  ::testing::AssertionResult SeekNearest(const std::string& rawKey) {
    const std::string key = rawKey.substr(0, kIndexMaxKeyLength);
    IndexEntry e(rawKey, 0);
    // The enum is compared by its numbers: 1 for the key itself, 0 for the next greater key and -2
    // for none.
    const int got = static_cast<int>(index_.SeekNearest(e));
    const auto lb = map_.lower_bound(key);
    // Past the last key the position stays usable: one step back must give the last entry.
    if (lb == map_.end()) {
      Gap(lb);
      return Result("SeekNearest", key, got, -2);
    }
    On(lb);
    return Result("SeekNearest", key, got, lb->first == key ? 1 : 0, &e, &lb->first, lb->second);
  }

  ::testing::AssertionResult SeekEntry(const std::string& rawKey, std::uint32_t value) {
    const std::string key = rawKey.substr(0, kIndexMaxKeyLength);
    IndexEntry e(rawKey, value);
    const int got = index_.SeekEntry(e);
    const auto it = FindEntry(key, value);
    // FindEntry has placed the position even on failure, and the next step tests it.
    if (it == map_.end()) return Result("SeekEntry", key, got, 0);
    return Result("SeekEntry", key, got, 1, &e, &it->first, it->second);
  }

  ::testing::AssertionResult Step(bool forward) {
    IndexEntry e;
    const int got = forward ? index_.StepForward(e) : index_.StepBackward(e);
    const char* name = forward ? "StepForward" : "StepBackward";
    if (forward) {
      // From a gap the entry behind it comes next; from an entry, its successor does. Without this
      // difference a step after an insertion would skip the new entry.
      const auto next = gap_ ? pos_ : std::next(pos_);
      // Running out leaves the position at the end, so a repeated step gives -2 again instead of
      // wrapping round.
      if (next == map_.end()) {
        Gap(next);
        return Result(name, "", got, -2);
      }
      On(next);
    } else {
      // On the first entry and in the gap before it there is nothing further back, so both cases
      // are one.
      if (pos_ == map_.begin()) {
        Gap(pos_);
        return Result(name, "", got, -2);
      }
      // No case distinction is needed backward: the entry before pos_ is the same from pos_ and
      // from the gap in front of it.
      On(std::prev(pos_));
    }
    return Result(name, "", got, 1, &e, &pos_->first, pos_->second);
  }

  // The whole index forward from the start and backward from the end.
  ::testing::AssertionResult WalkAll() {
    // The empty key is less than or equal to any key, so this lands on the first entry. That
    // counts as the first of n, leaving n - 1 steps to the last.
    if (auto r = SeekNearest(""); !r) return r;
    const std::size_t n = map_.size();
    for (std::size_t i = 1; i < n; ++i) {
      if (auto r = Step(true); !r) return r << " (forward walk, step " << i << ")";
    }
    // The second step past the end must give the same answer as the first, as must the pair before
    // the start.
    if (auto r = Step(true); !r) return r << " (past the end)";
    if (auto r = Step(true); !r) return r << " (again past the end)";
    // Starts from the end gap, so here it takes n steps, one more than forward.
    for (std::size_t i = 0; i < n; ++i) {
      if (auto r = Step(false); !r) return r << " (backward walk, step " << i << ")";
    }
    if (auto r = Step(false); !r) return r << " (before the start)";
    if (auto r = Step(false); !r) return r << " (again before the start)";
    // Shows that the position before the start can still be left; in an empty index this gives -2
    // on both sides.
    return Step(true);
  }

 private:
  // The iterator must not be the end, since a later forward step takes its successor.
  void On(Model::iterator it) {
    pos_ = it;
    gap_ = false;
  }
  void Gap(Model::iterator it) {
    pos_ = it;
    gap_ = true;
  }

  // The entry SeekEntry finds, with the model's position where the engine leaves it.
  Model::iterator FindEntry(const std::string& key, std::uint32_t value) {
    const auto [lo, hi] = map_.equal_range(key);
    // The key is absent: the position is the gap where it would stand.
    if (lo == hi) {
      Gap(lo);
      return map_.end();
    }
    // Without duplicates there is one candidate; the engine stops on it even if the value differs.
    if (!duplicates_) {
      On(lo);
      return lo->second == value ? lo : map_.end();
    }
    // Runs from newest to oldest, so of two identical entries the newer is found.
    for (auto it = lo; it != hi; ++it) {
      if (it->second == value) {
        On(it);
        return it;
      }
    }
    // Stepped past the last entry with the key.
    if (hi == map_.end()) {
      // The search ran through the equal run and off the last entry. Otherwise it has come to rest
      // on the first entry of the next key.
      Gap(hi);
    } else {
      On(hi);
    }
    return map_.end();
  }

  // Compares a result and, when wantKey is given, the entry copied into e.
  static ::testing::AssertionResult Result(const char* op, const std::string& key, int got,
                                           int want, const IndexEntry* e = nullptr,
                                           const std::string* wantKey = nullptr,
                                           std::uint32_t wantValue = 0) {
    if (got != want)
      return ::testing::AssertionFailure()
             << op << "('" << Printable(key) << "') gave " << got << ", model " << want;
    // The copied entry is compared only where the caller names one, because a failed operation
    // promises nothing about it.
    if (wantKey && (e->Key() != *wantKey || e->value != wantValue))
      return ::testing::AssertionFailure()
             << op << "('" << Printable(key) << "') copied '" << Printable(e->Key()) << "'/"
             << e->value << ", model '" << Printable(*wantKey) << "'/" << wantValue;
    return ::testing::AssertionSuccess();
  }

  static std::string Printable(std::string_view s) {
    std::string out;
    for (const char c : s.substr(0, 24)) {
      // Through unsigned, so that high bytes print as two hex digits and not as a sign-extended
      // number.
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x20 && u < 0x7f) {
        out += c;
      } else {
        // Backslash, x, two digits and the closing zero make five.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", u);
        out += hex;
      }
    }
    // Long keys are shown by their first 24 bytes and their full length, which keeps failure texts
    // readable.
    if (s.size() > 24) out += "...(" + std::to_string(s.size()) + ")";
    return out;
  }

  // A reference, so the index must outlive the model; it may be closed and reopened in between.
  IndexFile& index_;
  bool duplicates_;
  Model map_;
  Model::iterator pos_;
  bool gap_ = true;
};

Entries ModelEntries(const Model& map) { return Entries(map.begin(), map.end()); }

// ---- model test over a table of configurations ----

enum class KeyShape {
  kShort,   // 1-6 bytes from a small alphabet with high bytes: many equal keys
  kLong,    // 20-120 bytes of any value but 0: cut to 99
  kFull99,  // 99 bytes sharing an 80-byte prefix: the largest entries
  kFewKeys  // a dozen keys of assorted lengths: long runs of equal keys across blocks
};

struct ModelCase {
  const char* name;
  bool duplicates;
  KeyShape shape;
  // Refused insertions count too, so an index without duplicates ends with fewer entries than
  // this.
  int inserts;  // insert attempts
  std::uint32_t seed;
};

std::string RandomKey(std::mt19937& rng, KeyShape shape) {
  // Eight characters, matched by below(8), so the closing zero of the literal is not picked. The
  // high ones catch a comparison that treats bytes as signed.
  static const char kAlphabet[] = "abcd\x7f\x80\xe9\xff";
  // The remainder of the raw number is used because mt19937's output is fixed by the C++ standard,
  // while what a distribution makes of it is left to the library.
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string key;
  switch (shape) {
    case KeyShape::kShort:
      for (int i = 0, n = 1 + below(6); i < n; ++i) key += kAlphabet[below(8)];
      break;
    case KeyShape::kLong:
      // 1 to 255: a zero byte would end the key early.
      for (int i = 0, n = 20 + below(101); i < n; ++i) key += static_cast<char>(1 + below(255));
      break;
    case KeyShape::kFull99:
      // 80 + 19 = 99 bytes make an entry of 108, of which nine fit in a block. Keys differ only
      // behind the long shared prefix.
      key.assign(80, 'm');
      for (int i = 0; i < 19; ++i) key += kAlphabet[below(8)];
      break;
    case KeyShape::kFewKeys: {
      const int k = below(12);
      // For k = 2 this is nineteen 'c' and then '2'. For k = 11 it comes to 101 bytes, which the
      // index cuts to 99.
      key = std::string(static_cast<std::size_t>(1 + k * 9), static_cast<char>('a' + k % 3));
      key += static_cast<char>('0' + k);
      break;
    }
  }
  return key;
}

class IndexModelTest : public ::testing::TestWithParam<ModelCase> {
 protected:
  // Must be declared before path_, whose initializer asks it for the folder.
  tallomere::testing::TempProgramFolder folder_;
  std::string path_ = folder_.Path() + "model.dix";
};

TEST_P(IndexModelTest, MatchesMultimap) {
  const ModelCase& c = GetParam();
  std::mt19937 rng(c.seed);
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

  IndexFile index;
  index.Create(path_, c.duplicates);
  ModelIndex model(index, c.duplicates);
  // A vector because a random entry is picked by position, which a multimap cannot do quickly. It
  // must be kept in step with the model by hand.
  Entries live;  // what the model holds, for picking existing entries

  auto pickLive = [&]() -> std::size_t {
    return static_cast<std::size_t>(below(static_cast<int>(live.size())));
  };
  // Compares with the cut key, since that is how entries are stored in live.
  auto forget = [&](const std::string& key, std::uint32_t value) {
    const std::string cut = key.substr(0, kIndexMaxKeyLength);
    for (std::size_t i = 0; i < live.size(); ++i) {
      if (live[i].first == cut && live[i].second == value) {
        // Order does not matter here, so the last entry fills the hole instead of shifting the
        // rest.
        live[i] = live.back();
        live.pop_back();
        return;
      }
    }
  };

  // Only insertions advance the count. At about 62 insertions to 15 removals in a hundred
  // operations, the tree grows while it is also being rebalanced.
  for (int attempts = 0; attempts < c.inserts;) {
    const int op = below(100);
    // With nothing live an insertion is forced, because pickLive would take a remainder by zero.
    if (op < 62 || live.empty()) {
      ++attempts;
      std::string key = RandomKey(rng, c.shape);
      std::uint32_t value = static_cast<std::uint32_t>(rng());
      // A quarter of the insertions reuse a stored key, and a fifth of those its value too, so
      // about one in twenty repeats an entry exactly.
      if (!live.empty() && below(100) < 25) {
        const auto& existing = live[pickLive()];
        key = existing.first;
        if (below(100) < 20) value = existing.second;  // an identical entry
      }
      const std::size_t before = model.map().size();
      ASSERT_TRUE(model.Insert(key, value)) << "insert " << attempts;
      // The size tells whether the entry was taken; Insert itself only says that both sides
      // agreed.
      if (model.map().size() > before) live.emplace_back(key.substr(0, kIndexMaxKeyLength), value);
    } else if (op < 77) {
      const std::size_t i = pickLive();
      // A copy, because the slot is overwritten below.
      const auto victim = live[i];
      ASSERT_TRUE(model.Remove(victim.first, victim.second));
      live[i] = live.back();
      live.pop_back();
    } else if (op < 80) {
      // An absent entry: an unknown key, or a known key with another value.
      std::string key = RandomKey(rng, c.shape);
      std::uint32_t value = static_cast<std::uint32_t>(rng());
      if (below(2) == 0) {
        key = live[pickLive()].first;
        // The raised value may by chance belong to a stored entry, which is then really removed.
        ++value;
      }
      bool removed = false;
      ASSERT_TRUE(model.Remove(key, value, &removed));
      // Without this, live would still list an entry that is gone, and a later removal would
      // expect it.
      if (removed) forget(key, value);
    } else if (op < 86) {
      ASSERT_TRUE(model.SeekKey(below(2) ? live[pickLive()].first : RandomKey(rng, c.shape)));
    } else if (op < 91) {
      ASSERT_TRUE(model.SeekNearest(RandomKey(rng, c.shape)));
    } else if (op < 95) {
      const auto& e = live[pickLive()];
      // Flipping the lowest bit gives a value next to the stored one, usually absent under that
      // key.
      ASSERT_TRUE(model.SeekEntry(e.first, below(2) ? e.second : e.second ^ 1));
    } else {
      const bool forward = below(2) == 0;
      // Several steps in one direction can cross from one block into the next.
      for (int s = 0, n = 1 + below(6); s < n; ++s) ASSERT_TRUE(model.Step(forward));
    }
    // Every operation leaves a position that the next step must honour.
    if (below(100) < 30) {
      ASSERT_TRUE(model.Step(below(2) == 0));
    }
  }
  ASSERT_TRUE(model.WalkAll());

  // Walk visits the entries in key order, with the blocks read as it goes
  // (more of them than the cache holds in the largest case), and stops when asked.
  Entries walked;
  index.Walk([&](std::string_view key, std::uint32_t value) {
    // The key is copied, as the view is used only during the call.
    walked.emplace_back(std::string(key), value);
    return true;
  });
  EXPECT_EQ(walked, ModelEntries(model.map()));
  std::size_t visits = 0;
  // Returns true for the first and second entry and false for the third, so the walk must stop at
  // three, or earlier if there are fewer.
  index.Walk([&](std::string_view, std::uint32_t) { return ++visits < 3; });
  EXPECT_EQ(visits, std::min<std::size_t>(3, walked.size()));
  // Walk reads many blocks through the cache; the ordinary seeks and steps must still work after
  // it.
  ASSERT_TRUE(model.WalkAll());

  // What reached the disk is a sound tree holding the model's entries, and the
  // reopened file walks the same.
  index.Close();
  FileScan scan;
  ASSERT_TRUE(ScanIndexFile(ReadBytes(path_), &scan));
  EXPECT_EQ(scan.entries, ModelEntries(model.map()));
  index.Open(path_, c.duplicates);
  // The level count was read back from the file and must agree with the depth that the scan
  // confirmed.
  EXPECT_EQ(index.Levels(), scan.levels);
  ASSERT_TRUE(model.WalkAll());

  // Removing everything leaves the root alone and every other block free.
  std::shuffle(live.begin(), live.end(), rng);
  // Both rebuilds below use this same order; otherwise they could not be expected to need the same
  // number of blocks.
  const Entries order = live;
  for (const auto& [key, value] : order) ASSERT_TRUE(model.Remove(key, value));
  EXPECT_EQ(index.Levels(), 1);
  ASSERT_TRUE(model.WalkAll());
  index.Close();
  ASSERT_TRUE(ScanIndexFile(ReadBytes(path_), &scan));
  EXPECT_EQ(scan.treeBlocks, 0);
  // Freed blocks stay in the file on the free list; the file does not shrink.
  EXPECT_EQ(scan.freeBlocks, scan.fileBlocks);
  const auto emptied = std::filesystem::file_size(path_);

  // Inserting again takes the free blocks before the file grows; a second round
  // of the same needs exactly the same blocks again.
  auto rebuild = [&](FileScan* out) {
    index.Open(path_, c.duplicates);
    for (const auto& [key, value] : order) ASSERT_TRUE(model.Insert(key, value));
    ASSERT_TRUE(model.WalkAll());
    index.Close();
    ASSERT_TRUE(ScanIndexFile(ReadBytes(path_), out));
    EXPECT_EQ(out->entries, ModelEntries(model.map()));
  };
  FileScan first;
  ASSERT_NO_FATAL_FAILURE(rebuild(&first));
  const auto rebuilt = std::filesystem::file_size(path_);
  // Growth is right only once the free list is used up. If the old size was enough, free blocks
  // may remain.
  if (rebuilt > emptied) {
    EXPECT_EQ(first.freeBlocks, 0) << "the file grew with blocks still free";
  }
  index.Open(path_, c.duplicates);
  for (const auto& [key, value] : order) ASSERT_TRUE(model.Remove(key, value));
  index.Close();
  FileScan second;
  ASSERT_NO_FATAL_FAILURE(rebuild(&second));
  // A larger file in the second round would mean that blocks got lost during the emptying.
  EXPECT_EQ(std::filesystem::file_size(path_), rebuilt);
  EXPECT_EQ(second.freeBlocks, first.freeBlocks);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, IndexModelTest,
    ::testing::Values(ModelCase{"short_unique_small", false, KeyShape::kShort, 400, 1},
                      ModelCase{"short_duplicates_small", true, KeyShape::kShort, 400, 2},
                      ModelCase{"long_duplicates_small", true, KeyShape::kLong, 400, 3},
                      ModelCase{"full99_unique", false, KeyShape::kFull99, 3000, 4},
                      ModelCase{"full99_duplicates", true, KeyShape::kFull99, 3000, 5},
                      ModelCase{"few_keys_many_duplicates", true, KeyShape::kFewKeys, 3000, 6},
                      ModelCase{"long_unique_medium", false, KeyShape::kLong, 8000, 7},
                      ModelCase{"short_duplicates_medium", true, KeyShape::kShort, 8000, 8},
                      ModelCase{"short_duplicates_60000", true, KeyShape::kShort, 60000, 9},
                      ModelCase{"long_unique_60000", false, KeyShape::kLong, 60000, 10}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- known layouts ----

class IndexEngineTest : public ::testing::Test {
 protected:
  tallomere::testing::TempProgramFolder folder_;
  std::string path_ = folder_.Path() + "test.dix";
};

TEST_F(IndexEngineTest, SmallIndexHasExactBytesAndItsRootReachesDiskAtClose) {
  // The s suffix makes strings that keep their zero bytes; a plain literal would end at the first
  // one.
  const std::string emptyHeader =
      "\x00\x00\x00\x00"s  // address
      "\x00\x00\x00\x00"s  // used
      "\xff\xff\xff\xff"s  // first child: none
      + std::string(1012, '\0') +
      "\xff\xff\xff\xff"s   // free-list head: none
      "\x01\x00\x00\x00"s;  // one level
  IndexFile index;
  index.Create(path_, true);
  // Create writes a complete empty index at once: 12 + 1,012 + 8 = 1,032 bytes.
  EXPECT_EQ(ReadBytes(path_), emptyHeader);

  for (const auto& [key, value] :
       Entries{{"banana", 2}, {"apple", 1}, {"cherry", 0x80000003u}, {"apple", 7}}) {
    IndexEntry e(key, value);
    ASSERT_EQ(index.InsertEntry(e), 1);
  }
  EXPECT_EQ(ReadBytes(path_), emptyHeader) << "the root is written only at close";
  index.Close();

  const std::string entries =
      "\xff\xff\xff\xff\x07\x00\x00\x00"s
      "apple\0"s
      "\xff\xff\xff\xff\x01\x00\x00\x00"s
      "apple\0"s
      "\xff\xff\xff\xff\x02\x00\x00\x00"s
      "banana\0"s
      "\xff\xff\xff\xff\x03\x00\x00\x80"s
      "cherry\0"s;
  // 14 + 14 for the two "apple" entries and 15 + 15 for the longer keys make 58, the 3a in the
  // used field below.
  ASSERT_EQ(entries.size(), 58u);
  const std::string expected =
      "\x00\x00\x00\x00"s
      "\x3a\x00\x00\x00"s
      "\xff\xff\xff\xff"s +
      entries + std::string(1012 - 58, '\0') +
      "\xff\xff\xff\xff"s
      "\x01\x00\x00\x00"s;
  EXPECT_EQ(ReadBytes(path_), expected);
}

TEST_F(IndexEngineTest, KeysAreCutTo99Bytes) {
  const std::string key99(99, 'k');
  // The key has 120 bytes; the entry already cuts it on construction, before an index sees it.
  IndexEntry cut(key99 + std::string(21, 'x'), 1);
  EXPECT_EQ(cut.Key(), key99);

  IndexFile index;
  index.Create(path_, false);
  ASSERT_EQ(index.InsertEntry(cut), 1);
  // Differs from the stored key only behind byte 99, so it counts as a duplicate.
  IndexEntry again(key99 + "yy", 2);
  EXPECT_EQ(index.InsertEntry(again), 0) << "the same key after cutting";
  // Starts with value 0, so the 1 found below was filled in by the seek.
  IndexEntry probe(key99, 0);
  ASSERT_EQ(index.SeekKey(probe), 1);
  EXPECT_EQ(probe.Key(), key99);
  EXPECT_EQ(probe.value, 1u);
  index.Close();
  const Block root = ParseBlock(ReadBytes(path_), 0);
  // 9 + 99 = 108, the largest size an entry can have.
  EXPECT_EQ(root.used, 108);
  ASSERT_EQ(root.entries.size(), 1u);
  EXPECT_EQ(root.entries[0].key, key99);
}

// Ten 100-byte entries fill a block to 1,000 bytes; keys are two digits (and an
// optional letter) padded to 91 bytes.
std::string SplitKey(const std::string& head, std::size_t length = 91) {
  // head must not be longer than length, or the subtraction wraps round. The padding is 'a', so
  // "04b" sorts after "04" and before "05".
  return head + std::string(length - head.size(), 'a');
}

// left and right list the leaves after the split; the key in up is in neither, since it moves into
// the root.
struct SplitCase {
  const char* name;
  const char* extra;   // the eleventh key
  const char* up;      // the key the new root holds
  const char* before;  // the key in front of the eleventh
  std::vector<std::string> left, right;
};

class RootSplitTest : public IndexEngineTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(RootSplitTest, GivesTwoLevelsWithTheExpectedBlocks) {
  const SplitCase& c = GetParam();
  IndexFile index;
  index.Create(path_, false);
  // Fills the root to 1,000 of its 1,012 bytes, so that the next entry of 100 bytes cannot fit.
  for (int i = 0; i < 10; ++i) {
    IndexEntry e(SplitKey((i < 10 ? "0" : "") + std::to_string(i)), static_cast<std::uint32_t>(i));
    ASSERT_EQ(index.InsertEntry(e), 1);
  }
  EXPECT_EQ(index.Levels(), 1);
  // The value 99 differs from those of the first ten entries; the key alone decides where the
  // split puts it.
  IndexEntry extra(SplitKey(c.extra), 99);
  ASSERT_EQ(index.InsertEntry(extra), 1);
  EXPECT_EQ(index.Levels(), 2);
  // The position is just before the new entry.
  IndexEntry e;
  // Stepping back first and then forward shows that the position followed the entry into whichever
  // block it went to.
  ASSERT_EQ(index.StepBackward(e), 1);
  EXPECT_EQ(e.Key(), SplitKey(c.before));
  ASSERT_EQ(index.StepForward(e), 1);
  EXPECT_EQ(e.Key(), SplitKey(c.extra));
  index.Close();

  const std::string bytes = ReadBytes(path_);
  // The root keeps its place at offset 0, so a split of the root takes two blocks, not one.
  ASSERT_EQ(bytes.size(), 1032u + 2 * 1024);
  EXPECT_EQ(Le32(bytes, 1024), -1);
  EXPECT_EQ(Le32(bytes, 1028), 2);
  // The right half went to the first block taken, the root's copy to the second.
  const Block root = ParseBlock(bytes, 0);
  // One entry is left in the root; its first child leads to the smaller keys and the entry's own
  // child to the larger.
  EXPECT_EQ(root.used, 100);
  EXPECT_EQ(root.firstChild, 2056);
  ASSERT_EQ(root.entries.size(), 1u);
  EXPECT_EQ(root.entries[0].key, SplitKey(c.up));
  EXPECT_EQ(root.entries[0].child, 1032);
  auto padded = [](const std::vector<std::string>& heads) {
    std::vector<std::string> keys;
    for (const std::string& h : heads) keys.push_back(SplitKey(h));
    return keys;
  };
  const Block right = ParseBlock(bytes, 1032);
  EXPECT_EQ(right.address, 1032);
  EXPECT_EQ(right.firstChild, -1);
  EXPECT_EQ(right.used, static_cast<int>(100 * c.right.size()));
  EXPECT_EQ(Keys(right), padded(c.right));
  const Block left = ParseBlock(bytes, 2056);
  EXPECT_EQ(left.address, 2056);
  EXPECT_EQ(left.firstChild, -1);
  EXPECT_EQ(left.used, static_cast<int>(100 * c.left.size()));
  EXPECT_EQ(Keys(left), padded(c.left));
  // Entries moved out of the old root must still be marked as leaf entries.
  for (const Block* b : {&left, &right}) {
    for (const Block::Entry& entry : b->entries) EXPECT_EQ(entry.child, -1);
  }
}

// The middle is found among the ten old entries: 05 begins at byte 500. With 00b on the left this
// leaves six entries against four. The new entry goes up itself only when it falls exactly between
// 04 and 05.
INSTANTIATE_TEST_SUITE_P(InsertionPoints, RootSplitTest,
                         ::testing::Values(
                             // After the middle: the middle entry goes up, the new one right.
                             SplitCase{"new_goes_right",
                                       "09b",
                                       "05",
                                       "09",
                                       {"00", "01", "02", "03", "04"},
                                       {"06", "07", "08", "09", "09b"}},
                             // Before the middle: the middle entry goes up, the new one left.
                             SplitCase{"new_goes_left",
                                       "00b",
                                       "05",
                                       "00",
                                       {"00", "00b", "01", "02", "03", "04"},
                                       {"06", "07", "08", "09"}},
                             // At the middle: the new entry itself goes up.
                             SplitCase{"new_goes_up",
                                       "04b",
                                       "04b",
                                       "04",
                                       {"00", "01", "02", "03", "04"},
                                       {"05", "06", "07", "08", "09"}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(IndexEngineTest, RootShrinkFreesBlocksThatTheNextSplitReuses) {
  IndexFile index;
  index.Create(path_, false);
  // Eleven keys force one split: 05 in the root, 00 to 04 in block 2056 and 06 to 10 in block
  // 1032.
  for (int i = 0; i <= 10; ++i) {
    IndexEntry e(SplitKey((i < 10 ? "0" : "") + std::to_string(i)), static_cast<std::uint32_t>(i));
    ASSERT_EQ(index.InsertEntry(e), 1);
  }
  ASSERT_EQ(index.Levels(), 2);

  // Removing the root's only entry: its successor replaces it, the right leaf
  // falls below half, merges with the left one, and the empty root takes over.
  IndexEntry middle(SplitKey("05"), 5);
  ASSERT_EQ(index.RemoveEntry(middle), 1);
  EXPECT_EQ(index.Levels(), 1);
  // Block 1032 is freed by the merge, then 2056 when its content moves into the root. The list
  // works as a stack, so the block freed last is its head.
  EXPECT_EQ(index.FreeListHead(), 2056);
  IndexEntry e;
  ASSERT_EQ(index.StepForward(e), 1);
  EXPECT_EQ(e.Key(), SplitKey("06")) << "positioned where the removed key was";
  index.Close();

  std::string bytes = ReadBytes(path_);
  // Two blocks are unused now but still part of the file.
  ASSERT_EQ(bytes.size(), 3080u);
  EXPECT_EQ(Le32(bytes, 1028), 1);
  EXPECT_EQ(Le32(bytes, 1024), 2056);
  EXPECT_EQ(Le32(bytes, 2056), 1032);  // the free list: 2056, then 1032
  EXPECT_EQ(Le32(bytes, 2056 + 8), -2);
  EXPECT_EQ(Le32(bytes, 1032), -1);
  EXPECT_EQ(Le32(bytes, 1032 + 8), -2);
  const Block root = ParseBlock(bytes, 0);
  // The ten remaining entries take 1,000 bytes and fit in the root, which is a leaf again.
  EXPECT_EQ(root.firstChild, -1);
  EXPECT_EQ(Keys(root),
            (std::vector<std::string>{
                SplitKey("00"), SplitKey("01"), SplitKey("02"), SplitKey("03"), SplitKey("04"),
                SplitKey("06"), SplitKey("07"), SplitKey("08"), SplitKey("09"), SplitKey("10")}));

  // The next split takes the freed blocks, head first, and the file keeps its size.
  index.Open(path_, false);
  IndexEntry more(SplitKey("11"), 11);
  ASSERT_EQ(index.InsertEntry(more), 1);
  EXPECT_EQ(index.Levels(), 2);
  EXPECT_EQ(index.FreeListHead(), -1);
  index.Close();
  bytes = ReadBytes(path_);
  EXPECT_EQ(bytes.size(), 3080u);
  // The two blocks have changed roles: the right half took the list's head, 2056, and the root's
  // copy took 1032.
  EXPECT_EQ(ParseBlock(bytes, 0).firstChild, 1032);
  EXPECT_EQ(ParseBlock(bytes, 0).entries.at(0).child, 2056);
  EXPECT_EQ(Keys(ParseBlock(bytes, 2056)),
            (std::vector<std::string>{SplitKey("07"), SplitKey("08"), SplitKey("09"),
                                      SplitKey("10"), SplitKey("11")}));
}

// One change per session on a tree of three levels: whatever changed (the root,
// the free list or the level count) is on disk after every close.
TEST_F(IndexEngineTest, EveryCloseLeavesASoundFile) {
  IndexFile index;
  index.Create(path_, true);
  ModelIndex model(index, true);
  std::mt19937 rng(77);
  Entries live;
  // Values are the insertion numbers, so two equal keys would still be distinct entries.
  for (int i = 0; i < 400; ++i) {
    const std::string key = RandomKey(rng, KeyShape::kFull99);
    ASSERT_TRUE(model.Insert(key, static_cast<std::uint32_t>(i)));
    live.emplace_back(key, i);
  }
  // Certain by size: with nine entries to a block, two levels hold at most 9 + 10 * 9 = 99 of
  // these 400.
  ASSERT_GE(index.Levels(), 3);
  index.Close();
  for (int session = 0; session < 300; ++session) {
    index.Open(path_, true);
    // Removals are about twice as frequent, so the tree shrinks slowly. At most 300 of the 400
    // entries can go, so live does not run empty.
    if (rng() % 3 == 0) {
      const std::string key = RandomKey(rng, KeyShape::kFull99);
      ASSERT_TRUE(model.Insert(key, static_cast<std::uint32_t>(session)));
      live.emplace_back(key, session);
    } else {
      const std::size_t i = rng() % live.size();
      ASSERT_TRUE(model.Remove(live[i].first, live[i].second));
      live[i] = live.back();
      live.pop_back();
    }
    index.Close();
    FileScan scan;
    // Scanning after each single change ties a bad file to the operation that caused it.
    ASSERT_TRUE(ScanIndexFile(ReadBytes(path_), &scan)) << "after session " << session;
    ASSERT_EQ(scan.entries, ModelEntries(model.map())) << "after session " << session;
  }
}

// Removals from a root holding 05 over a left leaf (2056: 00-04) and a right
// leaf (1032: 06-10), after an optional extra key. Entries are 100 bytes; an
// extra key of 92 bytes makes a 101-byte entry.
struct RemovalCase {
  const char* name;
  const char* extra;  // nullptr: none
  // The full key length for extra: 91 gives an ordinary entry, 92 one that is a byte larger.
  std::size_t extraLength;
  const char* removed;
  const char* next;  // what StepForward yields afterwards; nullptr: the end
  int levels;
  std::vector<std::string> root, left, right;
  // The head of the free list after the removal, -1 where no block was freed.
  std::int32_t freeHead;
};

class RemovalLayoutTest : public IndexEngineTest,
                          public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalLayoutTest, RebalancesAsExpected) {
  const RemovalCase& c = GetParam();
  // The extra key alone has its own length, so it must be built the same way for inserting,
  // removing and comparing.
  auto key = [&](const std::string& head) {
    return c.extra && head == c.extra ? SplitKey(head, c.extraLength) : SplitKey(head);
  };
  IndexFile index;
  index.Create(path_, false);
  for (int i = 0; i <= 10; ++i) {
    IndexEntry e(key((i < 10 ? "0" : "") + std::to_string(i)), static_cast<std::uint32_t>(i));
    ASSERT_EQ(index.InsertEntry(e), 1);
  }
  if (c.extra) {
    IndexEntry e(key(c.extra), 99);
    ASSERT_EQ(index.InsertEntry(e), 1);
  }
  // The extra key finds room in a leaf of five entries, so it causes no second split.
  ASSERT_EQ(index.Levels(), 2);
  // RemoveEntry needs the stored value as well; it equals the number in the key, so "00" gives 0.
  IndexEntry removed(key(c.removed), static_cast<std::uint32_t>(std::stoi(c.removed)));
  ASSERT_EQ(index.RemoveEntry(removed), 1);
  EXPECT_EQ(index.Levels(), c.levels);
  EXPECT_EQ(index.FreeListHead(), c.freeHead);
  IndexEntry e;
  if (c.next) {
    ASSERT_EQ(index.StepForward(e), 1);
    EXPECT_EQ(e.Key(), key(c.next));
  } else {
    EXPECT_EQ(index.StepForward(e), -2);
  }
  index.Close();

  auto keys = [&](const std::vector<std::string>& heads) {
    std::vector<std::string> out;
    for (const std::string& h : heads) out.push_back(key(h));
    return out;
  };
  const std::string bytes = ReadBytes(path_);
  // Blocks are neither added nor cut off in any of the cases.
  EXPECT_EQ(bytes.size(), 3080u);
  const Block root = ParseBlock(bytes, 0);
  EXPECT_EQ(Keys(root), keys(c.root));
  // With one level everything is in the root, and the two old leaves are free blocks with nothing
  // to compare.
  if (c.levels == 1) {
    EXPECT_EQ(root.firstChild, -1);
    return;
  }
  EXPECT_EQ(root.firstChild, 2056);
  EXPECT_EQ(root.entries.at(0).child, 1032);
  EXPECT_EQ(Keys(ParseBlock(bytes, 2056)), keys(c.left));
  EXPECT_EQ(Keys(ParseBlock(bytes, 1032)), keys(c.right));
}

// A removal leaves a leaf of 400 bytes, or 501 with the longer extra key. Merging also takes in
// the root's entry: 400 + 100 + 500 = 1,000 fits in 1,012, while 400 + 100 + 600 does not, so one
// entry is passed through the root and both leaves end at 500. With 501 + 100 + 500 = 1,101 a
// merge does not fit either, and moving an entry would only swap which leaf is short.
INSTANTIATE_TEST_SUITE_P(
    Siblings, RemovalLayoutTest,
    ::testing::Values(
        // The left leaf falls below half: its right sibling is merged in, the
        // root empties and the merged leaf becomes the root.
        RemovalCase{"right_merge",
                    nullptr,
                    0,
                    "00",
                    "01",
                    1,
                    {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"},
                    {},
                    {},
                    2056},
        // The right sibling is too full to merge: its first entry moves up.
        RemovalCase{"right_borrow",
                    "11",
                    91,
                    "00",
                    "01",
                    2,
                    {"06"},
                    {"01", "02", "03", "04", "05"},
                    {"07", "08", "09", "10", "11"},
                    -1},
        // Moving entries would not even the two out: nothing changes.
        RemovalCase{"right_no_change",
                    "04b",
                    92,
                    "00",
                    "01",
                    2,
                    {"05"},
                    {"01", "02", "03", "04", "04b"},
                    {"06", "07", "08", "09", "10"},
                    -1},
        // The last leaf falls below half and goes into its left sibling.
        RemovalCase{"left_merge",
                    nullptr,
                    0,
                    "10",
                    nullptr,
                    1,
                    {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"},
                    {},
                    {},
                    2056},
        RemovalCase{"left_borrow",
                    "04b",
                    91,
                    "10",
                    nullptr,
                    2,
                    {"04b"},
                    {"00", "01", "02", "03", "04"},
                    {"05", "06", "07", "08", "09"},
                    -1},
        RemovalCase{"left_no_change",
                    "09b",
                    92,
                    "10",
                    nullptr,
                    2,
                    {"05"},
                    {"00", "01", "02", "03", "04"},
                    {"06", "07", "08", "09", "09b"},
                    -1}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- positions at the edges, on a tree of several levels ----

TEST_F(IndexEngineTest, PositionsAtTheEdgesAndAmongDuplicates) {
  IndexFile index;
  index.Create(path_, true);
  char key[16];
  // Even numbers alone, so that an odd one such as k0501 names a gap between two keys.
  for (int i = 0; i < 1200; i += 2) {
    // Leading zeros make the byte order equal to the order of the numbers.
    std::snprintf(key, sizeof key, "k%04d", i);
    IndexEntry e(key, static_cast<std::uint32_t>(i));
    ASSERT_EQ(index.InsertEntry(e), 1);
  }
  // An entry takes 14 bytes and a block holds 72 of them, so 600 need more than the root.
  ASSERT_GE(index.Levels(), 2);

  IndexEntry e("k9", 0);
  EXPECT_EQ(index.SeekNearest(e), Nearest::kNone) << "beyond the last key";
  ASSERT_EQ(index.StepBackward(e), 1);
  EXPECT_EQ(e.Key(), "k1198");
  EXPECT_EQ(index.StepForward(e), -2);
  // The second step must not move the position further, or the step back would miss k1198.
  EXPECT_EQ(index.StepForward(e), -2);
  ASSERT_EQ(index.StepBackward(e), 1);
  EXPECT_EQ(e.Key(), "k1198");

  e.SetKey("k0501");
  EXPECT_EQ(index.SeekNearest(e), Nearest::kNext) << "between two keys";
  EXPECT_EQ(e.Key(), "k0502");
  // After landing on k0502 the previous entry is k0500, not the missing k0501 that was asked for.
  ASSERT_EQ(index.StepBackward(e), 1);
  EXPECT_EQ(e.Key(), "k0500");

  e.SetKey("k0000");
  ASSERT_EQ(index.SeekKey(e), 1);
  EXPECT_EQ(index.StepBackward(e), -2) << "before the first entry";
  EXPECT_EQ(index.StepBackward(e), -2);
  ASSERT_EQ(index.StepForward(e), 1);
  EXPECT_EQ(e.Key(), "k0000");

  // The same key twice more: the newest is found first, the others follow.
  for (std::uint32_t v : {7000u, 7001u}) {
    // 7000 goes in first and 7001 second, both in front of the original value 500, so the run
    // reads 7001, 7000, 500.
    IndexEntry dup("k0500", v);
    ASSERT_EQ(index.InsertEntry(dup), 1);
  }
  e.SetKey("k0500");
  ASSERT_EQ(index.SeekKey(e), 1);
  EXPECT_EQ(e.value, 7001u);
  ASSERT_EQ(index.StepForward(e), 1);
  EXPECT_EQ(e.value, 7000u);
  ASSERT_EQ(index.StepForward(e), 1);
  EXPECT_EQ(e.value, 500u);
  ASSERT_EQ(index.StepForward(e), 1);
  EXPECT_EQ(e.Key(), "k0502");

  IndexEntry middle("k0500", 7000);
  // The key alone would find 7001; the value is what picks the entry in the middle of the run.
  ASSERT_EQ(index.SeekEntry(middle), 1);
  ASSERT_EQ(index.StepBackward(middle), 1);
  EXPECT_EQ(middle.value, 7001u);
  // The key exists three times, but not with the value 1, so nothing may be removed.
  IndexEntry wrong("k0500", 1);
  EXPECT_EQ(index.RemoveEntry(wrong), 0);
  IndexEntry toRemove("k0500", 7000);
  ASSERT_EQ(index.RemoveEntry(toRemove), 1);
  EXPECT_EQ(toRemove.value, 7000u);
  e.SetKey("k0500");
  // The run has closed up around the removed entry: 7001 is followed directly by 500.
  ASSERT_EQ(index.SeekKey(e), 1);
  EXPECT_EQ(e.value, 7001u);
  ASSERT_EQ(index.StepForward(e), 1);
  EXPECT_EQ(e.value, 500u);
}

TEST_F(IndexEngineTest, WithoutDuplicatesAnExistingKeyChangesNothing) {
  IndexFile index;
  index.Create(path_, false);
  IndexEntry apple("apple", 1);
  ASSERT_EQ(index.InsertEntry(apple), 1);
  index.Close();
  // Read after the close, when the root is on disk.
  const std::string before = ReadBytes(path_);

  index.Open(path_, false);
  IndexEntry again("apple", 2);
  EXPECT_EQ(index.InsertEntry(again), 0);
  // A fresh entry, so that the removal is tried with the value 2 whatever the failed insertion
  // left in the other one.
  IndexEntry other("apple", 2);
  EXPECT_EQ(index.RemoveEntry(other), 0) << "the key is there with another value";
  index.Close();
  // The whole file is compared, so a stray change to the root, the free list or the level count
  // would show.
  EXPECT_EQ(ReadBytes(path_), before);
}

// ---- the block buffers are shared by every open file ----

TEST_F(IndexEngineTest, OpenFilesShareTheBlockBuffersWithoutMixingBlocks) {
  const std::string paths[3] = {path_, folder_.Path() + "second.dix", folder_.Path() + "third.dix"};
  IndexFile files[3];
  // The flags must match those given to Create: the second file alone refuses duplicates. A model
  // keeps an iterator into its own map, so each is built in place here.
  ModelIndex models[3] = {{files[0], true}, {files[1], false}, {files[2], true}};
  for (int f = 0; f < 3; ++f) files[f].Create(paths[f], f != 1);
  std::mt19937 rng(42);
  for (int i = 0; i < 6000; ++i) {
    const int f = static_cast<int>(rng() % 3);
    ASSERT_TRUE(models[f].Insert(RandomKey(rng, KeyShape::kLong), static_cast<std::uint32_t>(i)));
    // Reading from the next file after an insertion makes blocks of different files compete for
    // the same buffers.
    if (i % 7 == 0) {
      ASSERT_TRUE(models[(f + 1) % 3].SeekNearest(RandomKey(rng, KeyShape::kLong)));
    }
    if (i == 3000) {
      // Closing one file mid-way writes and releases only its own buffers.
      files[2].Close();
      // The model keeps its contents and its old position. That is fine because the next operation
      // on it is an insertion, a seek or a full walk, each of which sets a new position.
      files[2].Open(paths[2], true);
    }
  }
  // The files are closed one after the other, so the later ones are walked after others have given
  // up their buffers.
  for (int f = 0; f < 3; ++f) {
    ASSERT_TRUE(models[f].WalkAll());
    files[f].Close();
    FileScan scan;
    ASSERT_TRUE(ScanIndexFile(ReadBytes(paths[f]), &scan)) << paths[f];
    EXPECT_EQ(scan.entries, ModelEntries(models[f].map()));
    EXPECT_GE(scan.levels, 2);
  }
}

// ---- damaged files end the program ----

enum class Action { kOpen, kSeekRight, kGrowRight, kSeekAfterCut, kWalk };

struct DamageCase {
  const char* name;
  std::size_t offset;
  std::string bytes;  // written at offset
  // A cut made before the file is opened; kSeekAfterCut shortens it later, while it is open.
  long truncateTo;    // -1: keep the length
  Action action;
  const char* message;  // what stderr says after the file's name
};

class DamagedFileTest : public IndexEngineTest, public ::testing::WithParamInterface<DamageCase> {
 protected:
  // A root holding key 05 over a right leaf (1032: 06-10) and a left leaf (2056: 00-04).
  void SetUp() override {
    IndexFile index;
    // Opened with duplicates allowed here and in the tests, though no key repeats.
    index.Create(path_, true);
    for (int i = 0; i <= 10; ++i) {
      IndexEntry e(SplitKey((i < 10 ? "0" : "") + std::to_string(i)),
                   static_cast<std::uint32_t>(i));
      ASSERT_EQ(index.InsertEntry(e), 1);
    }
    index.Close();
  }
};

TEST_P(DamagedFileTest, EndsTheProgramNamingTheFile) {
  const DamageCase& c = GetParam();
  std::string bytes = ReadBytes(path_);
  ASSERT_EQ(bytes.size(), 3080u);
  // Patches in place: as many bytes are replaced as are written, so offsets stay put, and an empty
  // text changes nothing.
  bytes.replace(c.offset, c.bytes.size(), c.bytes);
  // Cut after the patch, because the offset must still lie within the file when it is replaced.
  if (c.truncateTo >= 0) bytes.resize(static_cast<std::size_t>(c.truncateTo));
  WriteBytes(path_, bytes);

  // The statement runs in a process of its own, so the engine may end it without ending the test.
  // If the damage goes unnoticed it exits with 0, which does not match the expected 1.
  EXPECT_EXIT(
      {
        IndexFile index;
        index.Open(path_, true);
        if (c.action == Action::kSeekAfterCut) std::filesystem::resize_file(path_, 1032);
        if (c.action == Action::kSeekRight || c.action == Action::kSeekAfterCut) {
          // Key 07 is greater than the root's 05, so the search has to read the block at 1032.
          IndexEntry e(SplitKey("07"), 0);
          index.SeekKey(e);
        } else if (c.action == Action::kWalk) {
          index.Walk([](std::string_view, std::uint32_t) { return true; });
        } else if (c.action == Action::kGrowRight) {
          // The right leaf holds five entries and is full at ten: 11 to 15 fill it, and 16 splits
          // it and takes a block from the free list.
          for (int i = 11; i < 20; ++i) {
            IndexEntry e(SplitKey(std::to_string(i)), 0);
            if (index.InsertEntry(e) != 1) break;
          }
        }
        std::fprintf(stderr, "no failure\n");
        std::exit(0);
      },
      ::testing::ExitedWithCode(1),
      "tallomere: index file '" + RegexEscape(path_) + "': " + RegexEscape(c.message));
}

// In the root, offset 4 is used, 8 the first child and 12 the child of its only entry; 1024 and
// 1028 are the free-list head and the level count. Setting used to 50 cuts through the root's
// entry of 100 bytes. With a level count of 3 the leaf at 1032 sits where an inner block belongs.
// Damage outside the header passes the opening and shows once an action reads the block.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    ::testing::Values(
        DamageCase{"empty_file", 0, "", 0, Action::kOpen,
                   "the file has 0 bytes, fewer than the 1032 of its header"},
        DamageCase{"one_byte_short_of_the_header", 0, "", 1031, Action::kOpen,
                   "the file has 1031 bytes"},
        DamageCase{"file_cut_inside_a_block", 0, "", 1032 + 1024 + 500, Action::kOpen,
                   "block at offset 0 names child 2056, which is not a block of the file"},
        DamageCase{"file_cut_while_open", 0, "", -1, Action::kSeekAfterCut,
                   "short read at offset 1032"},
        DamageCase{"root_used_2000", 4, Le(2000), -1, Action::kOpen,
                   "block at offset 0: used 2000 out of range 0..1012"},
        DamageCase{"key_runs_past_used", 4, Le(50), -1, Action::kOpen,
                   "block at offset 0: entry at 0 runs past the used bytes"},
        DamageCase{"levels_zero", 1028, Le(0), -1, Action::kOpen, "level count 0 out of range"},
        DamageCase{"levels_nine", 1028, Le(9), -1, Action::kOpen, "level count 9 out of range"},
        DamageCase{"child_beyond_the_file", 12, Le(1032 + 40 * 1024), -1, Action::kOpen,
                   "block at offset 0 names child 41992, which is not a block of the file"},
        DamageCase{"child_off_the_block_grid", 8, Le(2000), -1, Action::kOpen,
                   "block at offset 0 names child 2000"},
        DamageCase{"free_head_off_the_block_grid", 1024, Le(7), -1, Action::kOpen,
                   "free-list head 7 is not a block of the file"},
        DamageCase{"leaf_used_2000", 1032 + 4, Le(2000), -1, Action::kSeekRight,
                   "block at offset 1032: used 2000 out of range"},
        DamageCase{"leaf_used_2000_walked", 1032 + 4, Le(2000), -1, Action::kWalk,
                   "block at offset 1032: used 2000 out of range"},
        DamageCase{"leaf_marked_free", 1032 + 8, Le(-2), -1, Action::kSeekRight,
                   "free block at offset 1032 is reached from the tree"},
        DamageCase{"level_count_too_high", 1028, Le(3), -1, Action::kSeekRight,
                   "block at offset 1032 on level 1 does not fit the level count 3"},
        DamageCase{"free_list_names_a_live_block", 1024, Le(1032), -1, Action::kGrowRight,
                   "block at offset 1032 on the free list is not marked free"}),
    [](const auto& row) { return std::string(row.param.name); });

// A walk reads the file's blocks ahead in runs; a damaged block that the tree
// does not reach is never used, so it ends nothing.
TEST_F(DamagedFileTest, ABlockTheTreeDoesNotReachIsNotChecked) {
  std::string bytes = ReadBytes(path_);
  // A whole block, so the file size stays on the block grid; it is neither linked from the tree
  // nor on the free list.
  std::string stray(1024, '\xff');
  bytes += stray;
  WriteBytes(path_, bytes);
  IndexFile index;
  index.Open(path_, true);
  std::vector<std::uint32_t> values;
  index.Walk([&](std::string_view, std::uint32_t value) {
    values.push_back(value);
    return true;
  });
  // The values equal the key numbers, so this is the full content in key order.
  EXPECT_EQ(values, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(IndexEngineTest, MissingFilesEndTheProgramNamingTheFile) {
  // Open must not create a file that is absent.
  const std::string missing = folder_.Path() + "missing.dix";
  EXPECT_EXIT(
      {
        IndexFile index;
        index.Open(missing, true);
      },
      ::testing::ExitedWithCode(1), "index file '" + RegexEscape(missing) + "': cannot open");
  // Create makes the file but not the folders above it.
  const std::string nowhere = folder_.Path() + "no/such/folder/x.dix";
  EXPECT_EXIT(
      {
        IndexFile index;
        index.Create(nowhere, true);
      },
      ::testing::ExitedWithCode(1), "index file '" + RegexEscape(nowhere) + "': cannot create");
}

}  // namespace
}  // namespace tallomere
