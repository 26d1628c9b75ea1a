#include "base/program_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/binary_file.h"
#include "base/language.h"

namespace tallomere {

namespace {

// The hold of a program folder that takes no lock file (a read-only folder),
// taken on the folder itself.
struct FolderHold {
  std::string folder;
  int fd = -1;

  void Release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    folder.clear();
  }
};

ProgramFolderLock HoldFolderItself(FolderHold& hold, const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ProgramFolderLock::kUnavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    hold.fd = fd;
    hold.folder = folder;
    return ProgramFolderLock::kHeld;
  }
  const bool busy = errno == EWOULDBLOCK;
  ::close(fd);
  return busy ? ProgramFolderLock::kInUse : ProgramFolderLock::kUnavailable;
}

}  // namespace

ProgramFolderLock LockProgramFolder() {
  static BinaryFile held;
  static FolderHold folderHeld;
  const std::string& folder = Program().programFolder;
  const std::string path = folder + "Tallomere.lock";
  if (held.IsOpen() && held.Path() == path) return ProgramFolderLock::kHeld;
  if (folderHeld.fd >= 0 && folderHeld.folder == folder) return ProgramFolderLock::kHeld;
  held.Close();
  folderHeld.Release();
  if (held.OpenExclusive(path, BinaryFile::Mode::kOpenOrCreate)) return ProgramFolderLock::kHeld;
  BinaryFile probe;
  if (probe.Open(path, BinaryFile::Mode::kOpenOrCreate)) return ProgramFolderLock::kInUse;
  // A lock file this user may only read (left by a run as another user) is
  // held just the same: the hold needs no write.
  if (held.OpenExclusive(path, BinaryFile::Mode::kReadOnly)) return ProgramFolderLock::kHeld;
  if (probe.Open(path, BinaryFile::Mode::kReadOnly)) return ProgramFolderLock::kInUse;
  // Without a lock file to be had, two processes would each go on unheld and
  // write the same dictionary at once.
  return HoldFolderItself(folderHeld, folder);
}

}  // namespace tallomere
