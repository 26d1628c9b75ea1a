#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace tallomere {

// The title picture: a borderless popup of the picture's size centred over
// its owner (over the screen while the owner is not yet visible). It closes
// itself after 2,750 ms; while it is shown, any key or mouse-button press in
// any window of the program closes it and is eaten.
class CTitlePicture final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShowMilliseconds = 2750;

  // Shows the picture; nothing happens while one is shown already.
  static CTitlePicture* ShowTitlePicture(QWidget* owner);
  // The one shown now, or nullptr.
  static CTitlePicture* Current();

  ~CTitlePicture() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit CTitlePicture(QWidget* owner);
  void Finish();

  QPixmap picture_;
  QPointer<QWidget> owner_;
};

}  // namespace tallomere
