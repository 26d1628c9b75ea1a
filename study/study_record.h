#pragma once

// The rules of one word's study record: the two counters, the marks, the study
// level and index derived from them, and what each study action does.
//
// Record (4 bytes, one per word number, in the study-record file):
//   byte 0  progress     signed 8-bit, -30..30: +10 per right answer, -10 per wrong one
//   byte 1  streak       signed 8-bit, -30..30: grows along a run, jumps to +/-10 when it turns
//   byte 2  check mark   0 or 1
//   byte 3  master mark  0 or 1

#include <cstdint>

#include "dictionary/study_record_file.h"

namespace tallomere {

struct StudyRecord {
  std::int8_t progress = 0;
  std::int8_t streak = 0;
  std::uint8_t checkMark = 0;
  std::uint8_t masterMark = 0;

  static StudyRecord FromBytes(const StudyRecordBytes& bytes);
  StudyRecordBytes ToBytes() const;
  bool operator==(const StudyRecord&) const = default;
};

inline constexpr int kStudyCounterLimit = 30;
inline constexpr int kStudyCounterStep = 10;
inline constexpr int kStudyLevelCount = 7;  // levels 0..6, study index -3..+3

// Score S = 2 * progress + 3 * streak; level 0 when S <= -110, else the smallest
// i >= 1 with S <= kLevelThresholds[i], never above 6.
inline constexpr int kLevelThresholds[kStudyLevelCount] = {-110, -70, -1, 0, 60, 100, 150};

int StudyScore(const StudyRecord& record);
int StudyLevel(const StudyRecord& record);  // 0..6
int StudyIndex(const StudyRecord& record);  // -3..+3

// Display summary: exactly 0x0100 with the master mark; else 1 << level, plus
// 0x0080 with the check mark.
inline constexpr std::uint16_t kCheckAttributeBit = 0x0080;
inline constexpr std::uint16_t kMasterAttributeBit = 0x0100;
std::uint16_t StudyAttributeBits(const StudyRecord& record);

// Action codes, as the callers pass them.
enum class StudyAction : int {
  kReset = 0,                      // word deleted from the dictionary
  kCorrect = 1,                    // right answer in a test
  kWrong = 2,                      // wrong answer, or giving up
  kToggleCheck = 3,                // Study or Test screen
  kToggleMaster = 4,               // Study or Test screen
  kToggleCheckFromDictionary = 5,  // dictionary window
  kToggleMasterFromDictionary = 6  // dictionary window
};

// The record after the action, counters and marks only (the pool moves and the
// rule that the two marks never stay set together are ApplyStudyAction's).
StudyRecord UpdatedStudyRecord(StudyRecord record, StudyAction action);

}  // namespace tallomere
