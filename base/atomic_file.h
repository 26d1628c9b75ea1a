#pragma once

#include <string>
#include <string_view>

namespace tallomere {

// Writes the bytes to "<path>.part", flushes it to the disk, then renames it over
// the path, so that a crash or a full disk never leaves half a file: the path
// holds either its old content or the new one. False (and no temporary file
// left behind) when anything fails. A symbolic link stays, and a device or a
// named pipe is written into (ReplacingFile).
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace tallomere
