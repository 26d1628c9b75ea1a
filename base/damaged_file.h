#pragma once

#include <string>

namespace tallomere {

// The name under which a damaged file is kept aside: "<path>.damaged", or when
// that exists already "<path>.damaged.2", "<path>.damaged.3", and so on.
std::string DamagedCopyName(const std::string& path);

// Moves a damaged file aside under DamagedCopyName; the new path, or an empty
// text when the move failed.
std::string KeepDamagedFile(const std::string& path);

}  // namespace tallomere
