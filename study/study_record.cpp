/*
 * Turns the four stored bytes into a record and back, and derives the score, level, index and
 * attribute bits from it. Each derived value builds on the one before, so a change to the
 * thresholds reaches the study filter and the statistic panel as well. UpdatedStudyRecord works on
 * a copy and leaves saving to its caller.
 */
#include "study/study_record.h"

namespace tallomere {

StudyRecord StudyRecord::FromBytes(const StudyRecordBytes& bytes) {
  StudyRecord r;
  // The byte is read as two's complement, so 0xF6 becomes -10.
  r.progress = static_cast<std::int8_t>(bytes[0]);
  r.streak = static_cast<std::int8_t>(bytes[1]);
  // A mark is 0 or 1; any other byte (a damaged file) counts as set, the same
  // for every rule that reads it.
  r.checkMark = bytes[2] != 0 ? 1 : 0;
  r.masterMark = bytes[3] != 0 ? 1 : 0;
  return r;
}

StudyRecordBytes StudyRecord::ToBytes() const {
  return {static_cast<std::uint8_t>(progress), static_cast<std::uint8_t>(streak), checkMark,
          masterMark};
}

// One right answer from zero gives 20 + 30 = 50, one wrong answer -50; both counters at 30 give
// 150, the last threshold.
int StudyScore(const StudyRecord& record) { return 2 * record.progress + 3 * record.streak; }

// The thresholds rise, so the first one the score does not exceed names the level: 50 passes 0 but
// not 60 and is level 4, -50 passes -70 but not -1 and is level 2.
int StudyLevel(const StudyRecord& record) {
  const int score = StudyScore(record);
  if (score <= kLevelThresholds[0]) return 0;
  for (int i = 1; i < kStudyLevelCount; ++i)
    if (score <= kLevelThresholds[i]) return i;
  return kStudyLevelCount - 1;  // counters outside their range
}

int StudyIndex(const StudyRecord& record) { return StudyLevel(record) - 3; }

std::uint16_t StudyAttributeBits(const StudyRecord& record) {
  if (record.masterMark == 1) return kMasterAttributeBit;
  // A check-marked word of level 4 gives 0x0010 | 0x0080 = 0x0090.
  std::uint16_t bits = static_cast<std::uint16_t>(1u << StudyLevel(record));
  if (record.checkMark == 1) bits |= kCheckAttributeBit;
  return bits;
}

StudyRecord UpdatedStudyRecord(StudyRecord r, StudyAction action) {
  switch (action) {
    case StudyAction::kReset:
      r = StudyRecord{};
      break;
    case StudyAction::kCorrect:
      r.progress = static_cast<std::int8_t>(r.progress > kStudyCounterLimit - 1
                                                ? kStudyCounterLimit
                                                : r.progress + kStudyCounterStep);
      // A right answer does not count up from a losing run: -30 jumps straight to 10, while 20
      // grows to 30 and 30 stays.
      r.streak =
          static_cast<std::int8_t>(r.streak < 0 ? kStudyCounterStep
                                                : (r.streak + kStudyCounterStep > kStudyCounterLimit
                                                       ? kStudyCounterLimit
                                                       : r.streak + kStudyCounterStep));
      break;
    case StudyAction::kWrong:
      r.progress = static_cast<std::int8_t>(r.progress < -(kStudyCounterLimit - 1)
                                                ? -kStudyCounterLimit
                                                : r.progress - kStudyCounterStep);
      // The mirror of the right answer. From 30 and 30 a wrong answer gives progress 20 and streak
      // -10, a score of 10, so the word falls from level 6 to level 4 at once.
      r.streak = static_cast<std::int8_t>(r.streak > 0
                                              ? -kStudyCounterStep
                                              : (r.streak - kStudyCounterStep < -kStudyCounterLimit
                                                     ? -kStudyCounterLimit
                                                     : r.streak - kStudyCounterStep));
      break;
    case StudyAction::kToggleCheck:
    case StudyAction::kToggleCheckFromDictionary:
      r.checkMark = r.checkMark == 0 ? 1 : 0;
      break;
    case StudyAction::kToggleMaster:
    case StudyAction::kToggleMasterFromDictionary:
      r.masterMark = r.masterMark == 0 ? 1 : 0;
      break;
  }
  return r;
}

}  // namespace tallomere
