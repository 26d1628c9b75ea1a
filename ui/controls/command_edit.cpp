#include "ui/controls/command_edit.h"

#include <QKeyEvent>
#include <QMetaObject>

namespace tallomere {

void CCommandEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Posted, so the parent handles the command after this key has been taken.
    QMetaObject::invokeMethod(
        this, [this] { emit commandPosted(command_); }, Qt::QueuedConnection);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace tallomere
