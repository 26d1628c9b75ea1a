// Draws the program's icon, an open book on a navy tile, at the sizes of the
// desktop's icon theme: OUT/hicolor/NxN/apps/tallomere.png. Run by the build.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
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

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUT\n");
    return 2;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QString("%1/hicolor/%2x%2/apps").arg(argv[1]).arg(size);
    if (!QDir().mkpath(folder) || !DrawIcon(size).save(folder + "/tallomere.png")) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
