/*
 * Lets the user choose a set of words and what to reset in their records, and passes both to the
 * document each time Change is clicked. The scope and the choices are read from the buttons at
 * that moment, so several runs with different settings can follow each other in one opening. The
 * two group frames are painted rather than being widgets, so frames and controls share fixed
 * coordinates.
 */
#include "ui/desk/initialize_study_record_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>

#include "profile/norl_doc.h"
#include "ui/controls/enter_key.h"
#include "ui/controls/paper_painting.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"

namespace tallomere {

CInitializeStudyRecordDialog::CInitializeStudyRecordDialog(CNorlDoc& doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), doc_(doc) {
  setObjectName(QStringLiteral("InitializeStudyRecordDialog"));
  setWindowTitle(QStringLiteral("Initialize Study Record"));
  setFixedSize(300, 236);
  // The controls below are placed to lie inside these frames: the first spans y 22 to 83 and its
  // last button ends at 77, the second spans 110 to 191 and its last box ends at 187. Moving one
  // means moving the other.
  whatFrame_ = QRect(12, 22, 276, 62);
  howFrame_ = QRect(12, 110, 276, 82);

  allWords = new QRadioButton(QStringLiteral("&All words in the Dictionary"), this);
  deskWords = new QRadioButton(QStringLiteral("&Words on the Desk"), this);
  allWords->setGeometry(26, 32, 250, 22);
  deskWords->setGeometry(26, 56, 250, 22);
  allWords->setChecked(true);
  auto* scope = new QButtonGroup(this);
  scope->addButton(allWords);
  scope->addButton(deskWords);

  clearIndices = new QCheckBox(QStringLiteral("Initialize study indices with &0"), this);
  clearCheckMarks = new QCheckBox(QStringLiteral("&Remove check marks"), this);
  clearMasterMarks = new QCheckBox(QStringLiteral("Remove &master mark"), this);
  clearIndices->setGeometry(26, 120, 250, 22);
  clearCheckMarks->setGeometry(26, 143, 250, 22);
  clearMasterMarks->setGeometry(26, 166, 250, 22);
  clearIndices->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{allWords, deskWords, clearIndices,
                                                    clearCheckMarks, clearMasterMarks})
    StyleOnPaper(w, QColor(0, 0, 102));

  changeButton = new CSkinButton(QStringLiteral("&Change"), this);
  okButton = new CSkinButton(QStringLiteral("OK"), this);
  changeButton->SetSkin(skin::kColumnBlue, 4, 3);
  okButton->SetSkin(skin::kColumnBlue, 4, 3);
  changeButton->move(88, 204);
  okButton->move(156, 204);
  changeButton->setShortcut(QKeySequence(QStringLiteral("Alt+C")));
  connect(changeButton, &QAbstractButton::clicked, this, &CInitializeStudyRecordDialog::OnChange);
  connect(okButton, &QAbstractButton::clicked, this, &CInitializeStudyRecordDialog::OnOk);
  PressButtonsOnEnter(this, okButton);
  okButton->setFocus();
}

// One test is enough, because the button group keeps exactly one of the two checked.
InitializeScope CInitializeStudyRecordDialog::Scope() const {
  return deskWords->isChecked() ? InitializeScope::kDeskWords : InitializeScope::kAllWords;
}

// All three can be false; the dialog does not prevent it, and OnChange then relies on the result
// it gets.
InitializeChoices CInitializeStudyRecordDialog::Choices() const {
  InitializeChoices choices;
  choices.clearIndices = clearIndices->isChecked();
  choices.clearCheckMarks = clearCheckMarks->isChecked();
  choices.clearMasterMarks = clearMasterMarks->isChecked();
  return choices;
}

void CInitializeStudyRecordDialog::OnChange() {
  lastResult_ = doc_.InitializeStudyRecords(Scope(), Choices());
  // These two results count as no record touched. The result is stored before the signal, so a
  // receiver can already read it through LastResult().
  if (lastResult_ != InitializeResult::kCancelled && lastResult_ != InitializeResult::kNoChoice)
    emit recordsInitialized();
}

// Runs no initialisation: settings changed since the last Change have no effect.
void CInitializeStudyRecordDialog::OnOk() {
  doc_.SetModified();
  accept();
}

void CInitializeStudyRecordDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The paper covers the whole dialog, so it has to be painted before the frames.
  TileSkin(p, rect(), skin::kBluePaper);
  DrawEngravedFrame(p, whatFrame_, QStringLiteral("Initialize What?"));
  DrawEngravedFrame(p, howFrame_, QStringLiteral("How to Initialize"));
}

}  // namespace tallomere
