/*
 * Hands out one private scratch folder per process and deletes it at exit. Both functions work on
 * the same path under one lock, and an empty path means that no folder exists at present.
 */
#include "base/scratch_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace tallomere {

namespace {

// A local static is built on first call, so the lock is ready even for code that runs before main.
std::mutex& FolderLock() {
  static std::mutex lock;
  return lock;
}

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string ScratchFolder() {
  const std::lock_guard<std::mutex> guard(FolderLock());
  std::string& folder = Folder();
  // Later calls get the folder already made, so everything in the process shares one.
  if (!folder.empty()) return folder;
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) temporary = "/tmp";
  // mkdtemp makes the folder under a new name, readable by the user alone.
  std::string pattern = (temporary / "tallomere-XXXXXX").string();
  // mkdtemp overwrites the X's in pattern with the name it chose, so pattern holds the real path
  // afterwards. On failure folder stays empty and the next call tries again.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  folder = pattern;
  // Being static, this registers the handler once, even if the folder is removed and made again.
  // It comes after Folder() built its string, so at exit the handler runs before that string is
  // destroyed.
  static const bool removedAtExit = std::atexit(RemoveScratchFolder) == 0;
  (void)removedAtExit;
  return folder;
}

void RemoveScratchFolder() {
  const std::lock_guard<std::mutex> guard(FolderLock());
  std::string& folder = Folder();
  if (folder.empty()) return;
  std::error_code error;
  // The error_code form keeps a failed removal from throwing, which would end the process if it
  // happened in the exit handler.
  std::filesystem::remove_all(folder, error);
  folder.clear();
}

}  // namespace tallomere
