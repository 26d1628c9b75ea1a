/*
 * Sets a damaged file aside under the first free name, and clears leftover ".part" files from a
 * folder tree.
 */
#include "base/file_recovery.h"

#include <filesystem>
#include <vector>

#include "base/binary_file.h"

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
  return RenameFile(path, aside) ? aside : std::string();
}

void RemovePartFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  // Paths are gathered first and removed after the walk, because it is unspecified whether a
  // running directory iterator notices deletions.
  std::vector<fs::path> parts;
  std::error_code ec;
  // A folder that cannot be read ends the walk without an exception; what was found until then is
  // still removed.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // A folder with this ending stays, and so does a file named just ".part", which has no
    // extension by the library's rule.
    if (it->is_regular_file(typeError) && it->path().extension() == ".part")
      parts.push_back(it->path());
  }
  for (const fs::path& part : parts) RemoveFile(part.string());
}

}  // namespace tallomere
