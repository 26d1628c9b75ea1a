#include "base/program_folder_lock.h"

#include <string>

#include "base/binary_file.h"
#include "base/language.h"

namespace tallomere {

ProgramFolderLock LockProgramFolder() {
  static BinaryFile held;
  const std::string path = Program().programFolder + "Tallomere.lock";
  if (held.IsOpen() && held.Path() == path) return ProgramFolderLock::kHeld;
  held.Close();
  if (held.OpenExclusive(path, BinaryFile::Mode::kOpenOrCreate)) return ProgramFolderLock::kHeld;
  BinaryFile probe;
  if (probe.Open(path, BinaryFile::Mode::kOpenOrCreate)) return ProgramFolderLock::kInUse;
  // A lock file this user may only read (left by a run as another user) is
  // held just the same: the hold needs no write.
  if (held.OpenExclusive(path, BinaryFile::Mode::kReadOnly)) return ProgramFolderLock::kHeld;
  return probe.Open(path, BinaryFile::Mode::kReadOnly) ? ProgramFolderLock::kInUse
                                                       : ProgramFolderLock::kUnavailable;
}

}  // namespace tallomere
