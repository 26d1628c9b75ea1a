#pragma once

#include <QCursor>

namespace tallomere {

// The program's own mouse pointers: the arrow shown over the screens, and the
// voice pointer shown over a text whose voice a click plays.
const QCursor& ProgramPointer();
const QCursor& VoicePointer();

}  // namespace tallomere
