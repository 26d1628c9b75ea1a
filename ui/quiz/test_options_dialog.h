#pragma once

#include <QDialog>
#include <QRect>
#include <array>

#include "quiz/quiz_options.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace tallomere {

class CSkinButton;

// "Test Options": the test style, the words asked, the meaning display and
// the switches. In print mode (an item of a test file) a "questions" count box
// takes the place of "Display choices later", the exercise box and voice
// question first are disabled, and OK with a count of 0 or less keeps the
// dialog open after its message.
class CTestOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  CTestOptionsDialog(const QuizOptions& options, bool printMode, QWidget* parent = nullptr);

  // The options as the dialog shows them now.
  QuizOptions Options() const;

  std::array<QRadioButton*, 3> style{};
  std::array<QRadioButton*, 5> attribute{};
  std::array<QRadioButton*, 3> display{};
  QCheckBox* uppercase = nullptr;
  QCheckBox* choicesLater = nullptr;
  QCheckBox* exerciseBox = nullptr;
  QCheckBox* voiceFirst = nullptr;
  QCheckBox* choicesFromDesk = nullptr;
  QLabel* countLabel = nullptr;
  QSpinBox* count = nullptr;
  CSkinButton* okButton = nullptr;
  CSkinButton* cancelButton = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnOk();

  bool printMode_;
  QuizOptions initial_;
};

}  // namespace tallomere
