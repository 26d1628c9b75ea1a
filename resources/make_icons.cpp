// Draws the program's icon, an open book on a navy tile, at the sizes of the
// desktop's icon theme: OUT/hicolor/NxN/apps/tallomere.png. Run by the build.

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "app/shell/program_icon.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUT\n");
    return 2;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QString("%1/hicolor/%2x%2/apps").arg(argv[1]).arg(size);
    if (!QDir().mkpath(folder) ||
        !tallomere::DrawProgramIcon(size).save(folder + "/tallomere.png")) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
