/*
 * Makes the pointer from a built-in picture once, its hot spot at pixel (1, 1).
 */
#include "ui/controls/pointers.h"

#include "ui/controls/skin.h"

namespace tallomere {

const QCursor& ProgramPointer() {
  static const QCursor pointer(LoadProgramPicture(QStringLiteral("pointer")), 1, 1);
  return pointer;
}

}  // namespace tallomere
