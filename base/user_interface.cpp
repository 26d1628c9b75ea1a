/*
 * Decides which user interface a call reaches, and works out the progress label. Ui() prefers the
 * calling thread's own interface, then the process-wide one, then a silent fallback, so callers
 * get a usable object even before one is set.
 */
#include "base/user_interface.h"

namespace tallomere {

namespace {

class SilentUserInterface final : public IUserInterface {
 public:
  void ShowMessage(std::string_view, MessageIcon) override {}
  Answer Ask(std::string_view, Buttons buttons, MessageIcon) override {
    // A refusal has to match the buttons: kOkCancel offers no "no". kYesNoCancel gets kNo, not
    // kCancel.
    return buttons == Buttons::kOkCancel ? Answer::kCancel : Answer::kNo;
  }
  std::unique_ptr<IProgressWindow> OpenProgress(std::string_view) override {
    return std::make_unique<SilentProgressWindow>();
  }
  void SetWaitCursor(bool) override {}
};

// Neither pointer owns its object, so an interface must be replaced here before it is destroyed.
IUserInterface* g_ui = nullptr;
thread_local IUserInterface* t_ui = nullptr;

}  // namespace

IUserInterface& Ui() {
  static SilentUserInterface silent;
  if (t_ui) return *t_ui;
  return g_ui ? *g_ui : silent;
}

void SetUserInterface(IUserInterface* ui) { g_ui = ui; }

IUserInterface* SetThreadUserInterface(IUserInterface* ui) {
  IUserInterface* previous = t_ui;
  t_ui = ui;
  return previous;
}

std::string ProgressPercentText(int position, int low, int high) {
  if (high == low) return "0%";
  // Widened before the multiplication, since a distance of 30,000,000 times 100 would overflow an
  // int.
  const long long percent = static_cast<long long>(position - low) * 100 / (high - low);
  // Exactly 100 is kept; 250 shows as 50.
  const long long shown = percent == 100 ? 100 : percent % 100;
  return std::to_string(shown) + "%";
}

void ShowMessage(std::string_view text, MessageIcon icon) { Ui().ShowMessage(text, icon); }

}  // namespace tallomere
