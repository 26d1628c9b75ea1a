/*
 * Fills in a missing or empty HOME from the password database entry of the real user id.
 */
#include "app/platform/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tallomere {

void TakeHomeFromAccountWhenUnset() {
  if (const char* home = std::getenv("HOME"); home && *home) return;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit; 16384 bytes are taken then.
  if (size <= 0) size = 16384;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir || !*found->pw_dir)
    return;
  setenv("HOME", found->pw_dir, 1);
}

}  // namespace tallomere
