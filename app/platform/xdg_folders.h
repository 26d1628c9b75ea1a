#pragma once

namespace tallomere {

// The per-user folders XDG_DATA_HOME and XDG_CONFIG_HOME name are absolute; a
// relative one is taken as not set (the default below the home folder), as
// the XDG base directories ask. Taken as it stood, it put the program folder
// and the settings file below whatever folder the program was started in.
// Called before anything reads them (the application object, the settings).
void IgnoreRelativeXdgFolders();

}  // namespace tallomere
