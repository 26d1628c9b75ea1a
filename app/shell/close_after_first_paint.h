#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tallomere {

// `--close-after MS`: closes a window through its normal close path MS
// milliseconds after it was first painted, so a start that is timed as a whole
// command includes everything up to the first picture on the screen.
class CloseAfterFirstPaint final : public QObject {
 public:
  CloseAfterFirstPaint(QWidget* window, int milliseconds);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  int milliseconds_;
};

}  // namespace tallomere
