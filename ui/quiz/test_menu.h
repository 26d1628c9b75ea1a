#pragma once

#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

namespace tallomere {

class IScreen;

// The Test screen's popup "&Test": "&Test Options...\tAlt+O", "&Previous
// Question", "&Next Question", "&Check Mark\tCtrl+Ins", "&Master Mark\tCtrl+Del"
// and "P&rint Questions to a Text File...". Each entry sends its command; when
// the popup opens, the screen shown says which are enabled and ticked. The
// keys belong to the main window's actions, so the entries only show them.
QMenu* MakeTestMenu(QWidget* parent, std::function<void(std::uint16_t)> dispatch,
                    std::function<const IScreen*()> screen);

}  // namespace tallomere
