// The baseline of the desktop program's start-up figures: a bare Qt window of
// the main window's size, shown and closed as soon as the event loop runs, as
// `tallomere --close-after 0` does.
//   /usr/bin/time -v build/bench/bare_window
//   /usr/bin/time -v build/tallomere --home DIR --close-after 0

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(800, 600);
  window.show();
  QTimer::singleShot(0, &window, &QWidget::close);
  return app.exec();
}
