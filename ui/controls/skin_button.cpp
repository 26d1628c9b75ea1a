/*
 * Draws buttons from the state images of the skin, with the caption as live text on top. SetSkin
 * and SetToggle store what to draw, State reads the button's condition, and SourceRect turns both
 * into a rectangle of the skin for paintEvent. The tracked button and its timer are shared by all
 * buttons, so a button gives them up when it is destroyed.
 */
#include "ui/controls/skin_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QTimer>

#include "ui/controls/skin.h"

namespace tallomere {

namespace {

// Only one button is tracked at a time: the one the mouse entered last. A
// 100 ms timer redraws it in its normal state once the cursor has left it.
QPointer<CSkinButton>& TrackedButton() {
  static QPointer<CSkinButton> tracked;
  return tracked;
}

QTimer& TrackingTimer() {
  static QTimer* timer = [] {
    // Owned by the application, so the timer does not outlive it as a plain static object would.
    auto* t = new QTimer(qApp);
    t->setInterval(100);
    QObject::connect(t, &QTimer::timeout, [t] {
      CSkinButton* button = TrackedButton();
      if (!button) {
        t->stop();
        return;
      }
      // The cursor's position is asked for at each tick, so this does not depend on a leave event.
      if (!button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
        t->stop();
        TrackedButton() = nullptr;
        button->update();
      }
    });
    return t;
  }();
  return *timer;
}

}  // namespace

CSkinButton::CSkinButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  setAttribute(Qt::WA_NoSystemBackground);
}

CSkinButton::CSkinButton(const QString& caption, QWidget* parent) : CSkinButton(parent) {
  setText(caption);
}

CSkinButton::~CSkinButton() { StopTracking(); }

void CSkinButton::StopTracking() {
  // Another button may be tracked by now, and its timer must go on running.
  if (TrackedButton() == this) {
    TrackingTimer().stop();
    TrackedButton() = nullptr;
  }
}

void CSkinButton::SetSkin(int sourceX, int sourceY, int width, int height, int style, int face) {
  sourceX_ = sourceX;
  sourceY_ = sourceY;
  width_ = width;
  height_ = height;
  style_ = style;
  face_ = face;
  // With a zero width or height the button keeps its size, and SourceRect uses the button's own
  // measure instead.
  if (width > 0 && height > 0) resize(width, height);
  update();
}

void CSkinButton::SetToggle(bool on) {
  // Stored as a number because SourceRect multiplies by it.
  toggle_ = on ? 1 : 0;
  update();
}

QSize CSkinButton::sizeHint() const {
  return width_ > 0 && height_ > 0 ? QSize(width_, height_) : QSize(56, 40);
}

// 0 is normal, 1 pressed and 3 disabled. Only style 4 gives 3; the other styles show a disabled
// button as a normal one.
int CSkinButton::State() const {
  if (!isEnabled()) return style_ == 4 ? 3 : 0;
  return isDown() ? 1 : 0;
}

QRect CSkinButton::SourceRect() const {
  const int state = State();
  const int w = width_ > 0 ? width_ : width();
  const int h = height_ > 0 ? height_ : height();
  switch (style_) {
    case 1:
      // Four images side by side. With kOvalYellow, on and pressed gives 1 + 2 * 1 = 3, so x is
      // 112 + 3 * 48 = 256.
      return QRect(sourceX_ + (state + 2 * toggle_) * w, sourceY_, w, h);
    case 2:
      return QRect(sourceX_, sourceY_, w, h);
    case 4:
      // Images one below the other: with kColumnYellow, disabled is at y 100 + 2 * 20 = 140. A
      // button toggled on shows the pressed image at 120 whether or not it is held down.
      if (state == 3) return QRect(sourceX_, sourceY_ + 2 * h, w, h);
      return QRect(sourceX_, toggle_ ? sourceY_ + h : sourceY_ + state * h, w, h);
    default:  // 0 and 3
      return QRect(sourceX_ + state * w, sourceY_, w, h);
  }
}

QColor CSkinButton::CaptionColour() const {
  // Faces below 3 keep their dark red when disabled; from 3 on the caption is blue and turns grey.
  // The font repeats after three, so faces 0 and 3 differ in colour only.
  if (face_ < 3) return QColor(102, 0, 0);
  return isEnabled() ? QColor(0, 0, 102) : QColor(128, 128, 128);
}

void CSkinButton::paintEvent(QPaintEvent*) {
  disabled_ = !isEnabled();
  const bool pressed = State() == 1;
  QPainter painter(this);
  painter.drawPixmap(rect(), Skin(), SourceRect());

  // The caption is centred on the face at every size; pressed, it moves one
  // pixel down and two to the right with the face.
  QRect box = rect();
  if (pressed) box.translate(2, 1);

  painter.setFont(SkinCaptionFont(face_));
  const QColor shadow = face_ < 3 ? QColor(252, 253, 234) : QColor(234, 234, 253);
  const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic;
  // The light copy is drawn first, one pixel down and right, so that the dark caption covers it
  // and looks engraved.
  painter.setPen(shadow);
  painter.drawText(box.translated(1, 1), flags, text());
  painter.setPen(CaptionColour());
  painter.drawText(box, flags, text());
  if (hasFocus()) {
    painter.setPen(QPen(CaptionColour(), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel past the rectangle's width and height, so taking 5 off on
    // the right and bottom leaves the same margin of 4 on all sides.
    painter.drawRoundedRect(rect().adjusted(4, 4, -5, -5), 3, 3);
  }
}

void CSkinButton::enterEvent(QEnterEvent* event) {
  CSkinButton* previous = TrackedButton();
  // The timer follows only the newest button, so the one just left has to be redrawn here when the
  // mouse moves straight from one to the other.
  if (previous && previous != this) previous->update();
  TrackedButton() = this;
  update();
  TrackingTimer().start();
  QAbstractButton::enterEvent(event);
}

}  // namespace tallomere
