// The baseline of the desktop program's start-up figures: a bare Qt window of
// the main window's size, shown and closed as soon as it was first painted, as
// `tallomere --close-after 0` does.
//   /usr/bin/time -v build/bench/bare_window
//   /usr/bin/time -v build/tallomere --home DIR --close-after 0

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (!painted_) QTimer::singleShot(0, this, &QWidget::close);
    painted_ = true;
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.resize(800, 600);
  window.show();
  return app.exec();
}
