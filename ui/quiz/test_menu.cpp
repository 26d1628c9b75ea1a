#include "ui/quiz/test_menu.h"

#include <QMenu>

#include "base/command_ids.h"
#include "ui/controls/screen.h"

namespace tallomere {

namespace {

struct Entry {
  std::uint16_t command;  // 0: a separator
  const char* text;
  const char* tip;
  bool checkable;
};

constexpr Entry kEntries[] = {
    {cmd::kTestOptions, "&Test Options...\tAlt+O", "Options of the Test screen", false},
    {0, nullptr, nullptr, false},
    {cmd::kPreviousQuestion, "&Previous Question", "Back to the previous question", false},
    {cmd::kNextQuestion, "&Next Question", "On to the next question", false},
    {0, nullptr, nullptr, false},
    {cmd::kCheckMark, "&Check Mark\tCtrl+Ins", "Set or remove the check mark of the question word",
     true},
    {cmd::kMasterMark, "&Master Mark\tCtrl+Del",
     "Set or remove the master mark of the question word", true},
    {0, nullptr, nullptr, false},
    {cmd::kPrintTest, "P&rint Questions to a Text File...",
     "Print test questions and answers to a TST and a ANS file", false},
};

}  // namespace

QMenu* MakeTestMenu(QWidget* parent, std::function<void(std::uint16_t)> dispatch,
                    std::function<const IScreen*()> screen) {
  auto* menu = new QMenu(QStringLiteral("&Test"), parent);
  menu->setObjectName(QStringLiteral("TestMenu"));
  for (const Entry& entry : kEntries) {
    if (entry.command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromLatin1(entry.text));
    action->setObjectName(QStringLiteral("testMenu%1").arg(entry.command));
    action->setData(entry.command);
    action->setStatusTip(QString::fromLatin1(entry.tip));
    action->setCheckable(entry.checkable);
    const std::uint16_t command = entry.command;
    QObject::connect(action, &QAction::triggered, menu, [dispatch, command] { dispatch(command); });
  }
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
