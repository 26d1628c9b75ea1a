/*
 * Pins down how a study record turns two answer counters and two marks into a level, an attribute
 * word and four stored bytes. The tests work on records built by hand or feed each updated record
 * into the next answer, so they need no file or dictionary. The index is the level minus 3, which
 * puts an untouched record at 0.
 */
#include "study/study_record.h"

#include <gtest/gtest.h>

namespace tallomere {
namespace {

// The score in a case's name is 2 x progress + 3 x streak: -29 and -17 give -58 - 51 = -109, one
// point past the end of level 0.
struct LevelCase {
  const char* name;
  int progress;
  int streak;
  int level;
};

// Scores at both sides of every threshold.
const LevelCase kLevelCases[] = {
    {"lowest_-150", -30, -30, 0}, {"score_-110", -25, -20, 0}, {"score_-109", -29, -17, 1},
    {"score_-70", -20, -10, 1},   {"score_-69", -30, -3, 2},   {"score_-1", -2, 1, 2},
    {"fresh_0", 0, 0, 3},         {"score_1", 2, -1, 4},       {"score_60", 30, 0, 4},
    {"score_61", 29, 1, 5},       {"score_100", 20, 20, 5},    {"score_101", 28, 15, 6},
    {"highest_150", 30, 30, 6},
};

TEST(StudyRecordTest, LevelAndIndexFollowTheThresholds) {
  for (const LevelCase& c : kLevelCases) {
    SCOPED_TRACE(c.name);
    StudyRecord r;
    r.progress = static_cast<std::int8_t>(c.progress);
    r.streak = static_cast<std::int8_t>(c.streak);
    EXPECT_EQ(StudyLevel(r), c.level);
    EXPECT_EQ(StudyIndex(r), c.level - 3);
  }
}

TEST(StudyRecordTest, AnswersMoveTheCountersAsWorkedOut) {
  StudyRecord r;
  const std::pair<int, int> afterCorrect[] = {{10, 10}, {20, 20}, {30, 30}, {30, 30}};
  for (const auto& [progress, streak] : afterCorrect) {
    r = UpdatedStudyRecord(r, StudyAction::kCorrect);
    EXPECT_EQ(r.progress, progress);
    EXPECT_EQ(r.streak, streak);
  }
  EXPECT_EQ(StudyIndex(r), 3);
  // A wrong answer takes 10 off progress but turns a positive streak straight to -10: 30, 30
  // becomes 20, -10, which scores 40 - 30 = 10, level 4, index 1.
  r = UpdatedStudyRecord(r, StudyAction::kWrong);
  EXPECT_EQ((std::pair<int, int>(r.progress, r.streak)), (std::pair<int, int>(20, -10)));
  EXPECT_EQ(StudyIndex(r), 1);
  r = UpdatedStudyRecord(r, StudyAction::kWrong);
  EXPECT_EQ((std::pair<int, int>(r.progress, r.streak)), (std::pair<int, int>(10, -20)));
  EXPECT_EQ(StudyIndex(r), -1);

  StudyRecord low{-30, -30, 0, 0};
  low = UpdatedStudyRecord(low, StudyAction::kWrong);
  EXPECT_EQ((std::pair<int, int>(low.progress, low.streak)), (std::pair<int, int>(-30, -30)));
  // The streak restarts at 10 instead of climbing from -30, so the score is -40 + 30 = -10, still
  // a negative index.
  low = UpdatedStudyRecord(low, StudyAction::kCorrect);
  EXPECT_EQ((std::pair<int, int>(low.progress, low.streak)), (std::pair<int, int>(-20, 10)));
  EXPECT_EQ(StudyIndex(low), -1);
}

TEST(StudyRecordTest, TogglesAndResetTouchOnlyTheirBytes) {
  const StudyRecord r{20, -10, 0, 1};
  EXPECT_EQ(UpdatedStudyRecord(r, StudyAction::kToggleCheck), (StudyRecord{20, -10, 1, 1}));
  EXPECT_EQ(UpdatedStudyRecord(r, StudyAction::kToggleMasterFromDictionary),
            (StudyRecord{20, -10, 0, 0}));
  EXPECT_EQ(UpdatedStudyRecord(r, StudyAction::kReset), StudyRecord{});
  EXPECT_EQ(StudyRecord::FromBytes(StudyRecord{-30, 30, 1, 0}.ToBytes()),
            (StudyRecord{-30, 30, 1, 0}));
  // A negative counter is stored as its two's complement byte: 256 - 10 = 246 = 0xF6.
  EXPECT_EQ((StudyRecord{-10, -10, 0, 0}.ToBytes()), (StudyRecordBytes{0xF6, 0xF6, 0, 0}));
}

TEST(StudyRecordTest, AttributeBitsHideEverythingBehindTheMasterMark) {
  // The level numbers the bit: level 3 gives 1 << 3 = 0x0008, level 6 gives 0x0040.
  EXPECT_EQ(StudyAttributeBits(StudyRecord{}), 0x0008);
  EXPECT_EQ(StudyAttributeBits(StudyRecord{30, 30, 1, 0}), 0x0040 | 0x0080);
  EXPECT_EQ(StudyAttributeBits(StudyRecord{-30, -30, 0, 0}), 0x0001);
  EXPECT_EQ(StudyAttributeBits(StudyRecord{30, 30, 1, 1}), 0x0100);
}

TEST(StudyRecordTest, AMarkByteOtherThanOneCountsAsSetEverywhere) {
  const StudyRecord r = StudyRecord::FromBytes({0, 0, 7, 0});
  EXPECT_EQ(r.checkMark, 1);
  EXPECT_NE(StudyAttributeBits(r) & kCheckAttributeBit, 0);
  const StudyRecord m = StudyRecord::FromBytes({0, 0, 0, 0xFF});
  EXPECT_EQ(StudyAttributeBits(m), kMasterAttributeBit);
  EXPECT_EQ(m.ToBytes(), (StudyRecordBytes{0, 0, 0, 1}));
}

}  // namespace
}  // namespace tallomere
