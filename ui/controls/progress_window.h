#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <chrono>

#include "base/user_interface.h"

class QLabel;
class QProgressBar;

namespace tallomere {

class CElidedLabel;
class CSkinButton;

// The modeless progress window on top of the main window (or of the modal
// dialog whose command runs), which it disables while it is open: a text line,
// a bar with its percentage label, a second text line and one button, on the
// skin's paper. Esc counts as the button.
class ProgressWindow final : public QDialog, public IProgressWindow {
  Q_OBJECT

 public:
  ProgressWindow(QWidget* mainWindow, const QString& title);
  ~ProgressWindow() override;

  void SetText(std::string_view text) override;
  void SetSecondText(std::string_view text) override;
  void SetButtonCaption(std::string_view caption) override;
  void SetRange(int low, int high) override;
  void SetStep(int step) override { step_ = step; }
  void SetPosition(int position) override;
  void Step() override { SetPosition(position_ + step_); }
  bool Poll() override;

  // For tests: what the percentage label and the lines show.
  QString PercentText() const;
  bool BarVisible() const;
  bool SecondTextVisible() const;
  bool ButtonVisible() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;  // Esc and the close box press the button

 private:
  void UpdateBar();

  static constexpr std::chrono::milliseconds kEventInterval{25};
  QElapsedTimer lastEvents_;
  QPointer<QWidget> mainWindow_;
  CElidedLabel* text_;
  QProgressBar* bar_;
  QLabel* percent_;
  CElidedLabel* secondText_;
  CSkinButton* button_;
  int low_ = 0;
  int high_ = 100;
  int position_ = 0;
  int step_ = 10;
  bool pressed_ = false;
};

}  // namespace tallomere
