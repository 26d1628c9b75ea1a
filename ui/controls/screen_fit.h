#pragma once

#include <QRect>

class QApplication;

namespace tallomere {

// A window rectangle shrunk to the size of the area when it is larger, then
// moved inside it: a placement saved at another scale factor or on a larger
// screen never opens partly off the screen.
QRect FitIntoArea(const QRect& rect, const QRect& area);

// Fits every top-level window into the available geometry of its screen each
// time it is shown (dialogs centred on a large main window included).
void KeepWindowsOnScreen(QApplication& application);

}  // namespace tallomere
