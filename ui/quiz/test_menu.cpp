/*
 * Builds the Test screen's popup from a fixed table of entries, handing the table and both
 * callbacks to MakeScreenPopup, which makes the menu.
 */
#include "ui/quiz/test_menu.h"

#include <QMenu>

#include "base/command_ids.h"
#include "ui/controls/screen_popup.h"

namespace tallomere {

namespace {

constexpr PopupEntry kEntries[] = {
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
  // Both callables are moved into the popup, so neither parameter may be used after this call. The
  // function keeps no copy of them.
  QMenu* menu = MakeScreenPopup(QStringLiteral("&Test"), kEntries, parent, std::move(dispatch),
                                std::move(screen));
  // The object name lets the menu be found by name, for example with findChild; renaming it breaks
  // such lookups.
  menu->setObjectName(QStringLiteral("TestMenu"));
  return menu;
}

}  // namespace tallomere
