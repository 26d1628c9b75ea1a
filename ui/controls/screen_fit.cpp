/*
 * Catches the show events of the whole application and fits each window, frame included, into the
 * free area of its screen. FitIntoArea does the arithmetic on the frame, and the filter turns the
 * result back into a client rectangle. The filter lets every event go on to its receiver.
 */
#include "ui/controls/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tallomere {

namespace {

class WindowFitter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || widget->isMaximized() || widget->isFullScreen()) return false;
    const QScreen* screen = widget->screen();
    if (!screen) return false;
    // The frame (title bar and borders) must fit, the client area is set.
    const QRect frame = widget->frameGeometry();
    const QRect client = widget->geometry();
    const QRect fitted = FitIntoArea(frame, screen->availableGeometry());
    if (fitted == frame) return false;
    // setGeometry takes the client area, so the frame's thickness is taken off again: with the
    // frame's top at 0 and the client's at 30, a frame fitted to top 20 puts the client at 50.
    widget->setGeometry(fitted.adjusted(client.left() - frame.left(), client.top() - frame.top(),
                                        client.right() - frame.right(),
                                        client.bottom() - frame.bottom()));
    return false;
  }
};

}  // namespace

QRect FitIntoArea(const QRect& rect, const QRect& area) {
  if (area.isEmpty()) return rect;
  QRect fitted(rect.topLeft(),
               QSize(std::min(rect.width(), area.width()), std::min(rect.height(), area.height())));
  // With an area from 0 to 999, a rectangle at 900 that is 300 wide ends at 1199 and moves to 700.
  // As the size already fits, the left and top moves below cannot push it out on the other side.
  if (fitted.right() > area.right()) fitted.moveRight(area.right());
  if (fitted.bottom() > area.bottom()) fitted.moveBottom(area.bottom());
  if (fitted.left() < area.left()) fitted.moveLeft(area.left());
  if (fitted.top() < area.top()) fitted.moveTop(area.top());
  return fitted;
}

void KeepWindowsOnScreen(QApplication& application) {
  application.installEventFilter(new WindowFitter(&application));
}

}  // namespace tallomere
