/*
 * Loads the built-in pictures and paints paper from the skin. A picture named ahead travels from
 * the decoding thread to the window thread through its own promise and future; others are decoded
 * on the spot. Decoding stops at a QImage, and the palette colours and the pixmap are left to
 * LoadProgramPicture on the window's side.
 */
#include "ui/controls/skin.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <array>
#include <future>
#include <utility>
#include <vector>

#include "base/language.h"
#include "ui/controls/font_faces.h"

// Kept outside the namespace because Q_INIT_RESOURCE does not work inside one.
inline void InitTallomereResources() { Q_INIT_RESOURCE(tallomere); }

namespace tallomere {

namespace {

void RegisterResources() {
  static const bool done = [] {
    InitTallomereResources();
    return true;
  }();
  (void)done;
}

QImage DecodeProgramPicture(const QString& name) {
  return QImage(QStringLiteral(":/pictures/") + name);
}

// The expected pictures: the promises are kept by the decoding thread, the
// futures taken on the window thread.
struct ExpectedPictures {
  std::vector<std::pair<QString, std::promise<QImage>>> promised;
  std::vector<std::pair<QString, std::future<QImage>>> pending;
};

ExpectedPictures& Expected() {
  static ExpectedPictures expected;
  return expected;
}

}  // namespace

void InitUiResources() {
  // The language index is read here once, so it has to be set before the first call; a later
  // change has no effect on the substitutions.
  static const bool done = [] {
    RegisterResources();
    InstallFaceSubstitutions(Program().languageIndex);
    return true;
  }();
  (void)done;
}

// Both lists are filled before decoding starts. After that the decoder walks one while
// LoadProgramPicture erases from the other, so they need no lock; adding names during the decoding
// would break this.
void ExpectProgramPictures(const QStringList& names) {
  RegisterResources();
  ExpectedPictures& expected = Expected();
  for (const QString& name : names) {
    std::promise<QImage> promise;
    expected.pending.emplace_back(name, promise.get_future());
    expected.promised.emplace_back(name, std::move(promise));
  }
}

void DecodeExpectedPictures() {
  // For one run only: set_value throws on a promise that already has its value.
  for (auto& [name, promise] : Expected().promised) promise.set_value(DecodeProgramPicture(name));
}

QPixmap LoadProgramPicture(const QString& name) {
  InitUiResources();
  auto& pending = Expected().pending;
  const auto expected = std::find_if(pending.begin(), pending.end(),
                                     [&name](const auto& entry) { return entry.first == name; });
  QImage image;
  if (expected != pending.end()) {
    // Blocks until the decoder delivers, and for ever if it is never run. A future gives its value
    // once, so the entry is removed and a second load of the name decodes the picture afresh.
    image = expected->second.get();
    pending.erase(expected);
  } else {
    image = DecodeProgramPicture(name);
  }
  if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
      image.format() == QImage::Format_MonoLSB) {
    QList<QRgb> table = image.colorTable();
    const QPalette palette = QApplication::palette();
    // Short colour tables are left alone where they end: one of 16 entries gets the first colour
    // but not the second.
    if (table.size() > 7) table[7] = palette.color(QPalette::Button).rgb();
    if (table.size() > 220) table[220] = palette.color(QPalette::Light).rgb();
    image.setColorTable(table);
  }
  return QPixmap::fromImage(std::move(image));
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
  // The second modulo keeps negative faces in range: -1 % 3 is -1, plus 3 is 2, so face -1 takes
  // font 2, and face 4 takes font 1.
  return fonts[((face % 3) + 3) % 3];
}

void TileSkin(QPainter& painter, const QRect& area, const QRect& piece, QPoint origin) {
  const QPixmap tile = Skin().copy(piece);
  // When the skin could not be loaded, nothing is painted.
  if (tile.isNull()) return;
  // The offset is the point of the tiling that falls on the area's corner. An area at (130, 20)
  // with origin (0, 0) starts 30 pixels into the second tile, so separately painted areas join
  // without a seam.
  painter.drawTiledPixmap(area, tile, area.topLeft() - origin);
}

}  // namespace tallomere
