#pragma once

#include <QIcon>

namespace tallomere {

// The program's icon, an open book on a navy tile, in the sizes a window list
// and title bars ask for. Its pictures are read when a window first needs them.
QIcon ProgramIcon();

}  // namespace tallomere
