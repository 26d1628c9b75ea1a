#include "ui/controls/title_picture.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "ui/controls/skin.h"

namespace tallomere {

namespace {
QPointer<CTitlePicture>& Shown() {
  static QPointer<CTitlePicture> shown;
  return shown;
}
}  // namespace

CTitlePicture* CTitlePicture::Current() { return Shown(); }

CTitlePicture* CTitlePicture::ShowTitlePicture(QWidget* owner) {
  if (Shown()) return nullptr;
  auto* picture = new CTitlePicture(owner);
  Shown() = picture;
  picture->show();
  picture->raise();
  return picture;
}

CTitlePicture::CTitlePicture(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(LoadProgramPicture(QStringLiteral("title"))),
      owner_(owner) {
  setAttribute(Qt::WA_DeleteOnClose);
  setCursor(Qt::ArrowCursor);
  setFixedSize(picture_.deviceIndependentSize().toSize());
  QRect area;
  if (owner && owner->isVisible())
    area = owner->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  QRect frame(QPoint(), size());
  frame.moveCenter(area.center());
  move(frame.topLeft());
  qApp->installEventFilter(this);
  QTimer::singleShot(kShowMilliseconds, this, &CTitlePicture::Finish);
}

CTitlePicture::~CTitlePicture() { qApp->removeEventFilter(this); }

void CTitlePicture::Finish() {
  qApp->removeEventFilter(this);
  close();
  // No trace of the picture stays on the owner.
  if (owner_) owner_->update();
}

void CTitlePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

bool CTitlePicture::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Taken, so no shortcut of the program fires: the key press follows.
      event->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
      if (watched->isWidgetType()) {
        QTimer::singleShot(0, this, &CTitlePicture::Finish);
        qApp->removeEventFilter(this);
        return true;  // eaten
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tallomere
