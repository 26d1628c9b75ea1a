#include "app/shell/start_preloader.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <fstream>
#include <iterator>

#include "ui/controls/skin.h"

namespace tallomere {

namespace {

// The font file's bytes; empty when it cannot be read.
QByteArray ReadFontFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return QByteArray::fromStdString(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

}  // namespace

StartPreloader::StartPreloader(const std::string& pronunciationFont)
    : fonts_(fontsRead_.get_future().share()) {
  ExpectProgramPictures({QStringLiteral("TOOLBARHI"), QStringLiteral("BTTN256"),
                         QStringLiteral("lcd_face"), QStringLiteral("lcd_digits"),
                         QStringLiteral("lcd_lamps"), QStringLiteral("tree_icons"),
                         QStringLiteral("title")});
  pictureThread_ = std::thread(DecodeExpectedPictures);
  fontThread_ = std::thread([this, pronunciationFont] {
    FcInit();
    const QByteArray font = ReadFontFile(pronunciationFont);
    const int fontId = font.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(font);
    // Laying out a line in the default font fills the font list and the
    // default font's fallbacks, which every thread shares.
    (void)QFontMetrics(QFont()).height();
    fontsRead_.set_value(fontId);
  });
}

StartPreloader::~StartPreloader() {
  fontThread_.join();
  pictureThread_.join();
}

int StartPreloader::WaitForFonts() { return fonts_.get(); }

}  // namespace tallomere
