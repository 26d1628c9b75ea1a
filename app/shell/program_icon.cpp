#include "app/shell/program_icon.h"

namespace tallomere {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128})
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/tallomere.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace tallomere
