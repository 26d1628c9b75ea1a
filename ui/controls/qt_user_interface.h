#pragma once

#include <QPointer>
#include <QWidget>

#include "base/user_interface.h"

namespace tallomere {

// The core's user interface on Qt: message boxes titled with the application
// title, and the progress window owned by the main window.
class QtUserInterface final : public IUserInterface {
 public:
  void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  void ShowMessage(std::string_view text, MessageIcon icon) override;
  Answer Ask(std::string_view text, Buttons buttons, MessageIcon icon) override;
  std::unique_ptr<IProgressWindow> OpenProgress(std::string_view title) override;
  void SetWaitCursor(bool on) override;

 private:
  QWidget* Parent() const;
  QPointer<QWidget> mainWindow_;
};

}  // namespace tallomere
