#pragma once

// The files the program is supplied with: the pronunciation font, the mini
// dictionary, the supplied voices (the voice folder with their table records
// and index entries), the starter words and the help. A program folder that
// lacks some of them receives them from the folder the program was installed
// with.

#include <string>
#include <vector>

namespace tallomere {

// The supplied files and folders, relative to a program folder.
const std::vector<std::string>& SuppliedDataPaths();

// Copies every supplied file that is in 'from' and missing in the program
// folder 'to' (both ending with '/'), folders file by file. Each copy is
// written beside its place and renamed into it, so a file is there whole or not
// at all; a file that is there is never replaced. The voice table and its
// index come together or not at all. The number of files copied.
int CopyMissingSuppliedData(const std::string& from, const std::string& to);

}  // namespace tallomere
