#pragma once

// The rules a new word passes before it is registered, the same for every way
// a word comes in by hand (the word editor, the tool's "word add"): a spelling
// of 1 to 51 bytes once trimmed, not already registered, and passing the
// word-start rule.

#include <string>
#include <string_view>

#include "dictionary/norl_voca.h"

namespace tallomere {

enum class NewWordResult {
  kRegistered,         // the record holds its new number
  kSpellingNotProper,  // empty or longer than 51 bytes (message 61261)
  kAlreadyRegistered,  // the index finds the spelling (message 61262)
  kNotWordStart,       // fails the word-start rule (message 141)
  kNotRegistered,      // full, or the save or the index failed (their message)
};

// The spelling without spaces, tabs and line breaks at either end.
std::string TrimmedSpelling(std::string_view spelling);

// 1 to 51 bytes; otherwise false after message 61261.
bool CheckSpellingLength(std::string_view spelling);

// Trims the record's spelling and registers the record as a new word at the
// next free number. "Already registered" means the index finds the spelling,
// which ignores ASCII letter case: with "polish" registered, "Polish" is
// refused. Every refusal has been told to the user.
[[nodiscard]] NewWordResult AddNewWord(CNorlVoca& record);

}  // namespace tallomere
