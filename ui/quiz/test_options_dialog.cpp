/*
 * Shows the quiz options as radio columns and check boxes, and hands back an edited copy of them.
 * The constructor lays out the controls and sets them from the options passed in; Options() reads
 * them back over a kept copy of those options. In print mode a question count takes the place of
 * one switch, two others are disabled, and OK must first pass AcceptPrintModeOptions. The frame
 * rectangles are shared by layout and painting, so controls and drawn frames move together.
 */
#include "ui/quiz/test_options_dialog.h"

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

const QColor kCaptionColour(0, 0, 102);
constexpr int kRowHeight = 23;
constexpr QRect kStyleFrame(12, 22, 200, 86);
constexpr QRect kAttributeFrame(12, 128, 200, 132);
constexpr QRect kDisplayFrame(224, 22, 204, 86);
constexpr QRect kSwitchFrame(224, 128, 204, 132);
constexpr int kLargestCount = 9999;

// Each column needs its own QButtonGroup because all the radio buttons share the dialog as parent,
// and without groups Qt would let only one of them be checked at a time. Button i sits at frame
// top + 10 + 23 * i: the fifth attribute button is at 128 + 10 + 92 = 230 and ends by 252, within
// its frame, which ends at 260.
template <std::size_t N>
std::array<QRadioButton*, N> RadioColumn(QWidget* parent, const QRect& frame,
                                         const std::array<const char*, N>& texts) {
  std::array<QRadioButton*, N> buttons{};
  auto* group = new QButtonGroup(parent);
  for (std::size_t i = 0; i < N; ++i) {
    buttons[i] = new QRadioButton(QString::fromLatin1(texts[i]), parent);
    buttons[i]->setGeometry(frame.left() + 12, frame.top() + 10 + static_cast<int>(i) * kRowHeight,
                            frame.width() - 20, 22);
    StyleOnPaper(buttons[i], kCaptionColour);
    group->addButton(buttons[i]);
  }
  return buttons;
}

// Returns the index of the checked button, which Options() casts straight to an enum value. With
// none checked it gives 0, the first choice.
template <std::size_t N>
int Checked(const std::array<QRadioButton*, N>& buttons) {
  for (std::size_t i = 0; i < N; ++i)
    if (buttons[i]->isChecked()) return static_cast<int>(i);
  return 0;
}

}  // namespace

CTestOptionsDialog::CTestOptionsDialog(const QuizOptions& options, bool printMode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      printMode_(printMode),
      initial_(options) {
  setObjectName(QStringLiteral("TestOptionsDialog"));
  setWindowTitle(QStringLiteral("Test Options"));
  setFixedSize(440, 312);

  style = RadioColumn<3>(
      this, kStyleFrame,
      {"Test&1 (Word->Meaning)", "Test&2 (Meaning->Word)", "Test&3 (Spelling Exercise)"});
  // The five attribute texts are set in order when the dialog opens.
  attribute = RadioColumn<5>(this, kAttributeFrame,
                             {kAttributeTexts[0], kAttributeTexts[1], kAttributeTexts[2],
                              kAttributeTexts[3], kAttributeTexts[4]});
  display = RadioColumn<3>(this, kDisplayFrame,
                           {"Mea&ning + 2nd Meaning", "&Meaning only", "2n&d Meaning only"});

  const auto makeSwitch = [this](const char* text, int row) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setGeometry(kSwitchFrame.left() + 12, kSwitchFrame.top() + 10 + row * kRowHeight,
                     kSwitchFrame.width() - 20, 22);
    StyleOnPaper(box, kCaptionColour);
    return box;
  };
  uppercase = makeSwitch("&Uppercase Word", 0);
  choicesLater = makeSwitch("Display &choices later", 1);
  exerciseBox = makeSwitch("&Provide exercise edit control", 2);
  voiceFirst = makeSwitch("&Voice question first", 3);
  choicesFromDesk = makeSwitch("&Extract choices from desk", 4);

  // The enum values serve as indices here, so the order of the texts above must match the order of
  // the enums, and each value must lie within its column: 0-2 for style and display, 0-4 for
  // attribute.
  style[static_cast<std::size_t>(options.style)]->setChecked(true);
  attribute[static_cast<std::size_t>(options.attribute)]->setChecked(true);
  display[static_cast<std::size_t>(options.display)]->setChecked(true);
  uppercase->setChecked(options.uppercase);
  choicesLater->setChecked(options.choicesLater);
  exerciseBox->setChecked(options.exerciseBox);
  voiceFirst->setChecked(options.voiceFirst);
  choicesFromDesk->setChecked(options.choicesFromDesk);

  if (printMode_) {
    // The count of questions in place of "Display choices later".
    const QRect place = choicesLater->geometry();
    choicesLater->hide();
    count = new QSpinBox(this);
    // The range is set before the value because QSpinBox clamps to the range in force: a stored
    // count of 12000 shows as 9999, while with the default upper limit of 99 a count of 500 would
    // be cut to 99.
    count->setRange(0, kLargestCount);
    count->setValue(options.questionCount);
    count->setGeometry(place.left() + 2, place.top(), 64, 22);
    countLabel = new QLabel(QStringLiteral("questions"), this);
    countLabel->setGeometry(place.left() + 72, place.top(), 100, 22);
    StyleOnPaper(countLabel, kCaptionColour);
    exerciseBox->setEnabled(false);
    voiceFirst->setEnabled(false);
    // Tab takes the count in its row, after the switch above it.
    setTabOrder(uppercase, count);
    setTabOrder(count, exerciseBox);
  }

  okButton = new CSkinButton(QStringLiteral("OK"), this);
  cancelButton = new CSkinButton(QStringLiteral("Cancel"), this);
  okButton->SetSkin(skin::kColumnBlue, 4, 3);
  cancelButton->SetSkin(skin::kColumnBlue, 4, 3);
  okButton->move(150, 276);
  cancelButton->move(230, 276);
  connect(okButton, &QAbstractButton::clicked, this, &CTestOptionsDialog::OnOk);
  connect(cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
  PressButtonsOnEnter(this, okButton);
  // The first focus goes to the count in print mode, otherwise to the style now checked.
  if (count)
    count->setFocus();
  else
    style[static_cast<std::size_t>(options.style)]->setFocus();
}

QuizOptions CTestOptionsDialog::Options() const {
  // Starting from the initial options keeps the fields that are not read below. In print mode
  // those include the hidden and disabled switches, so printing leaves their settings as they
  // were; otherwise the question count is kept.
  QuizOptions o = initial_;
  o.style = static_cast<TestStyle>(Checked(style));
  o.attribute = static_cast<TestAttribute>(Checked(attribute));
  o.display = static_cast<MeaningDisplay>(Checked(display));
  o.uppercase = uppercase->isChecked();
  o.choicesFromDesk = choicesFromDesk->isChecked();
  if (count) {
    o.questionCount = count->value();
  } else {
    o.choicesLater = choicesLater->isChecked();
    o.exerciseBox = exerciseBox->isChecked();
    o.voiceFirst = voiceFirst->isChecked();
  }
  return o;
}

void CTestOptionsDialog::OnOk() {
  // Outside print mode the check is skipped. When it refuses the options, the dialog stays open
  // with the entries intact.
  if (printMode_ && !AcceptPrintModeOptions(Options())) return;
  accept();
}

void CTestOptionsDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The paper is tiled first, since it covers the whole dialog and would hide frames drawn before
  // it.
  TileSkin(p, rect(), skin::kBluePaper);
  DrawEngravedFrame(p, kStyleFrame, QStringLiteral("Test Style"));
  DrawEngravedFrame(p, kAttributeFrame, QStringLiteral("Words Asked"));
  DrawEngravedFrame(p, kDisplayFrame, QStringLiteral("Meaning Display"));
  DrawEngravedFrame(p, kSwitchFrame, QStringLiteral("Options"));
}

}  // namespace tallomere
