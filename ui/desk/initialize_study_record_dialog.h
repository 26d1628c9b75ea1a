#pragma once

#include <QDialog>

#include "study/study_actions.h"

class QCheckBox;
class QRadioButton;

namespace tallomere {

class CNorlDoc;
class CSkinButton;

// "Initialize Study Record": which words (all words in the dictionary, or the
// words on the Desk) and how (study indices to 0, check marks removed, master
// marks removed). "Change" runs the initialisation and leaves the dialog open;
// "OK" closes it and marks the profile changed.
class CInitializeStudyRecordDialog final : public QDialog {
  Q_OBJECT

 public:
  CInitializeStudyRecordDialog(CNorlDoc& doc, QWidget* parent);

  InitializeScope Scope() const;
  InitializeChoices Choices() const;
  // The result of the last "Change", for tests.
  InitializeResult LastResult() const { return lastResult_; }

  QRadioButton* allWords;
  QRadioButton* deskWords;
  QCheckBox* clearIndices;
  QCheckBox* clearCheckMarks;
  QCheckBox* clearMasterMarks;
  CSkinButton* changeButton;
  CSkinButton* okButton;

 signals:
  // A "Change" went through the records (also one stopped or failed part of
  // the way): the windows that show a word's marks read them again.
  void recordsInitialized();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnChange();
  void OnOk();

  CNorlDoc& doc_;
  InitializeResult lastResult_ = InitializeResult::kCancelled;
  QRect whatFrame_;
  QRect howFrame_;
};

}  // namespace tallomere
