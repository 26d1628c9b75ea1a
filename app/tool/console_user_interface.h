#pragma once

#include "base/user_interface.h"

namespace tallomere::tool {

// The tool's user interface: every message goes to stderr as its text; questions
// are answered yes (OK) and printed too; progress windows are silent.
class ConsoleUserInterface final : public IUserInterface {
 public:
  void ShowMessage(std::string_view text, MessageIcon icon) override;
  Answer Ask(std::string_view text, Buttons buttons, MessageIcon icon) override;
  std::unique_ptr<IProgressWindow> OpenProgress(std::string_view title) override;
  void SetWaitCursor(bool) override {}
};

}  // namespace tallomere::tool
