/*
 * Runs two threads beside the caller: one decodes the named pictures, the other loads the fonts
 * and delivers the font id through a promise. WaitForFonts blocks on the matching future.
 * Destruction joins both threads.
 */
#include "app/shell/start_preloader.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <string>

#include "base/atomic_file.h"
#include "ui/controls/skin.h"

namespace tallomere {

StartPreloader::StartPreloader(const std::string& pronunciationFont)
    : fonts_(fontsRead_.get_future().share()) {
  ExpectProgramPictures({QStringLiteral("TOOLBARHI"), QStringLiteral("BTTN256"),
                         QStringLiteral("lcd_face"), QStringLiteral("lcd_digits"),
                         QStringLiteral("lcd_lamps"), QStringLiteral("tree_icons"),
                         QStringLiteral("title")});
  // The names are handed over before this thread starts, since it decodes the expected ones.
  pictureThread_ = std::thread(DecodeExpectedPictures);
  fontThread_ = std::thread([this, pronunciationFont] {
    FcInit();
    std::string font;
    const int fontId =
        ReadWholeFile(pronunciationFont, font) && !font.empty()
            ? QFontDatabase::addApplicationFontFromData(QByteArray::fromStdString(font))
            : -1;
    // Laying out a line in the default font fills the font list and the
    // default font's fallbacks, which every thread shares.
    (void)QFontMetrics(QFont()).height();
    // Set last, so waiters go on only after the line has been laid out.
    fontsRead_.set_value(fontId);
  });
}

StartPreloader::~StartPreloader() {
  fontThread_.join();
  pictureThread_.join();
}

// A shared future can be read repeatedly; the application asks at start and again at exit.
int StartPreloader::WaitForFonts() { return fonts_.get(); }

}  // namespace tallomere
