#include "app/tool/console_user_interface.h"

#include <iostream>

namespace tallomere::tool {

namespace {
class QuietProgress final : public IProgressWindow {
 public:
  void SetText(std::string_view) override {}
  void SetSecondText(std::string_view) override {}
  void SetButtonCaption(std::string_view) override {}
  void SetRange(int, int) override {}
  void SetStep(int) override {}
  void SetPosition(int) override {}
  void Step() override {}
  bool Poll() override { return false; }
};
}  // namespace

void ConsoleUserInterface::ShowMessage(std::string_view text, MessageIcon) {
  std::cerr << text << '\n';
}

Answer ConsoleUserInterface::Ask(std::string_view text, Buttons buttons, MessageIcon) {
  std::cerr << text << '\n';
  return buttons == Buttons::kOkCancel ? Answer::kOk : Answer::kYes;
}

std::unique_ptr<IProgressWindow> ConsoleUserInterface::OpenProgress(std::string_view) {
  return std::make_unique<QuietProgress>();
}

}  // namespace tallomere::tool
