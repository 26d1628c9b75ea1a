/*
 * Gives a test its own folder on disk and points the process-wide program state and settings store
 * at it. As that state is global, only one such object should be alive at a time.
 */
#include "testing/temp_program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/language.h"

namespace tallomere::testing {

TempProgramFolder::TempProgramFolder(int languageIndex) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tallomere-XXXXXX").string();
  // mkdtemp writes the unique name over the X characters, so it needs a string it may change.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
  Program() = ProgramState{};
  Program().programFolder = path_;
  Program().languageIndex = languageIndex;
  // The language folder is worked out from the program state, so the state must be set first.
  std::filesystem::create_directories(LanguagePath());
  SetSettingsStore(&settings_);
}

TempProgramFolder::~TempProgramFolder() {
  // Uninstalled before the member settings_ is destroyed, so that no pointer to it remains.
  SetSettingsStore(nullptr);
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempProgramFolder::LanguagePath() const { return LanguageFolder(); }

void TempProgramFolder::WriteFile(const std::string& relativePath, const std::string& bytes) const {
  const std::filesystem::path full = path_ + relativePath;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string.
std::string TempProgramFolder::ReadFile(const std::string& relativePath) const {
  std::ifstream in(path_ + relativePath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tallomere::testing
