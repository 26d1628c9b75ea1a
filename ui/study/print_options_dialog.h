#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace tallomere {

class CNorlDoc;
class CSkinButton;

// "Print": the items of the printed entries, the column count with a font
// size per count, the page heading and the four margins. Only the size box of
// the chosen count is enabled, and with eight columns the items right of the
// word are disabled. OK only stores; "&Print" and "P&review" store and go on.
class CPrintOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  enum Choice { kCancelled, kStored, kPrint, kPreview };

  CPrintOptionsDialog(const CNorlDoc& doc, QWidget* parent);

  // Which button closed the dialog.
  Choice Chosen() const { return chosen_; }
  // Writes the flags (other bits kept), the sizes and margins (out-of-range
  // values replaced) and the heading into the profile and marks it changed.
  void StoreInto(CNorlDoc& doc) const;
  int Columns() const;

  QCheckBox* word;
  QCheckBox* pronunciation;
  QCheckBox* origin;
  QCheckBox* meaning;
  QCheckBox* meaning2;
  QCheckBox* example;
  QCheckBox* example2;
  QCheckBox* reference;
  QCheckBox* checkMark;
  std::array<QRadioButton*, 4> columns{};  // 1, 2, 3 and 8 columns
  std::array<QSpinBox*, 4> sizes{};
  QLineEdit* header;
  std::array<QSpinBox*, 4> margins{};  // left, right, top, bottom
  CSkinButton* okButton;
  CSkinButton* printButton;
  CSkinButton* previewButton;
  CSkinButton* cancelButton;

  // Closes the dialog as that button does.
  void Finish(Choice choice);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyEnablingRules();

  std::uint16_t flags_;
  Choice chosen_ = kCancelled;
  QRect itemsFrame_;
  QRect columnsFrame_;
  QRect pageFrame_;
};

}  // namespace tallomere
