/*
 * Builds the per-language paths from the one shared ProgramState as it stands at each call, so the
 * folder and language must be set before a path is asked for.
 */
#include "base/language.h"

namespace tallomere {

namespace {
// In the order of the index constants, kEnglish to kMongolian.
constexpr const char* kLanguageNames[kLanguageCount] = {"English", "Japanese", "Korean",
                                                        "Mongolian"};
}  // namespace

const char* LanguageName(int languageIndex) {
  if (languageIndex < 0 || languageIndex >= kLanguageCount) return kLanguageNames[kEnglish];
  return kLanguageNames[languageIndex];
}

ProgramState& Program() {
  static ProgramState state;
  return state;
}

std::string LanguageFolder() {
  // No slash is put before the name because programFolder ends with one: "/x/" and index 2 give
  // "/x/Korean/".
  return Program().programFolder + LanguageName(Program().languageIndex) + "/";
}

std::string LanguageFilePath(std::string_view baseName, std::string_view extension) {
  std::string path = LanguageFolder();
  path.append(baseName);
  path.append(extension);
  return path;
}

std::string LanguageFile(std::string_view extension) {
  return LanguageFilePath(LanguageName(Program().languageIndex), extension);
}

int ClampLanguageIndex(int stored, bool mongolianAllowed) {
  if (stored < 0 || stored >= kLanguageCount) return kEnglish;
  // A stored 3 becomes 0 when Mongolian is not allowed.
  if (stored == kMongolian && !mongolianAllowed) return kEnglish;
  return stored;
}

}  // namespace tallomere
