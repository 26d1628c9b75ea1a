#pragma once

#include <string>

namespace tallomere {

// The program folder, in this order: --home DIR; the environment variable
// TALLOMERE_HOME; the executable's own folder when it is writable and not the
// bin folder of an installed program (unless that already is one); otherwise the
// per-user data folder, which on first use receives the supplied data from the
// installed share folder. The result ends with '/'; the folder exists.
std::string ResolveProgramFolder(const std::string& homeOption);

// Where the supplied data is found: the executable's own folder when it holds
// supplied files (a build tree), otherwise the installed share folder
// ("<executable folder>/../share/tallomere/"). Ends with '/'.
std::string SuppliedDataSource();

}  // namespace tallomere
