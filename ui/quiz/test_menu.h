#pragma once

#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

namespace tallomere {

class IScreen;

// The Test screen's popup "&Test": "&Test Options...\tAlt+O", "&Previous
// Question", "&Next Question", "&Check Mark\tCtrl+Ins", "&Master Mark\tCtrl+Del"
// and "P&rint Questions to a Text File..." (see MakeScreenPopup).
QMenu* MakeTestMenu(QWidget* parent, std::function<void(std::uint16_t)> dispatch,
                    std::function<const IScreen*()> screen);

}  // namespace tallomere
