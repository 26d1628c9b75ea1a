/*
 * Tries suffixes in turn until a name beside the damaged file is free, then renames the file to
 * that name.
 */
#include "base/damaged_file.h"

#include <cstdio>
#include <filesystem>

namespace tallomere {

std::string DamagedCopyName(const std::string& path) {
  const auto taken = [](const std::string& name) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link also counts as taken.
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

}  // namespace tallomere
