#include "ui/controls/window_keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace tallomere {

bool IsWindowCommandKey(const QWidget* widget, const QKeyEvent* key) {
  const QKeySequence pressed(key->keyCombination());
  for (const QAction* action : widget->window()->actions())
    if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
  return false;
}

}  // namespace tallomere
