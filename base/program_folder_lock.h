#pragma once

namespace tallomere {

enum class ProgramFolderLock { kHeld, kInUse, kUnavailable };

// Takes the exclusive hold of the current program folder ("Tallomere.lock" in
// it) for the rest of the process, so that the desktop program and the tool's
// commands never work on the same files at once; a folder where the lock file
// cannot be made (a read-only folder) is held itself. kInUse: another process
// holds it; kUnavailable: neither can be held, and no hold is taken. Taking it
// again for the same folder keeps the hold.
ProgramFolderLock LockProgramFolder();

}  // namespace tallomere
