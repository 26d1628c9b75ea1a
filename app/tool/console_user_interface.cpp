/*
 * Lets shared code that reports to or asks a user run without ever waiting for one; with its text
 * on stderr, stdout is left to the commands' results.
 */
#include "app/tool/console_user_interface.h"

#include <iostream>

namespace tallomere::tool {

void ConsoleUserInterface::ShowMessage(std::string_view text, MessageIcon) {
  std::cerr << text << '\n';
}

Answer ConsoleUserInterface::Ask(std::string_view text, Buttons buttons, MessageIcon) {
  std::cerr << text << '\n';
  // The answer has to fit the buttons offered: OK/Cancel has no yes, so it gets kOk, and the other
  // sets get kYes.
  return buttons == Buttons::kOkCancel ? Answer::kOk : Answer::kYes;
}

std::unique_ptr<IProgressWindow> ConsoleUserInterface::OpenProgress(std::string_view) {
  return std::make_unique<SilentProgressWindow>();
}

}  // namespace tallomere::tool
