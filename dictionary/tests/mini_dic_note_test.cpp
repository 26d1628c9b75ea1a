/*
 * Checks how a mini dictionary note is prepared for display: long text is cut after a punctuation
 * mark, and the display time in milliseconds is held between 2000 and 20000.
 */
#include "dictionary/mini_dic_note.h"

#include <gtest/gtest.h>

#include "base/settings_store.h"
#include "testing/temp_program_folder.h"

namespace tallomere {
namespace {

TEST(MiniDicNoteTest, LongTextsAreCutAfterTheFirstPunctuationFrom1000On) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  // The comma after 999 letters sits at index 999, just too early, so the cut falls after the
  // semicolon at index 1050. Text of 1200 letters without punctuation keeps 1101.
  const std::string a999(999, 'a');
  const std::vector<Case> cases = {
      {"empty", "", "[empty]"},
      {"short_kept", "a word, a note.", "a word, a note."},
      {"exactly_1100_kept", std::string(1100, 'a'), std::string(1100, 'a')},
      {"punctuation_before_1000_passed_over",
       a999 + "," + std::string(50, 'b') + ";" + std::string(200, 'c'),
       a999 + "," + std::string(50, 'b') + ";"},
      {"no_punctuation_1101", std::string(1200, 'a'), std::string(1101, 'a')},
  };
  for (const Case& c : cases) EXPECT_EQ(MiniDicNoteText(c.text), c.shown) << c.name;
}

TEST(MiniDicNoteTest, DisplayTimeStaysWithinTwoToTwentySeconds) {
  testing::TempProgramFolder folder;
  EXPECT_EQ(MiniDicDisplayTime(), 7000);
  // A stored value that is too small is raised when read; the setter limits its value before
  // storing it.
  folder.SettingsStore().WriteInt("MiniDic", "Timer", 500);
  EXPECT_EQ(MiniDicDisplayTime(), 2000);
  EXPECT_EQ(SetMiniDicDisplayTime(25000), 20000);
  EXPECT_EQ(folder.SettingsStore().ReadInt("MiniDic", "Timer", 0), 20000);
  EXPECT_EQ(WithDisplayTimeNotice("text", 2000), "text\n(2 sec.)");
}

}  // namespace
}  // namespace tallomere
