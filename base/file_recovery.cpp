#include "base/file_recovery.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace tallomere {

std::string DamagedCopyName(const std::string& path) {
  const auto taken = [](const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
  };
  std::string name = path + ".damaged";
  for (int n = 2; taken(name); ++n) name = path + ".damaged." + std::to_string(n);
  return name;
}

std::string KeepDamagedFile(const std::string& path) {
  const std::string aside = DamagedCopyName(path);
  return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
}

void RemovePartFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> parts;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".part")
      parts.push_back(it->path());
  }
  for (const fs::path& part : parts) fs::remove(part, ec);
}

}  // namespace tallomere
