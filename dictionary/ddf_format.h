#pragma once

// The Dictionary Data File (DDF): a line-oriented text file carrying word data
// in and out of the dictionary. Lines are code-page text ending in CR LF (LF
// alone is accepted on reading). A file as written:
//
//   [DDF HEADER BEGIN]
//   [DDF HEADER COUNT]
//   <number of word records, decimal>
//   [DDF HEADER FIELD]
//   <the names of the items of each record, in record order, on one line,
//    e.g. "(word)(meaning)(pronunciation)"; the first is always "(word)">
//   [DDF HEADER END]
//   <empty line>
//   [DDF VOCA BEGIN]
//   <each record: one line per item in header order, then an empty line>
//   [DDF VOCA END]
//
// Values: the word line holds the spelling, the part line the part-of-speech
// text ("n.", "v.", "a.", "e."), the other seven items their texts; an empty
// text is an empty line.
//
// Scrambled values: "//" followed by the text with the low four bits of each
// byte rotated left within those four bits by kDdfRotation[position % 4]; the
// high four bits and the length are unchanged. Any of the seven text items
// that begins with "//" is rotated back on import.
//
// Texts that one line cannot carry: a text holding a CR, an LF or another
// control byte below 0x20 (a tab is fine) is written in the escaped form, the
// marker "\:" followed by the text with "\\" for a backslash, "\r", "\n", and
// "\xHH" for the other control bytes and for a final space (which the reader
// would trim). The plain form also escapes a text that begins with "//" (which
// the import would unscramble) and any form escapes a text that begins with
// "\:". The escaped form goes inside the scrambling. Every other text is
// written exactly as before, so files without such texts stay byte for byte
// what they always were.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallomere {

inline constexpr int kDdfItemCount = 9;
inline constexpr int kDdfWordItem = 0;
inline constexpr int kDdfPronunciationItem = 1;
inline constexpr int kDdfPartItem = 2;

// Item names, written and recognised literally; index = item number.
inline constexpr std::array<std::string_view, kDdfItemCount> kDdfItemNames = {
    "(word)",        "(pronunciation)", "(part)",        "(origin)",   "(meaning)",
    "(2nd meaning)", "(example)",       "(2nd example)", "(reference)"};
// Other names accepted on import (empty: none).
inline constexpr std::array<std::string_view, kDdfItemCount> kDdfOtherItemNames = {
    "", "", "", "", "(meaning1)", "(meaning2)", "(example1)", "(example2)", ""};

inline constexpr std::string_view kDdfHeaderBegin = "[DDF HEADER BEGIN]";
inline constexpr std::string_view kDdfHeaderCount = "[DDF HEADER COUNT]";
inline constexpr std::string_view kDdfHeaderField = "[DDF HEADER FIELD]";
inline constexpr std::string_view kDdfHeaderEnd = "[DDF HEADER END]";
inline constexpr std::string_view kDdfVocaBegin = "[DDF VOCA BEGIN]";
inline constexpr std::string_view kDdfVocaEnd = "[DDF VOCA END]";

inline constexpr std::string_view kDdfScrambleMark = "//";
inline constexpr std::string_view kDdfEscapeMark = "\\:";
inline constexpr std::array<int, 4> kDdfRotation = {1, 2, 3, 0};

// Buffer sizes of the reader: header lines and record lines.
inline constexpr std::size_t kDdfHeaderBuffer = 100;
inline constexpr std::size_t kDdfRecordBuffer = 1000;

// The field map: up to nine item numbers in record order.
struct DdfFieldMap {
  std::vector<int> items;
  // As the nine-slot array of the format, unused slots -1.
  std::array<int, kDdfItemCount> Slots() const;
};

// Every item whose name or other name occurs in the line, once, ordered by its
// first occurrence.
std::vector<int> FindDdfItemsInLine(std::string_view line);

// The index of a word-record text of item 1 and 3..8 in CNorlVoca::DetailTexts
// order, or -1 for (word) and (part).
int DdfItemDetailIndex(int item);

// A text item's value as a line (scrambled unless plain) and back.
std::string EncodeDdfValue(std::string_view text, bool scramble);
std::string DecodeDdfValue(std::string_view line);

// The rotation alone, for tests of the exact bytes.
std::string RotateDdfBytes(std::string_view text, bool forward);

}  // namespace tallomere
