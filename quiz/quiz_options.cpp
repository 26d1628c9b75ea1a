/*
 * Converts test options between the record the program works with and the numeric codes kept in
 * the profile, and makes the texts that describe an item. The lookup tables are indexed by enum
 * value, so their order and that of TestStyle, TestAttribute and MeaningDisplay must change
 * together. The question count is not part of the stored form and comes back as 0.
 */
#include "quiz/quiz_options.h"

#include <cstdio>

#include "base/messages.h"
#include "base/user_interface.h"

namespace tallomere {

const std::array<const char*, 5> kAttributeTexts = {"&All Study Indices", "&Lower Study Indices",
                                                    "&0 Study Index only", "Chec&k Mark only",
                                                    "Ma&ster Mark only"};

namespace {

// Position i holds the code of enum value i; TestOptionsFromStored searches these tables and
// StoredFromTestOptions indexes them.
constexpr std::uint16_t kStyleCodes[3] = {cmd::kTest1, cmd::kTest2, cmd::kTest3};
constexpr std::uint16_t kAttributeCodes[5] = {cmd::kAttributeAll, cmd::kAttributeLower,
                                              cmd::kAttributeZero, cmd::kAttributeCheck,
                                              cmd::kAttributeMaster};

}  // namespace

QuizOptions TestOptionsFromStored(const StoredQuizOptions& stored) {
  QuizOptions options;
  for (int i = 0; i < 3; ++i)
    if (stored.style == kStyleCodes[i]) options.style = static_cast<TestStyle>(i);
  for (int i = 0; i < 5; ++i)
    if (stored.attribute == kAttributeCodes[i]) options.attribute = static_cast<TestAttribute>(i);
  // The stored value is unsigned, so checking the upper bound is enough to keep the cast within
  // the enum.
  options.display = stored.meaningDisplay <= 2 ? static_cast<MeaningDisplay>(stored.meaningDisplay)
                                               : MeaningDisplay::kBoth;
  options.uppercase = (stored.flags & kTestFlagUppercase) != 0;
  options.choicesLater = (stored.flags & kTestFlagChoicesLater) != 0;
  options.exerciseBox = (stored.flags & kTestFlagExerciseBox) != 0;
  options.voiceFirst = (stored.flags & kTestFlagVoiceFirst) != 0;
  options.choicesFromDesk = stored.choicesFromDesk != 0;
  return options;
}

StoredQuizOptions StoredFromTestOptions(const QuizOptions& options) {
  StoredQuizOptions stored;
  stored.style = kStyleCodes[static_cast<int>(options.style)];
  stored.attribute = kAttributeCodes[static_cast<int>(options.attribute)];
  stored.meaningDisplay = static_cast<std::uint16_t>(options.display);
  stored.flags = static_cast<std::uint16_t>((options.uppercase ? kTestFlagUppercase : 0) |
                                            (options.choicesLater ? kTestFlagChoicesLater : 0) |
                                            (options.exerciseBox ? kTestFlagExerciseBox : 0) |
                                            (options.voiceFirst ? kTestFlagVoiceFirst : 0));
  stored.choicesFromDesk = options.choicesFromDesk ? 1 : 0;
  return stored;
}

QuizOptions TestScreenOptions(const StoredQuizOptions& stored) {
  QuizOptions options = TestOptionsFromStored(stored);
  // Only this copy changes; passing the screen's options to StoredFromTestOptions would give a
  // flag word without that bit.
  options.choicesLater = false;
  return options;
}

QuizOptions PrintModeOptions() {
  QuizOptions options;
  // The one default member value that is not 0 or off.
  options.choicesFromDesk = false;
  return options;
}

bool AcceptPrintModeOptions(const QuizOptions& options) {
  if (options.questionCount > 0) return true;
  ShowMessage(MessageText(msg::kEnterQuestionCount), MessageIcon::kExclamation);
  return false;
}

// Drops each '&', doubled ones included, and needs a non-null text: "Chec&k Mark only" gives
// "Check Mark only".
std::string WithoutAmpersand(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p)
    if (*p != '&') out += *p;
  return out;
}

const char* StyleName(TestStyle style) {
  static const char* const kNames[3] = {"Test1", "Test2", "Test3"};
  return kNames[static_cast<int>(style)];
}

const char* DisplayName(MeaningDisplay display) {
  static const char* const kNames[3] = {"Meaning+2nd Meaning", "Meaning", "2nd Meaning"};
  return kNames[static_cast<int>(display)];
}

std::string TestItemLine(const QuizOptions& item) {
  // Sixteen bytes hold any 32-bit int: "-2147483648" takes 11 characters and the terminator.
  char count[16];
  std::snprintf(count, sizeof count, "%d", item.questionCount);
  return std::string("(") + StyleName(item.style) + ", " + DisplayName(item.display) + ", " +
         count + ") " + WithoutAmpersand(kAttributeTexts[static_cast<int>(item.attribute)]);
}

}  // namespace tallomere
