// The entry name checks of restore on any name, read in its language's code
// page when it is not UTF-8 (as restore reads a name not flagged as UTF-8): a
// name they pass stays, as a path below the program folder, inside the
// working folder of its language.

#include <cstdlib>
#include <filesystem>

#include "base/code_page.h"
#include "base/language.h"
#include "fuzz/fuzz_support.h"
#include "wordlists/backup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  namespace fs = std::filesystem;
  std::string name(fuzz::Bytes(data, size));
  int language = BackupEntryLanguage(name);
  if (language >= 0 && !IsUtf8(name)) {
    name = ToUtf8(name, LanguageCodePage(language));
    language = BackupEntryLanguage(name);
  }
  if (!IsSafeBackupEntry(name)) return 0;
  if (language < 0) std::abort();
  const fs::path folder =
      fs::path("/program") / (std::string(kBackupPrefix) + LanguageName(language));
  const fs::path target = (fs::path("/program") / name).lexically_normal();
  const fs::path inside = target.lexically_relative(folder);
  if (inside.empty() || *inside.begin() == "..")
    std::abort();  // the entry would land outside its working folder
  return 0;
}
