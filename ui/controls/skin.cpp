#include "ui/controls/skin.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <array>

#include "base/language.h"
#include "ui/controls/font_faces.h"

inline void InitTallomereResources() { Q_INIT_RESOURCE(tallomere); }

namespace tallomere {

void InitUiResources() {
  static const bool done = [] {
    InitTallomereResources();
    InstallFaceSubstitutions(Program().languageIndex);
    return true;
  }();
  (void)done;
}

QPixmap LoadProgramPicture(const QString& name) {
  InitUiResources();
  QImage image(QStringLiteral(":/pictures/") + name);
  if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
      image.format() == QImage::Format_MonoLSB) {
    QList<QRgb> table = image.colorTable();
    const QPalette palette = QApplication::palette();
    if (table.size() > 7) table[7] = palette.color(QPalette::Button).rgb();
    if (table.size() > 220) table[220] = palette.color(QPalette::Light).rgb();
    image.setColorTable(table);
  }
  return QPixmap::fromImage(image);
}

const QPixmap& Skin() {
  static const QPixmap skin = LoadProgramPicture(QStringLiteral("BTTN256"));
  return skin;
}

const QFont& SkinCaptionFont(int face) {
  static const std::array<QFont, 3> fonts = [] {
    InitUiResources();
    return std::array<QFont, 3>{FaceFont("MS San Serif", 11, QFont::Bold),
                                FaceFont("MS San Serif", 10),
                                FaceFont("MS San Serif", 16, QFont::Bold)};
  }();
  return fonts[((face % 3) + 3) % 3];
}

void TileSkin(QPainter& painter, const QRect& area, const QRect& piece, QPoint origin) {
  const QPixmap tile = Skin().copy(piece);
  if (tile.isNull()) return;
  painter.drawTiledPixmap(area, tile, area.topLeft() - origin);
}

}  // namespace tallomere
