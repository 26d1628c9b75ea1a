#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

class QLineEdit;

namespace tallomere {

class CSkinButton;

// CStudyBar: the bar docked at the bottom of the Study screen, 40 pixels high
// on a tiled 100 x 40 paper, holding left to right the word count, Previous,
// Next, Auto/Stop, the show period with its +2/-2 buttons, the "d" switch,
// the 2nd show period with its buttons, the seven item switches and "bc".
// The screen connects to the controls; the bar only shows values.
class CStudyBar final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 40;
  // The item switches in bar order with their display item bits.
  static constexpr int kItemSwitchCount = 7;
  static const std::array<std::uint16_t, kItemSwitchCount> kItemBits;

  explicit CStudyBar(QWidget* parent);

  void SetCount(int count);
  void SetShowPeriod(int tenths);
  void SetSecondPeriod(int tenths);
  // "d" from bit 8 and the item switches from their bits.
  void SetSwitches(std::uint16_t switches);
  // The Auto button reads "Stop" while the slide show runs.
  void SetRunning(bool running);

  QLineEdit* countBox;
  CSkinButton* previousButton;
  CSkinButton* nextButton;
  CSkinButton* autoButton;
  QLineEdit* showPeriodBox;
  CSkinButton* showPeriodUp;
  CSkinButton* showPeriodDown;
  CSkinButton* delaySwitch;
  QLineEdit* secondPeriodBox;
  CSkinButton* secondPeriodUp;
  CSkinButton* secondPeriodDown;
  std::array<CSkinButton*, kItemSwitchCount> itemSwitches{};
  CSkinButton* backgroundButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A click on the bar between its controls, or one a control leaves (a
  // right click on a button), is the bar's: it does not reach the screen,
  // which steps through the words on clicks.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace tallomere
