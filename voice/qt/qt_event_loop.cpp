/*
 * Queues a task on the application object, so it runs in that object's thread.
 */
#include "voice/qt/qt_event_loop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace tallomere {

void QtEventLoop::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

}  // namespace tallomere
