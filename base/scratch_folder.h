#pragma once

// Scratch files (the spoken word's sound, a copy of an index to read) live in
// a folder of the process's own, made on first use in the system's temporary
// folder with access for the user alone: in the shared temporary folder any
// user could put a link or a pipe at a file name known beforehand, and a
// write would then go into a file of the link's choosing.

#include <string>

namespace tallomere {

// The folder's path; empty when it cannot be made. The folder is removed at
// a normal exit of the process.
std::string ScratchFolder();

// Removes the folder with what is left in it; a later use makes a new one.
void RemoveScratchFolder();

}  // namespace tallomere
