#pragma once

class QKeyEvent;
class QWidget;

namespace tallomere {

// Whether the key is the shortcut of an enabled command of the widget's
// window. A text box that takes such a key for its own editing (Ctrl+Ins
// copies, and on X11 Ctrl+E goes to the line's end) hides the window's
// command while it has the focus; a box that gives way leaves the key to the
// command.
bool IsWindowCommandKey(const QWidget* widget, const QKeyEvent* key);

}  // namespace tallomere
