#include "profile/supplied_data.h"

#include <filesystem>
#include <system_error>

namespace tallomere {

namespace fs = std::filesystem;

namespace {

// The voice table and its index: one store, which comes whole or not at all.
constexpr char kVoiceTable[] = "NorlVoca.pat";
constexpr char kVoiceIndex[] = "NorlVoca.pix";

// Copies one file to "<target>.part", then renames it into place. A copy that
// fails (a full disk) leaves nothing behind.
bool CopyFileWhole(const fs::path& source, const fs::path& target) {
  std::error_code error;
  if (fs::exists(target, error)) return false;
  fs::create_directories(target.parent_path(), error);
  fs::path part = target;
  part += ".part";
  if (fs::copy_file(source, part, fs::copy_options::overwrite_existing, error))
    fs::rename(part, target, error);
  if (!error) return true;
  fs::remove(part, error);
  return false;
}

}  // namespace

const std::vector<std::string>& SuppliedDataPaths() {
  static const std::vector<std::string> paths = {
      "Pronun.ttf",   "ekesdic.idx",  "ekesdic.dat", "WordNet-LICENSE.txt",
      "NorlVoca.pat", "NorlVoca.pix", "pronun",      "starter",
      "help"};
  return paths;
}

int CopyMissingSuppliedData(const std::string& from, const std::string& to) {
  std::error_code error;
  if (fs::equivalent(from, to, error)) return 0;
  int copied = 0;
  bool tableCopied = false;
  for (const std::string& name : SuppliedDataPaths()) {
    const fs::path source = fs::path(from) / name;
    if (fs::is_regular_file(source, error)) {
      const fs::path target = fs::path(to) / name;
      if (CopyFileWhole(source, target)) {
        ++copied;
        tableCopied = tableCopied || name == kVoiceTable;
      } else if (name == kVoiceIndex && tableCopied && !fs::exists(target, error)) {
        // A table without its index would hide every supplied voice: the store
        // made empty in their place instead receives their records at the start.
        fs::remove(fs::path(to) / kVoiceTable, error);
        --copied;
      }
      continue;
    }
    if (!fs::is_directory(source, error)) continue;
    for (auto it = fs::recursive_directory_iterator(source, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (error) break;
      if (!it->is_regular_file(error)) continue;
      // The entry's path is the source's joined with the names below it, so the
      // names are taken lexically: no link is resolved and no path component
      // stat'ed for each file.
      const fs::path target = fs::path(to) / name / it->path().lexically_relative(source);
      copied += CopyFileWhole(it->path(), target) ? 1 : 0;
    }
  }
  return copied;
}

}  // namespace tallomere
