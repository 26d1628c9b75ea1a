/*
 * Converts the options word to dialog items and back, and settles the dialog's numbers after OK.
 * The two directions are not exact inverses: the order bits are dropped on the way in, and an
 * index group is packed whole.
 */
#include "study/study_options.h"

#include <algorithm>

namespace tallomere {

int StoredVoiceRepeat(int stored) {
  return stored > kVoiceRepeatHigh ? kVoiceRepeatDefault : stored;
}

int StoredVoiceInterval(int stored) {
  return stored > kVoiceIntervalHigh ? kVoiceIntervalDefault : stored;
}

StudyOptionsItems StudyOptionsDialogItems(std::uint32_t options, int repeat, int interval) {
  using namespace study_option;
  StudyOptionsItems items;
  // One of the three level bits is enough to tick the box, so 0x0002 opens ticked and is packed
  // again as 0x0007.
  items.negativeIndices = (options & kNegativeIndices) != 0;
  items.indexZero = (options & kIndexZero) != 0;
  items.positiveIndices = (options & kPositiveIndices) != 0;
  items.checkMark = (options & kCheckMarked) != 0;
  items.masterMark = (options & kMasterMarked) != 0;
  items.uppercase = (options & kUppercase) != 0;
  items.duplicates = (options & kDuplicates) != 0;
  items.repeat = repeat;
  items.interval = interval;
  return items;
}

std::uint32_t StudyOptionsWord(const StudyOptionsItems& items) {
  using namespace study_option;
  std::uint32_t word = 0;
  if (items.negativeIndices) word |= kNegativeIndices;
  if (items.indexZero) word |= kIndexZero;
  if (items.positiveIndices) word |= kPositiveIndices;
  if (items.checkMark) word |= kCheckMarked;
  if (items.masterMark) word |= kMasterMarked;
  if (items.uppercase) word |= kUppercase;
  if (items.duplicates) word |= kDuplicates;
  if (items.order == StudyOrder::kAlphabet) word |= kAlphabetical;
  if (items.order == StudyOrder::kRandom) word |= kRandomOrder;
  return word;
}

// A box of 0 is taken as a number, and StudySession::Build then cuts the list to nothing.
int StudyMaximumAfterOk(const StudyOptionsItems& items, int previousMaximum) {
  if (!items.maximumChecked) return kStudyMaximumUnchecked;
  return items.maximumBox < 0 ? previousMaximum : items.maximumBox;
}

// A number from the dialog goes to the nearest end of the range: 45 becomes 30, whereas
// StoredVoiceRepeat turns it into 1.
int RepeatAfterOk(const StudyOptionsItems& items) {
  return std::clamp(items.repeat, kVoiceRepeatLow, kVoiceRepeatHigh);
}

int IntervalAfterOk(const StudyOptionsItems& items) {
  return std::clamp(items.interval, kVoiceIntervalLow, kVoiceIntervalHigh);
}

}  // namespace tallomere
