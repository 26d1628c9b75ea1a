#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <memory>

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

  // A message box titled with the application title, at least as wide as
  // its title needs (window managers cut a title the box is too narrow for).
  static std::unique_ptr<QMessageBox> MakeMessageBox(MessageIcon icon, std::string_view text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QWidget* parent);

 private:
  QWidget* Parent() const;
  QPointer<QWidget> mainWindow_;
};

}  // namespace tallomere
