#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

class QAction;
class QWidget;

namespace tallomere {

// Every action of the main window, built in one place from the command table:
// menu text (with its key after a tab, as the menus show it), status tip,
// keys, toolbar picture and whether it carries a tick. Triggering an action
// dispatches its command number.
class MainActions {
 public:
  // The actions become the owner's, so their keys work in the whole window.
  MainActions(QWidget* owner, std::function<void(std::uint16_t)> dispatch);

  QAction* Get(std::uint16_t command) const;
  QAction* operator[](std::uint16_t command) const { return Get(command); }
  QList<std::uint16_t> Commands() const;

  void SetEnabled(std::uint16_t command, bool enabled);
  void SetChecked(std::uint16_t command, bool checked);

  // The picture index in "TOOLBARHI" of a command, or -1.
  static int PictureOf(std::uint16_t command);

 private:
  std::map<std::uint16_t, QAction*> actions_;
};

}  // namespace tallomere
