#pragma once

#include <QIcon>
#include <QImage>

namespace tallomere {

// The program's icon, an open book on a navy tile, drawn at a size: the build
// draws the desktop's icon files with it.
QImage DrawProgramIcon(int size);

// The icon the windows carry. Each size is drawn only when a window list or a
// title bar asks for it, so a start that shows no icon draws none.
QIcon ProgramIcon();

}  // namespace tallomere
