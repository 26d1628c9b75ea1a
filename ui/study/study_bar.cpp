/*
 * Lays out a fixed-height strip of read-only number boxes and skinned buttons at set pixel
 * positions, and shows in them the state it is handed. The constructor creates the children once;
 * after that the setters only change texts and toggles, so the displayed values must be pushed in
 * again whenever the real ones change. No click is acted on here. Item switches and their bits are
 * matched by index alone, so the bit table and the constructor's switch table must keep the same
 * order.
 */
#include "ui/study/study_bar.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "study/study_display.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"

namespace tallomere {

namespace {

// The bar's paper: the top 40 rows of the blue paper texture.
constexpr QRect kBarPaper{400, 100, 100, 40};
constexpr int kBlueFace = 4;  // blue set, the small caption font

// The parent owns the box, so nothing here deletes it. Row 9 with height 22 centres it on row 20,
// the same middle as the 24-high buttons placed at row 8. Refusing focus leaves the keyboard with
// the widget that had it when a box is clicked.
QLineEdit* MakeBox(QWidget* parent, const char* name, const char* tip, int x, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignCenter);
  box->setToolTip(QString::fromLatin1(tip));
  box->setGeometry(x, 9, width, 22);
  box->setStyleSheet(
      QStringLiteral("QLineEdit { background: #fffdf3; color: #000066; border: 1px solid #8ca0c8; "
                     "border-radius: 2px; padding: 0px; }"));
  return box;
}

CSkinButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const char* tip,
                        const skin::Piece& piece, int style, QRect at) {
  auto* button = new CSkinButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(tip));
  button->SetSkin(piece, style, kBlueFace);
  button->setGeometry(at);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

// Entry i is the bit shown by itemSwitches[i]. Pronunciation comes first here but is absent from
// CPrintView::Item, so the indices differ by one: the meaning is 2 here and 1 there.
const std::array<std::uint16_t, CStudyBar::kItemSwitchCount> CStudyBar::kItemBits = {
    display_item::kPronunciation, display_item::kOriginPart, display_item::kMeaning,
    display_item::kMeaning2,      display_item::kExample,    display_item::kExample2,
    display_item::kReference};

CStudyBar::CStudyBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StudyBar"));
  setFixedHeight(kHeight);
  countBox = MakeBox(this, "CountBox", "Total Number of Words", 5, 44);
  // The period boxes, by contrast, stay empty until their setters are called.
  countBox->setText(QStringLiteral("0"));
  previousButton = MakeButton(this, "PreviousButton", QString(), "Previous",
                              skin::kTriangleLeftBlue, 0, QRect(53, 12, 16, 16));
  nextButton = MakeButton(this, "NextButton", QString(), "Next", skin::kTriangleRightBlue, 0,
                          QRect(78, 12, 16, 16));
  autoButton = MakeButton(this, "AutoButton", QStringLiteral("Auto"), "Slide Show Start/Stop",
                          skin::kOvalBlue, 0, QRect(105, 8, 48, 24));
  showPeriodBox = MakeBox(this, "ShowPeriodBox", "Show Period (0.1 sec)", 161, 28);
  // Each plus and minus pair is two 12-high halves, at rows 8 and 20, which together fill the
  // height of one 24-high button.
  showPeriodUp = MakeButton(this, "ShowPeriodUp", QStringLiteral("+"), "Show Period +2",
                            skin::kSquareBlue, 3, QRect(191, 8, 16, 12));
  showPeriodDown = MakeButton(this, "ShowPeriodDown", QStringLiteral("-"), "Show Period -2",
                              skin::kSquareBlue, 3, QRect(191, 20, 16, 12));
  delaySwitch = MakeButton(this, "DelaySwitch", QStringLiteral("d"), "Delay Meaning-Show",
                           skin::kOvalBlue, 1, QRect(220, 8, 30, 24));
  secondPeriodBox = MakeBox(this, "SecondPeriodBox", "2nd Show Period (0.1 sec)", 253, 28);
  secondPeriodUp = MakeButton(this, "SecondPeriodUp", QStringLiteral("+"), "2nd Show Period +2",
                              skin::kSquareBlue, 3, QRect(283, 8, 16, 12));
  secondPeriodDown = MakeButton(this, "SecondPeriodDown", QStringLiteral("-"), "2nd Show Period -2",
                                skin::kSquareBlue, 3, QRect(283, 20, 16, 12));
  struct Switch {
    const char* name;
    const char* caption;
    const char* tip;
    int x;
  };
  // Switches are 33 wide and 35 apart, leaving a gap of 2: the first ends at 348 and the next
  // starts at 350.
  static constexpr Switch kSwitches[kItemSwitchCount] = {
      {"PronunciationSwitch", "p", "Pronunciation", 315},
      {"OriginSwitch", "o", "Origin && Part", 350},
      {"MeaningSwitch", "m1", "Meaning", 385},
      {"SecondMeaningSwitch", "m2", "2nd Meaning", 420},
      {"ExampleSwitch", "e1", "Example", 455},
      {"SecondExampleSwitch", "e2", "2nd Example", 490},
      {"ReferenceSwitch", "r", "Reference", 525}};
  for (int i = 0; i < kItemSwitchCount; ++i) {
    const Switch& s = kSwitches[i];
    itemSwitches[static_cast<std::size_t>(i)] =
        MakeButton(this, s.name, QString::fromLatin1(s.caption), s.tip, skin::kOvalBlue, 1,
                   QRect(s.x, 8, 33, 24));
  }
  // The tooltip shows a single ampersand.
  itemSwitches[1]->setToolTip(QStringLiteral("Origin & Part"));
  backgroundButton = MakeButton(this, "BackgroundButton", QStringLiteral("bc"), "Background Color",
                                skin::kSquareBlue, 3, QRect(565, 8, 33, 24));
}

void CStudyBar::SetCount(int count) { countBox->setText(QString::number(count)); }

// The number is shown in tenths just as given, so 25 stands for 2.5 seconds.
void CStudyBar::SetShowPeriod(int tenths) { showPeriodBox->setText(QString::number(tenths)); }

void CStudyBar::SetSecondPeriod(int tenths) { secondPeriodBox->setText(QString::number(tenths)); }

// Takes the whole state, not a change: a bit that is absent turns its button off. With only kDelay
// and kMeaning set, "d" and "m1" are on and the other switches off.
void CStudyBar::SetSwitches(std::uint16_t switches) {
  delaySwitch->SetToggle((switches & display_item::kDelay) != 0);
  for (int i = 0; i < kItemSwitchCount; ++i)
    itemSwitches[static_cast<std::size_t>(i)]->SetToggle(
        (switches & kItemBits[static_cast<std::size_t>(i)]) != 0);
}

// Changes the caption only; starting or stopping the show is up to the caller.
void CStudyBar::SetRunning(bool running) {
  autoButton->setText(running ? QStringLiteral("Stop") : QStringLiteral("Auto"));
}

void CStudyBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The paper goes down first, as it covers the whole bar and would hide the edge line.
  TileSkin(p, rect(), kBarPaper);
  p.setPen(QColor(140, 160, 200));
  p.drawLine(0, 0, width(), 0);
}

// QWidget ignores a press by default and Qt then offers it to the parent. Accepting it keeps a
// click between the buttons from reaching the Study screen, where a right click moves on.
void CStudyBar::mousePressEvent(QMouseEvent* event) { event->accept(); }

// The second press of a quick pair arrives as this event, so it is held back too.
void CStudyBar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace tallomere
