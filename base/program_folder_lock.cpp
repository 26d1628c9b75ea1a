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
  return probe.Open(path, BinaryFile::Mode::kOpenOrCreate) ? ProgramFolderLock::kInUse
                                                           : ProgramFolderLock::kUnavailable;
}

}  // namespace tallomere
