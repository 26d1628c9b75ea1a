#pragma once

#include <optional>

#include "profile/font_object.h"

class QWidget;

namespace tallomere {

// The font chooser of Font Setup: family, size, style, underline and colour,
// starting from the entry. The changed entry, or nothing when cancelled.
std::optional<CFontObject> ChooseDisplayFont(const CFontObject& font, QWidget* parent);

}  // namespace tallomere
