#pragma once

#include <string>

#include "base/settings_store.h"

namespace tallomere::testing {

// A fresh program folder in the system's temporary folder for one test: sets the
// process-wide program folder and language, installs an in-memory settings
// store, and removes everything when the test ends.
class TempProgramFolder {
 public:
  explicit TempProgramFolder(int languageIndex = 0);
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::string& Path() const { return path_; }  // ends with '/'
  std::string LanguagePath() const;                  // language folder, ends with '/'
  MemorySettingsStore& SettingsStore() { return settings_; }

  // Helpers for fixtures.
  void WriteFile(const std::string& relativePath, const std::string& bytes) const;
  std::string ReadFile(const std::string& relativePath) const;

 private:
  std::string path_;
  MemorySettingsStore settings_;
};

}  // namespace tallomere::testing
