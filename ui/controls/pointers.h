#pragma once

#include <QCursor>

namespace tallomere {

// The program's own mouse pointer over the screens (the voice pointer over
// texts whose voice a click plays is the word label's).
const QCursor& ProgramPointer();

}  // namespace tallomere
