// Restore of any archive into a program folder with a small English folder:
// whatever the entries, nothing lands outside the language folders.

#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "wordlists/backup.h"

namespace {

class NoHost final : public tallomere::IArchiveHost {
 public:
  bool Suspend() override { return true; }
  bool Resume() override { return true; }
  bool OpensLanguage(int) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  namespace fs = std::filesystem;
  const std::string& folder = fuzz::ProgramFolder();
  const std::string archive = folder + "fuzz.VBK";
  fuzz::WriteBytes(folder + "English/English.usr", "");
  fuzz::WriteBytes(archive, fuzz::Bytes(data, size));
  NoHost host;
  RestoreBackup(archive, host);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool known = name == "fuzz.VBK" || name == "English" || name == "Japanese" ||
                       name == "Korean" || name == "Mongolian" || name == "backup.pending" ||
                       name.rfind("before-restore-", 0) == 0;
    if (!known) std::abort();  // an entry escaped the language folders
  }
  return 0;
}
