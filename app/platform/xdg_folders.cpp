/*
 * Removes relative folder variables from the process's environment, so that Qt uses its defaults.
 */
#include "app/platform/xdg_folders.h"

#include <QDir>
#include <QtGlobal>

namespace tallomere {

void IgnoreRelativeXdgFolders() {
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
    if (qEnvironmentVariableIsSet(name) && QDir::isRelativePath(qEnvironmentVariable(name)))
      qunsetenv(name);
}

}  // namespace tallomere
