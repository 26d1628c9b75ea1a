/*
 * Replaces a file by writing a temporary beside it and renaming that over the target in Commit, so
 * the old content stays until the new is complete. Special files such as devices are written
 * directly instead, and device_ >= 0 marks that case. The order is Open, Write, Commit; a
 * temporary not committed is removed by the next Open or the destructor.
 */
#include "base/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace tallomere {

namespace fs = std::filesystem;

namespace {

// Links followed at most, as the system itself follows them.
constexpr int kMostLinks = 40;

// The longest file name the file systems here take, in bytes.
constexpr std::size_t kLongestName = 255;
constexpr std::string_view kPartSuffix = ".part";

}  // namespace

bool IsSpecialFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Links are followed, so a link to a device counts as special; a missing file does not.
  return !ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

std::string FileBehindLinks(const std::string& path) {
  fs::path file = path;
  for (int i = 0; i < kMostLinks; ++i) {
    std::error_code ec;
    // A dangling link still leads to its missing target, so the file is created there and the link
    // survives.
    if (!fs::is_symlink(fs::symlink_status(file, ec))) break;
    const fs::path target = fs::read_symlink(file, ec);
    if (ec) break;
    // A relative target counts from the link's own folder: "/a/b" pointing to "c" gives "/a/c".
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file.string();
}

std::string TemporaryPathBeside(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // At most 250 bytes of the name are kept, so that with the five of ".part" it fits in 255.
  std::size_t end = std::min(target.size(), nameStart + kLongestName - kPartSuffix.size());
  // After a cut, steps back over UTF-8 continuation bytes so that no character is split.
  if (end < target.size())
    while (end > nameStart && (static_cast<unsigned char>(target[end]) & 0xC0) == 0x80) --end;
  return target.substr(0, end) + std::string(kPartSuffix);
}

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::Discard() {
  if (device_ >= 0) ::close(device_);
  device_ = -1;
  if (file_.IsOpen()) file_.Close();
  if (!temporary_.empty()) RemoveFile(temporary_);
  temporary_.clear();
}

bool ReplacingFile::Open(const std::string& path) {
  Discard();
  if (IsSpecialFile(path)) {
    target_ = path;
    device_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    return device_ >= 0;
  }
  target_ = FileBehindLinks(path);
  struct stat held {};
  // The existing file's permission bits, for Commit to pass on; -1 when there is none.
  mode_ = ::stat(target_.c_str(), &held) == 0 ? static_cast<int>(held.st_mode & 07777) : -1;
  temporary_ = TemporaryPathBeside(target_);
  if (file_.Open(temporary_, BinaryFile::Mode::kCreate)) return true;
  // Forgotten, so that Discard does not remove a file that was not opened here.
  temporary_.clear();
  return false;
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (device_ < 0)
    return file_.IsOpen() && (bytes.empty() || file_.Write(bytes.data(), bytes.size()));
  while (!bytes.empty()) {
    // A write may take only part of the bytes; the loop goes on with the rest, and starts again
    // when a signal interrupted it.
    const ssize_t n = ::write(device_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool ReplacingFile::Commit() {
  if (device_ >= 0) {
    const bool closed = ::close(device_) == 0;
    // Cleared even when close failed, so the descriptor is not closed a second time.
    device_ = -1;
    return closed;
  }
  // Data is synced and the mode set before the rename, so the target's name never leads to a
  // half-written file or one with other permissions.
  if (!file_.IsOpen() || !file_.Sync() || !file_.Close() ||
      (mode_ >= 0 && ::chmod(temporary_.c_str(), static_cast<mode_t>(mode_)) != 0) ||
      !RenameFile(temporary_, target_)) {
    Discard();
    return false;
  }
  // The temporary's name is gone after the rename, so Discard has nothing left to remove.
  temporary_.clear();
  const std::string folder = fs::path(target_).parent_path().string();
  SyncPath(folder.empty() ? std::string(".") : folder);  // the rename itself
  return true;
}

}  // namespace tallomere
