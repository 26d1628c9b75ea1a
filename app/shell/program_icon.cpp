/*
 * Draws the program's picture from vector shapes on a 64 by 64 grid, scaled to the pixel size
 * asked for. The icon engine sends painting and pixmap requests alike to the one drawing function,
 * so both give the same picture. A fresh image is made for each request.
 */
#include "app/shell/program_icon.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace tallomere {

namespace {

class DrawnIconEngine final : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    // The shorter side sets the image size and drawImage stretches it over the rect: a 32 by 16
    // rect gets a 16 by 16 image.
    painter->drawImage(rect, DrawProgramIcon(std::min(rect.width(), rect.height())));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(DrawProgramIcon(std::min(size.width(), size.height())));
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
  }
  // The engine has no state, so a new one equals a copy.
  QIconEngine* clone() const override { return new DrawnIconEngine; }
};

}  // namespace

QImage DrawProgramIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, which would show around the tile's rounded corners.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);
  // The tile.
  QLinearGradient tile(0, 0, 0, 64);
  tile.setColorAt(0, QColor(40, 60, 130));
  tile.setColorAt(1, QColor(10, 20, 70));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  // The two pages, curved towards the spine.
  const QColor paper(255, 248, 220);
  p.setPen(QPen(QColor(180, 150, 90), 1.2));
  p.setBrush(paper);
  // The sign mirrors the page about the spine at x = 32, putting the outer edges at 8 and 56.
  for (const int side : {-1, 1}) {
    QPainterPath page;
    page.moveTo(32, 20);
    page.cubicTo(32 + side * 8, 15, 32 + side * 18, 15, 32 + side * 24, 18);
    page.lineTo(32 + side * 24, 48);
    page.cubicTo(32 + side * 18, 45, 32 + side * 8, 45, 32, 50);
    page.closeSubpath();
    p.drawPath(page);
  }
  // Lines of words on the pages, and a red bookmark.
  p.setPen(QPen(QColor(90, 70, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
  for (int line = 0; line < 4; ++line) {
    const double y = 25 + line * 5.5;
    p.drawLine(QPointF(14, y), QPointF(27, y + 1));
    p.drawLine(QPointF(37, y + 1), QPointF(50, y));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 40, 40));
  QPainterPath ribbon;
  ribbon.moveTo(44, 17);
  ribbon.lineTo(49, 17);
  ribbon.lineTo(49, 30);
  ribbon.lineTo(46.5, 27);
  ribbon.lineTo(44, 30);
  ribbon.closeSubpath();
  p.drawPath(ribbon);
  return image;
}

// QIcon takes ownership of the engine.
QIcon ProgramIcon() { return QIcon(new DrawnIconEngine); }

}  // namespace tallomere
