#pragma once

#include <QColor>
#include <QFont>
#include <optional>

#include "profile/font_object.h"

class QWidget;

namespace tallomere {

// A display font as the screens draw with it: the font description's face,
// height (negative: the character height in pixels), weight, italic and
// underline.
QFont DisplayQFont(const CFontObject& font);
QColor DisplayColour(const CFontObject& font);  // from 0x00BBGGRR

// The font chooser of Font Setup: family, size, style, underline and colour,
// starting from the entry. The changed entry, or nothing when cancelled.
std::optional<CFontObject> ChooseDisplayFont(const CFontObject& font, QWidget* parent);

}  // namespace tallomere
