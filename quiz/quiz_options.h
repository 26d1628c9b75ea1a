#pragma once

// The test options: the Test screen's and each test-file item's. The profile
// keeps them as command codes (base/command_ids.h) and a flag word:
//   style      cmd::kTest1 (word -> meaning), cmd::kTest2 (meaning -> word),
//              cmd::kTest3 (spelling)
//   attribute  cmd::kAttributeAll, kAttributeLower, kAttributeZero (zero only),
//              kAttributeCheck (check only), kAttributeMaster (master only)
//   flags      bit 0 uppercase word, bit 1 display choices later,
//              bit 2 exercise edit box, bit 3 voice question first
//   meaning display 0 meaning + 2nd meaning, 1 meaning only, 2 2nd meaning only
//   extract choices from Desk 0 / 1

#include <array>
#include <cstdint>
#include <string>

#include "base/command_ids.h"

namespace tallomere {

enum class TestStyle { kTest1 = 0, kTest2 = 1, kTest3 = 2 };
enum class TestAttribute { kAll = 0, kLower = 1, kZeroOnly = 2, kCheckOnly = 3, kMasterOnly = 4 };
enum class MeaningDisplay { kBoth = 0, kMeaningOnly = 1, kSecondOnly = 2 };

inline constexpr std::uint16_t kTestFlagUppercase = 0x0001;
inline constexpr std::uint16_t kTestFlagChoicesLater = 0x0002;
inline constexpr std::uint16_t kTestFlagExerciseBox = 0x0004;
inline constexpr std::uint16_t kTestFlagVoiceFirst = 0x0008;

// One record for the Test screen's options and for a test-file item (whose
// question count is -1 in a free slot).
struct QuizOptions {
  int questionCount = 0;
  TestAttribute attribute = TestAttribute::kAll;
  TestStyle style = TestStyle::kTest1;
  MeaningDisplay display = MeaningDisplay::kBoth;
  bool uppercase = false;
  bool choicesFromDesk = true;
  bool choicesLater = false;  // carried along by test-file items, not used there
  bool exerciseBox = false;
  bool voiceFirst = false;
  bool operator==(const QuizOptions&) const = default;
};

// The profile's stored values.
struct StoredQuizOptions {
  std::uint16_t style = cmd::kTest1;
  std::uint16_t attribute = cmd::kAttributeAll;
  std::uint16_t flags = 0;
  std::uint16_t meaningDisplay = 0;
  std::uint16_t choicesFromDesk = 1;
};

// Unknown codes read as the defaults (Test1, all, both meanings).
QuizOptions TestOptionsFromStored(const StoredQuizOptions& stored);
StoredQuizOptions StoredFromTestOptions(const QuizOptions& options);

// The options of a newly entered Test screen: the stored ones with "display
// choices later" switched off for the screen.
QuizOptions TestScreenOptions(const StoredQuizOptions& stored);

// The Test Options dialog in print mode starts with everything at 0 / off.
QuizOptions PrintModeOptions();
// OK in print mode: false (after "First, please, enter the number of questions
// ...") when the count is 0 or less; the dialog then stays open.
bool AcceptPrintModeOptions(const QuizOptions& options);

// The five attribute radio-button texts, in order, with their '&'.
extern const std::array<const char*, 5> kAttributeTexts;
// A text without its '&' marks.
std::string WithoutAmpersand(const char* text);
const char* StyleName(TestStyle style);           // "Test1" ...
const char* DisplayName(MeaningDisplay display);  // "Meaning+2nd Meaning" ...

// The list line of a test item: "(Test1, Meaning, 5) All Study Indices".
std::string TestItemLine(const QuizOptions& item);

}  // namespace tallomere
