#pragma once

// The study options word and the rules of the Study Options dialog.
//
// Study options word (32-bit, kept in the user profile; default 255):
//   bits 0-2  words with study index -3, -2, -1 (levels 0-2)   "&Study Index (-)"
//   bit  3    words with study index 0 (level 3)               "Study Index &0"
//   bits 4-6  words with study index +1..+3 (levels 4-6)       "Study &Index (+)"
//   bit  7    check-marked words                               "&Check Mark"
//   bit  8    master-marked words                              "&Master Mark"
//   bit  9    alphabetical order                               "&Alphabet"
//   bit 10    random order (neither 9 nor 10: original order)  "&Random"
//   bit 14    the word in upper case on the Study screen       "&Uppercase Word"
//   bit 15    the same word may stand in the list more than once "Allow Word &Dup."
// All other bits are 0.

#include <cstdint>

namespace tallomere {

namespace study_option {
inline constexpr std::uint32_t kNegativeIndices = 0x0007;
inline constexpr std::uint32_t kIndexZero = 0x0008;
inline constexpr std::uint32_t kPositiveIndices = 0x0070;
inline constexpr std::uint32_t kCheckMarked = 0x0080;
inline constexpr std::uint32_t kMasterMarked = 0x0100;
inline constexpr std::uint32_t kAlphabetical = 0x0200;
inline constexpr std::uint32_t kRandomOrder = 0x0400;
inline constexpr std::uint32_t kUppercase = 0x4000;
inline constexpr std::uint32_t kDuplicates = 0x8000;
}  // namespace study_option

// All seven study indices and the check-marked words, in Desk order.
inline constexpr std::uint32_t kDefaultStudyOptions = 255;
// Only "&Study Index (-)": the one word that also takes master-marked words.
inline constexpr std::uint32_t kOnlyNegativeStudyOptions = 7;

// The maximum number of words: 3,000 when the Study screen opens, 100 in the
// dialog's box, 30,000 when "Ma&ximum:" is left unchecked.
inline constexpr int kStudyMaximumOnOpen = 3000;
inline constexpr int kStudyMaximumBox = 100;
inline constexpr int kStudyMaximumUnchecked = 30000;

// Voice play repeat (times) and interval (0.1 s): the spin ranges and defaults.
inline constexpr int kVoiceRepeatLow = 1;
inline constexpr int kVoiceRepeatHigh = 30;
inline constexpr int kVoiceRepeatDefault = 1;
inline constexpr int kVoiceIntervalLow = 0;
inline constexpr int kVoiceIntervalHigh = 50;
inline constexpr int kVoiceIntervalDefault = 5;

// A stored repeat above 30 is read as 1; a stored interval above 50 as 5.
int StoredVoiceRepeat(int stored);
int StoredVoiceInterval(int stored);

enum class StudyOrder { kOriginal, kAlphabet, kRandom };

// The items of the Study Options dialog.
struct StudyOptionsItems {
  bool negativeIndices = false;
  bool indexZero = false;
  bool positiveIndices = false;
  bool checkMark = false;
  bool masterMark = false;
  bool uppercase = false;
  bool duplicates = false;
  StudyOrder order = StudyOrder::kOriginal;
  bool maximumChecked = false;  // the number box is enabled only while checked
  int maximumBox = kStudyMaximumBox;
  int repeat = kVoiceRepeatDefault;
  int interval = kVoiceIntervalDefault;
};

// The items the dialog opens with: the marks and index groups from the word,
// always "&Original" order and an unchecked maximum of 100 (the stored order
// and the last maximum are not shown).
StudyOptionsItems StudyOptionsDialogItems(std::uint32_t options, int repeat, int interval);

// The options word built from the items on OK.
std::uint32_t StudyOptionsWord(const StudyOptionsItems& items);

// The maximum after OK: the box when "Ma&ximum:" is checked (a negative number
// keeps the previous maximum), otherwise 30,000.
int StudyMaximumAfterOk(const StudyOptionsItems& items, int previousMaximum);

// Repeat and interval after OK, brought into their spin ranges.
int RepeatAfterOk(const StudyOptionsItems& items);
int IntervalAfterOk(const StudyOptionsItems& items);

}  // namespace tallomere
