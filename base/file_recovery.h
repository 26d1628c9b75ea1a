#pragma once

// What a damaged file or an interrupted write leaves behind.

#include <string>

namespace tallomere {

// The name under which a damaged file is kept aside: "<path>.damaged", or when
// that exists already "<path>.damaged.2", "<path>.damaged.3", and so on.
std::string DamagedCopyName(const std::string& path);

// Moves a damaged file aside under DamagedCopyName; the new path, or an empty
// text when the move failed.
std::string KeepDamagedFile(const std::string& path);

// Removes the temporaries of writes that were interrupted (WriteFileAtomically's
// "<name>.part") from the folder and every folder below it.
void RemovePartFiles(const std::string& folder);

}  // namespace tallomere
