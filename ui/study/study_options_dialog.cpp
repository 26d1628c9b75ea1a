/*
 * Builds the study options dialog as a fixed-size window with hand-placed controls. The
 * constructor first makes the controls and their connections, then sets them from the given items;
 * by then the ranges and connections must be in place. Items() reads the controls back into the
 * same structure. OK and Cancel just end the dialog with accept or reject, so the caller has to
 * look at the dialog's result before using Items(). The four frames are painted, not widgets:
 * their rectangles are set in the constructor and drawn by paintEvent.
 */
#include "ui/study/study_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>

#include "ui/controls/enter_key.h"
#include "ui/controls/paper_painting.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"

namespace tallomere {

namespace {
const QColor kInk(0, 0, 102);
}  // namespace

CStudyOptionsDialog::CStudyOptionsDialog(const StudyOptionsItems& items, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("StudyOptionsDialog"));
  setWindowTitle(QStringLiteral("Study Options"));
  setFixedSize(372, 300);
  // The frames do not hold the controls: moving one means moving the controls inside it by hand.
  // The words frame runs from y 20 to 162, and its last check box, at y 130 and 22 high, ends at
  // 152.
  wordsFrame_ = QRect(12, 20, 170, 142);
  orderFrame_ = QRect(192, 20, 168, 96);
  showFrame_ = QRect(192, 132, 168, 70);
  voiceFrame_ = QRect(12, 180, 170, 70);

  auto check = [this](const char* text, int x, int y, int width = 150) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setGeometry(x, y, width, 22);
    StyleOnPaper(box, kInk);
    return box;
  };
  negativeIndices = check("&Study Index (-)", 24, 30);
  indexZero = check("Study Index &0", 24, 55);
  positiveIndices = check("Study &Index (+)", 24, 80);
  checkMark = check("&Check Mark", 24, 105);
  masterMark = check("&Master Mark", 24, 130);

  auto radio = [this](const char* text, int y) {
    auto* button = new QRadioButton(QString::fromLatin1(text), this);
    button->setGeometry(204, y, 140, 22);
    StyleOnPaper(button, kInk);
    return button;
  };
  original = radio("&Original", 30);
  alphabet = radio("&Alphabet", 55);
  random = radio("&Random", 80);
  // The group makes the three orders exclude each other, so checking one below unchecks the
  // others.
  auto* order = new QButtonGroup(this);
  for (QRadioButton* button : {original, alphabet, random}) order->addButton(button);

  uppercase = check("&Uppercase Word", 204, 142);
  duplicates = check("Allow Word &Dup.", 204, 167);

  maximumChecked = check("Ma&ximum:", 192, 214, 90);
  maximumBox = new QSpinBox(this);
  maximumBox->setObjectName(QStringLiteral("MaximumBox"));
  // A spin box starts with the range 0 to 99, which would cut an opening value of 100 to 99, so
  // the range has to be set before setValue.
  maximumBox->setRange(-1, kStudyMaximumUnchecked);
  maximumBox->setGeometry(284, 214, 76, 22);
  connect(maximumChecked, &QCheckBox::toggled, maximumBox, &QWidget::setEnabled);

  // Makes one row of the voice frame, caption and box side by side: the label starts at 24 and is
  // 90 wide, so the box follows at 114. Parenting to the dialog gives it the ownership of both.
  auto spin = [this](const char* caption, int y, int low, int high) {
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setGeometry(24, y, 90, 22);
    StyleOnPaper(label, kInk);
    auto* box = new QSpinBox(this);
    box->setRange(low, high);
    box->setSingleStep(1);
    box->setGeometry(114, y, 56, 22);
    return box;
  };
  repeat = spin("Repeat", 190, kVoiceRepeatLow, kVoiceRepeatHigh);
  interval = spin("Interval", 218, kVoiceIntervalLow, kVoiceIntervalHigh);
  repeat->setObjectName(QStringLiteral("RepeatBox"));
  interval->setObjectName(QStringLiteral("IntervalBox"));
  repeat->setToolTip(QStringLiteral("Times each voice is played"));
  interval->setToolTip(QStringLiteral("Pause between the plays (0.1 sec)"));

  okButton = new CSkinButton(QStringLiteral("OK"), this);
  cancelButton = new CSkinButton(QStringLiteral("Cancel"), this);
  okButton->SetSkin(skin::kColumnBlue, 4, 3);
  cancelButton->SetSkin(skin::kColumnBlue, 4, 3);
  okButton->move(118, 266);
  cancelButton->move(194, 266);
  connect(okButton, &QAbstractButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
  PressButtonsOnEnter(this, okButton);

  negativeIndices->setChecked(items.negativeIndices);
  indexZero->setChecked(items.indexZero);
  positiveIndices->setChecked(items.positiveIndices);
  checkMark->setChecked(items.checkMark);
  masterMark->setChecked(items.masterMark);
  original->setChecked(items.order == StudyOrder::kOriginal);
  alphabet->setChecked(items.order == StudyOrder::kAlphabet);
  random->setChecked(items.order == StudyOrder::kRandom);
  uppercase->setChecked(items.uppercase);
  duplicates->setChecked(items.duplicates);
  maximumChecked->setChecked(items.maximumChecked);
  maximumBox->setValue(items.maximumBox);
  // toggled is emitted just on a change. A check box that starts unchecked and is set to unchecked
  // emits nothing, so without this line the number box would stay enabled.
  maximumBox->setEnabled(items.maximumChecked);
  repeat->setValue(items.repeat);
  interval->setValue(items.interval);
  okButton->setFocus();
}

// Reads the controls as they stand, whether or not the dialog was accepted.
StudyOptionsItems CStudyOptionsDialog::Items() const {
  StudyOptionsItems items;
  items.negativeIndices = negativeIndices->isChecked();
  items.indexZero = indexZero->isChecked();
  items.positiveIndices = positiveIndices->isChecked();
  items.checkMark = checkMark->isChecked();
  items.masterMark = masterMark->isChecked();
  // Original is the fallback when neither of the other two is checked.
  items.order = alphabet->isChecked() ? StudyOrder::kAlphabet
                : random->isChecked() ? StudyOrder::kRandom
                                      : StudyOrder::kOriginal;
  items.uppercase = uppercase->isChecked();
  items.duplicates = duplicates->isChecked();
  items.maximumChecked = maximumChecked->isChecked();
  // The number is handed back even while its box is disabled, so it has to be read together with
  // maximumChecked.
  items.maximumBox = maximumBox->value();
  items.repeat = repeat->value();
  items.interval = interval->value();
  return items;
}

void CStudyOptionsDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The paper covers the whole dialog and has to be drawn before the frames, or it would paint
  // over them.
  TileSkin(p, rect(), skin::kBluePaper);
  DrawEngravedFrame(p, wordsFrame_, QStringLiteral("Words"));
  DrawEngravedFrame(p, orderFrame_, QStringLiteral("Order"));
  DrawEngravedFrame(p, showFrame_, QStringLiteral("Show"));
  DrawEngravedFrame(p, voiceFrame_, QStringLiteral("Voice Play"));
}

}  // namespace tallomere
