#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/user_interface.h"

namespace tallomere {

struct HeldMessage {
  std::string text;
  MessageIcon icon;
  bool operator==(const HeldMessage&) const = default;
};

// For work done off the window thread: while it lives, on the thread that made
// it, the messages of the core are kept instead of shown, so the window thread
// can show them afterwards in their order. The wait cursor is left alone (it
// belongs to the window thread) and a question is answered as the silent
// interface answers it, so only work that asks nothing belongs here.
class HeldMessages final : public IUserInterface {
 public:
  HeldMessages();
  ~HeldMessages() override;
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  void ShowMessage(std::string_view text, MessageIcon icon) override;
  Answer Ask(std::string_view text, Buttons buttons, MessageIcon icon) override;
  std::unique_ptr<IProgressWindow> OpenProgress(std::string_view title) override;
  void SetWaitCursor(bool) override {}

  std::vector<HeldMessage> Take() { return std::move(messages_); }

 private:
  IUserInterface* previous_;
  std::vector<HeldMessage> messages_;
};

// Shows the messages through Ui(), in their order.
void ShowHeldMessages(const std::vector<HeldMessage>& messages);

}  // namespace tallomere
