#include "app/shell/start_preloader.h"

#include <fontconfig/fontconfig.h>

#include <QStringList>

#include "ui/controls/skin.h"

namespace tallomere {

StartPreloader::StartPreloader() : fonts_(fontsRead_.get_future().share()) {
  ExpectProgramPictures({QStringLiteral("TOOLBARHI"), QStringLiteral("BTTN256"),
                         QStringLiteral("lcd_face"), QStringLiteral("lcd_digits"),
                         QStringLiteral("lcd_lamps"), QStringLiteral("tree_icons"),
                         QStringLiteral("title")});
  thread_ = std::thread([this] {
    FcInit();
    fontsRead_.set_value();
    DecodeExpectedPictures();
  });
}

StartPreloader::~StartPreloader() { thread_.join(); }

void StartPreloader::WaitForFonts() { fonts_.wait(); }

}  // namespace tallomere
