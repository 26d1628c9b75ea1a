#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tallomere {

// The four languages the program can work on. The name is the language folder's
// name and the base name of every per-language file.
inline constexpr int kLanguageCount = 4;
inline constexpr int kEnglish = 0;
inline constexpr int kJapanese = 1;
inline constexpr int kKorean = 2;
inline constexpr int kMongolian = 3;

// Data version 63 is the current voice format; /oldv selects 50, the older
// 8-bit voice sample format.
inline constexpr int kDataVersionCurrent = 63;
inline constexpr int kDataVersionOld = 50;

inline constexpr std::string_view kApplicationTitle = "Tallomere 6.7";

const char* LanguageName(int languageIndex);

// Process-wide state fixed at start-up.
struct ProgramState {
  std::string programFolder;  // ends with '/'
  int languageIndex = kEnglish;
  int dataVersion = kDataVersionCurrent;
  bool mongolianAllowed = false;
};

ProgramState& Program();

// "<program folder><Language>/".
std::string LanguageFolder();
// "<program folder><Language>/<base><extension>", e.g. LanguageFilePath("English", ".fat").
std::string LanguageFilePath(std::string_view baseName, std::string_view extension);
// "<program folder><Language>/<Language><extension>".
std::string LanguageFile(std::string_view extension);

// Language index read from the settings store, with its range rule: values outside
// 0..3 become English, and Mongolian only stays when it is allowed.
int ClampLanguageIndex(int stored, bool mongolianAllowed);

}  // namespace tallomere
