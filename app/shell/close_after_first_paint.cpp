#include "app/shell/close_after_first_paint.h"

#include <QEvent>
#include <QTimer>

namespace tallomere {

CloseAfterFirstPaint::CloseAfterFirstPaint(QWidget* window, int milliseconds)
    : QObject(window), window_(window), milliseconds_(milliseconds) {
  window->installEventFilter(this);
}

bool CloseAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Paint) {
    window_->removeEventFilter(this);
    // Counted from the end of this paint: the timer fires once the loop runs again.
    QTimer::singleShot(milliseconds_, window_.data(), &QWidget::close);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tallomere
