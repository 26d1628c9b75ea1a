#pragma once

#include <QImage>
#include <QString>

namespace tallomere {

// Compares a rendered window with the picture kept beside its test (the
// caller names it as QFINDTESTDATA("reference") + "/NAME.png"). A pixel
// differs when a colour channel is off by more than 48; the share of differing
// pixels must stay below `tolerance` (the clock and the text rendering move a
// few). Returns an empty string when the pictures match, else what is wrong.
// With TALLOMERE_RENDER_DIR set, the shot is also saved there under the
// reference's file name, to make a new reference.
QString CompareWithReference(const QImage& shot, const QString& referencePath,
                             double tolerance = 0.03);

}  // namespace tallomere
