#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tallomere {

// What the core asks of the user goes through this interface. The window layer
// implements it with message boxes and the progress window; tests implement it
// with scripted answers and record every text shown. Texts are UTF-8.

enum class MessageIcon { kInformation, kExclamation, kStop, kQuestion };
enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class Answer { kOk, kCancel, kYes, kNo };

// The modeless progress window: a text line, a bar with a percentage label, a
// second text line and one button. While it is open the main window is disabled.
class IProgressWindow {
 public:
  virtual ~IProgressWindow() = default;  // closes the window, re-enables the main window
  virtual void SetText(std::string_view text) = 0;
  virtual void SetSecondText(std::string_view text) = 0;
  // An empty caption hides the button.
  virtual void SetButtonCaption(std::string_view caption) = 0;
  // Both negative hide the bar and the percentage; setting a range hides the
  // second text line. The range is 0 to 100 when the window opens.
  virtual void SetRange(int low, int high) = 0;
  virtual void SetStep(int step) = 0;  // 10 when the window opens
  virtual void SetPosition(int position) = 0;
  virtual void Step() = 0;
  // Processes pending window messages, then returns and clears the flag that
  // records a press of the button (Esc counts as the button).
  virtual bool Poll() = 0;
};

// A progress window that shows nothing and is never pressed.
class SilentProgressWindow final : public IProgressWindow {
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

class IUserInterface {
 public:
  virtual ~IUserInterface() = default;
  virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
  virtual Answer Ask(std::string_view text, Buttons buttons, MessageIcon icon) = 0;
  // Opens the progress window owned by the main window; "Processing..." when the
  // title is empty.
  virtual std::unique_ptr<IProgressWindow> OpenProgress(std::string_view title) = 0;
  // The wait cursor while a short operation runs without a progress window.
  virtual void SetWaitCursor(bool on) = 0;
};

// The process-wide user interface; a silent one that answers "no" until set.
// A thread that has one of its own set gets that one instead.
IUserInterface& Ui();
void SetUserInterface(IUserInterface* ui);
// The calling thread's own user interface; nullptr goes back to the
// process-wide one. Returns the one it replaces.
IUserInterface* SetThreadUserInterface(IUserInterface* ui);

// The label of the progress bar: (position - low) * 100 / (high - low) and a
// percent sign; 100 shows as 100, other values are taken modulo 100.
std::string ProgressPercentText(int position, int low, int high);

// Convenience: a message with the information icon.
void ShowMessage(std::string_view text, MessageIcon icon = MessageIcon::kInformation);

// Shows the wait cursor for the life of the object.
class WaitCursor {
 public:
  WaitCursor() { Ui().SetWaitCursor(true); }
  ~WaitCursor() { Ui().SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tallomere
