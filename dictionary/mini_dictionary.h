#pragma once

// The mini dictionary: a read-only reference dictionary delivered with the
// program. Two files with the same path but for the extension:
//   index  <program folder>ekesdic.idx by default: an index file of the engine
//          (index_engine.h) with duplicates, key = headword lower-cased (first
//          99 bytes), value = byte offset of the entry in the data file
//   data   the index path with the file name's extension replaced by ".dat":
//          the entries (dic_voca.h)
// The index path in use is kept in the settings, "MiniDic"/"Path0"; empty
// means the default path. The open files, the index position and the entry
// last read are module state; everything runs on the one UI thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/dic_voca.h"

namespace tallomere {

inline constexpr std::string_view kMiniDicSection = "MiniDic";
inline constexpr std::string_view kMiniDicPathKey = "Path0";
inline constexpr std::string_view kMiniDicDefaultName = "ekesdic.idx";

// The data file's path for an index path: the extension of the file name (from
// its last ".") replaced by ".dat"; empty when the file name has no ".".
std::string MiniDicDataPath(const std::string& indexPath);
// The index path the settings name, or the default one.
std::string MiniDicIndexPath();

// Opens the index and data file (those of the default path when the path in
// the settings names no file); 0, or -1: no index file (no message), no "."
// in its name, or a file that cannot be opened ("Can't open '%1' file.").
// Stores the index path in the settings when it succeeds.
int OpenMiniDic();
void CloseMiniDic();
bool IsMiniDicOpen();

// Positions on the best entry for the word and reads it: the word lower-cased,
// then its letters only (the run of ASCII letters from the first one, of its
// first 49 bytes), then that without the first of the suffixes "less", "ness",
// "ing", "ion", "ed", "ly", "s" it ends with; the last try takes the nearest
// greater headword when there is no exact one. False for an empty word, a
// word with no letters, when no headword is at or after the form tried, or
// when the entry there cannot be read.
bool LookUpMiniDic(std::string_view word);
// Moves to the next (direction > 0) or previous entry and reads it; 1, or -2 at
// either end, where the position and the entry shown stay. Entries that cannot
// be read are stepped over.
int StepMiniDic(int direction);
// Reads the entry of exactly this headword again; false when it is not there.
bool ReloadMiniDicEntry(std::string_view headword);
// The entry last read.
const CDicVoca& MiniDicEntry();

// "n.", "a.", "vt.", "vi.", "v.", "ad." of the set flags, in this order.
std::string MiniPartsToText(std::uint32_t partFlags);
// The dictionary's part-of-speech bits: n. noun, a. adjective, ad. other, and
// vt., vi., v. verb.
unsigned MiniPartsToDictionary(std::uint32_t partFlags);

// The popup's copy command. The word the word editor is to open on: the
// registered word of the headword when there is one (nothing changes), else a
// new word registered with the headword, the entry text as second meaning and
// the parts mapped. number -1 when nothing is to be opened: the headword fails
// the word-start rule, is longer than 51 bytes (message 61261), or could not be
// registered (the user has been told).
struct MiniDicCopy {
  std::int64_t number = -1;
  bool registered = false;  // a new word was registered
};
MiniDicCopy CopyEntryToDictionary(const CDicVoca& entry);

}  // namespace tallomere
