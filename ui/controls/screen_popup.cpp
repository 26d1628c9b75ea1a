/*
 * Builds a menu whose entries carry their command number as data: a click passes it to the
 * dispatcher, and each opening asks the current screen about it again.
 */
#include "ui/controls/screen_popup.h"

#include <QMenu>

#include "ui/controls/screen.h"

namespace tallomere {

QMenu* MakeScreenPopup(const QString& title, std::span<const PopupEntry> entries, QWidget* parent,
                       std::function<void(std::uint16_t)> dispatch,
                       std::function<const IScreen*()> screen) {
  auto* menu = new QMenu(title, parent);
  for (const PopupEntry& entry : entries) {
    if (entry.command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromLatin1(entry.text));
    action->setObjectName(QStringLiteral("popup%1").arg(entry.command));
    action->setData(entry.command);
    action->setStatusTip(QString::fromLatin1(entry.tip));
    action->setCheckable(entry.checkable);
    const std::uint16_t command = entry.command;
    // The lambda keeps copies, since the entries and the parameters may be gone when the user
    // clicks.
    QObject::connect(action, &QAction::triggered, menu, [dispatch, command] { dispatch(command); });
  }
  // With no screen shown every entry is disabled and unticked. A click flips a checkable entry's
  // tick by itself, which the next opening corrects from the screen's answer; setChecked does not
  // emit triggered, so no command is sent.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, screen] {
    const IScreen* shown = screen();
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      const auto command = static_cast<std::uint16_t>(action->data().toUInt());
      action->setEnabled(shown && shown->IsCommandEnabled(command));
      action->setChecked(shown && shown->IsCommandChecked(command));
    }
  });
  return menu;
}

}  // namespace tallomere
