#pragma once

#include <string>
#include <string_view>

#include "base/string_table.h"

namespace tallomere {

// A message of the string table with "%1" replaced by a path or a name.
std::string MessageWith(int id, std::string_view replacement);

// A message of the string table filled printf-style ("%d", "%s").
std::string MessagePrintf(int id, ...);

}  // namespace tallomere
