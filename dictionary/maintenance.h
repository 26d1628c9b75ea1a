#pragma once

// Procedures that change the dictionary while keeping the header file and the
// index in step: every word with a non-empty spelling has exactly one index
// entry, formed from that spelling, whose value carries its number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/norl_voca.h"

namespace tallomere {

// The word-start rule a spelling must pass before it is registered: English
// needs an ASCII letter first, Japanese and Korean a double-byte lead byte
// 0xA1-0xFE; no spelling passes in any other language.
bool IsWordStart(std::string_view spelling);

// The end of an operation the user sees: what was held back reaches the disk
// (FlushDictionary); false after "Can't write data on '%1' file.".
bool FinishDictionaryOperation();

// Registers the record's spelling and data as a new word at the next free
// number; the number, or below 0 (the user has been told). Nothing is flushed,
// so that many words can be registered in a row: a caller that registers one
// word for the user ends with FinishDictionaryOperation (AddNewWord does).
std::int64_t RegisterWord(CNorlVoca& record);

// Results of saving a changed word.
enum class ChangeResult {
  kSaved = 0,
  kDuplicate = 1,        // "already registered": nothing saved
  kNotWordStart = -1,    // "cannot be registered": nothing saved
  kIndexAddFailed = -3,  // new entry could not be added
  kFailed = -4,          // old entry could not be removed, or the record not saved
};

// Saves an edited registered word: 'edited' holds the number, the new spelling,
// the part bits and the seven texts; storedSpelling is the spelling in the
// header (a new word goes through AddNewWord). A record that
// cannot be written keeps its index entry under the stored spelling. Ends with
// FinishDictionaryOperation.
ChangeResult SaveChangedWord(CNorlVoca& edited, std::string_view storedSpelling);

// Moves the word's index entry from the old to the new spelling; 0, -3 or -4.
int ChangeSpelling(WordNumber number, std::string_view oldSpelling, std::string_view newSpelling);

// Removes the entry, frees the header and lets the next new word reuse the
// number; 0 or -1. Ends with FinishDictionaryOperation. Resetting the study
// record is the caller's.
int DeleteWord(WordNumber number, std::string_view spelling);

// Tells the user and removes the index entry of a spelling that no longer
// matches the word's header.
void RepairEntry(WordNumber number, std::string_view listedSpelling);

// Rearranges the detail file (one block per word, in number order) and rebuilds
// the index, asking first; 0 when done, -1 when refused, cancelled or failed.
int RefreshDictionary();
// Rebuilds the index from the header file; 0, or -1 when cancelled or failed
// (the previous index is then back in place).
int RebuildIndex();

// Problems between header file and index, one text each: a word without an
// index entry, with more than one, an entry whose header is free or spelled
// differently. Empty when they agree.
std::vector<std::string> CheckDictionary();

}  // namespace tallomere
