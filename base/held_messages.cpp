/*
 * The constructor puts this object in place as the thread's user interface and the destructor puts
 * the previous one back, so nested holders must end in reverse order, on the thread that made
 * them.
 */
#include "base/held_messages.h"

namespace tallomere {

HeldMessages::HeldMessages() : previous_(SetThreadUserInterface(this)) {}

HeldMessages::~HeldMessages() { SetThreadUserInterface(previous_); }

void HeldMessages::ShowMessage(std::string_view text, MessageIcon icon) {
  messages_.push_back({std::string(text), icon});
}

Answer HeldMessages::Ask(std::string_view, Buttons buttons, MessageIcon) {
  // Each set of buttons gets its refusing answer: cancel for OK/Cancel, no for the others.
  return buttons == Buttons::kOkCancel ? Answer::kCancel : Answer::kNo;
}

std::unique_ptr<IProgressWindow> HeldMessages::OpenProgress(std::string_view) {
  return std::make_unique<SilentProgressWindow>();
}

void ShowHeldMessages(const std::vector<HeldMessage>& messages) {
  for (const HeldMessage& message : messages) tallomere::ShowMessage(message.text, message.icon);
}

}  // namespace tallomere
