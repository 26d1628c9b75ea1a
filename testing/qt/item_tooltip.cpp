/*
 * Sends a view the help event that a resting mouse would cause, and reads the answer from
 * QToolTip's application-wide state.
 */
#include "testing/qt/item_tooltip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace tallomere::testing {

QString ItemToolTip(QAbstractItemView* view, const QModelIndex& index) {
  QToolTip::hideText();  // it goes after a delay
  // Waiting runs the event loop, which the delayed hiding needs. On a timeout the message takes
  // the place of the tooltip text.
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
    return QStringLiteral("the last tooltip stays");
  QWidget* viewport = view->viewport();
  const QPoint at = view->visualRect(index).center();
  QHelpEvent hover(QEvent::ToolTip, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &hover);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace tallomere::testing
