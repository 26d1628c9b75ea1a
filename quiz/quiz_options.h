#pragma once

// The test options: the Test screen's and each test-file item's. The profile
// keeps them as command codes and a flag word:
//   style      32811 Test1 (word -> meaning), 32810 Test2 (meaning -> word),
//              32809 Test3 (spelling)
//   attribute  32785 all, 32792 lower, 32782 zero only, 32783 check only,
//              32786 master only
//   flags      bit 0 uppercase word, bit 1 display choices later,
//              bit 2 exercise edit box, bit 3 voice question first
//   meaning display 0 meaning + 2nd meaning, 1 meaning only, 2 2nd meaning only
//   extract choices from Desk 0 / 1

#include <array>
#include <cstdint>
#include <string>

namespace tallomere {

enum class TestStyle { kTest1 = 0, kTest2 = 1, kTest3 = 2 };
enum class TestAttribute { kAll = 0, kLower = 1, kZeroOnly = 2, kCheckOnly = 3, kMasterOnly = 4 };
enum class MeaningDisplay { kBoth = 0, kMeaningOnly = 1, kSecondOnly = 2 };

inline constexpr std::uint16_t kTest1Code = 32811;
inline constexpr std::uint16_t kTest2Code = 32810;
inline constexpr std::uint16_t kTest3Code = 32809;
inline constexpr std::uint16_t kAttributeAllCode = 32785;
inline constexpr std::uint16_t kAttributeLowerCode = 32792;
inline constexpr std::uint16_t kAttributeZeroCode = 32782;
inline constexpr std::uint16_t kAttributeCheckCode = 32783;
inline constexpr std::uint16_t kAttributeMasterCode = 32786;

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
  std::uint16_t style = kTest1Code;
  std::uint16_t attribute = kAttributeAllCode;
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
