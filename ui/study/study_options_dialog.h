#pragma once

#include <QDialog>

#include "study/study_options.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace tallomere {

class CSkinButton;

// "Study Options": which words the study wordlist takes (the index groups and
// the marks), their order, the upper-case and duplicate switches, the maximum
// number of words and the voice play repeat and interval. The dialog opens
// with the items of StudyOptionsDialogItems ("&Original" always chosen, the
// maximum unchecked at 100) and hands back what was chosen on OK.
class CStudyOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  CStudyOptionsDialog(const StudyOptionsItems& items, QWidget* parent);

  StudyOptionsItems Items() const;

  QCheckBox* negativeIndices;
  QCheckBox* indexZero;
  QCheckBox* positiveIndices;
  QCheckBox* checkMark;
  QCheckBox* masterMark;
  QRadioButton* original;
  QRadioButton* alphabet;
  QRadioButton* random;
  QCheckBox* uppercase;
  QCheckBox* duplicates;
  QCheckBox* maximumChecked;
  QSpinBox* maximumBox;
  QSpinBox* repeat;
  QSpinBox* interval;
  CSkinButton* okButton;
  CSkinButton* cancelButton;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect wordsFrame_;
  QRect orderFrame_;
  QRect showFrame_;
  QRect voiceFrame_;
};

}  // namespace tallomere
