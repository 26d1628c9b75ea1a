#pragma once

#include <QMainWindow>
#include <functional>

namespace tallomere {

// The main window. Its title is the language name, " - " and the application
// title; it carries the instance marker, a hidden child with identifier 55555
// and the text "Pelorus".
class CMainFrame final : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kInstanceMarkerId = 55555;
  static constexpr const char* kInstanceMarkerText = "Pelorus";

  explicit CMainFrame(QWidget* parent = nullptr);

  // Called when the window is asked to close; false keeps it open (the user
  // profile could not be saved).
  void SetCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }

  // Brings the window to the front for a second start of the program.
  void BringToFront();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<bool()> closeHandler_;
};

}  // namespace tallomere
