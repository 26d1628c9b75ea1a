#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

class QMenu;
class QWidget;

namespace tallomere {

class IScreen;

// One entry of a screen's popup in the menu bar; command 0 is a separator.
// The text shows the key after a tab; the key itself belongs to the main
// window's action of the command.
struct PopupEntry {
  std::uint16_t command;
  const char* text;
  const char* tip;
  bool checkable;
};

// A screen's popup ("&Study", "&Test"): each entry sends its command through
// `dispatch`; when the popup opens, the screen `screen` gives says which
// entries are enabled and ticked.
QMenu* MakeScreenPopup(const QString& title, std::span<const PopupEntry> entries, QWidget* parent,
                       std::function<void(std::uint16_t)> dispatch,
                       std::function<const IScreen*()> screen);

}  // namespace tallomere
