#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>

#include "study/desk_state.h"

namespace tallomere {

// The statistic panel: a small floating pocket device with a liquid-crystal
// display (72 x 152) showing how the Desk's words spread over the study
// levels, the check and master pools and the total, with a lamp lit on each
// row that holds the current word.
//
// Rows: 0..6 study levels 0..6 (labels -3..+3) at display y = 86 - 13 * row;
// 7 check mark, 8 master mark, 9 total at y = 13 * row + 18. Five digit cells
// of 6 x 9 at x = 24..48; a 9 x 9 lamp at x = 58 on rows 0..8.
class CStatisticPanel final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 72;
  static constexpr int kHeight = 152;
  static constexpr int kRows = 10;

  explicit CStatisticPanel(QWidget* owner);
  ~CStatisticPanel() override;

  // The current word's attribute bits (0 for none) and, when desk is given
  // (the Desk has been loaded), the pool counts and the total.
  void UpdateStatisticPanel(std::uint16_t currentWordBits, const DeskState* desk);

  // What the display shows now, for tests: "" while no pools are set.
  QString RowText(int row) const;
  bool LampLit(int row) const { return (mask_ >> row) & 1; }
  bool HasPools() const { return hasPools_; }

  // The row's display y.
  static int DisplayY(int row) { return row <= 6 ? 86 - 13 * row : 13 * row + 18; }
  // The five glyph indices (10 = blank) of a number, from the left cell.
  static std::array<int, 5> DigitGlyphs(unsigned number);

  // Writes the position to the settings store (also done when destroyed).
  void SavePosition() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PlaceAtRememberedPosition();
  void DrawNumber(class QPainter& p, unsigned number, int row) const;

  QPixmap face_;
  QPixmap digits_;
  QPixmap lamps_;
  std::array<unsigned, kRows> counts_{};  // rows 0..8 pools, row 9 total
  std::uint16_t mask_ = 0;
  bool hasPools_ = false;
  bool dragging_ = false;
  QPoint dragOffset_;
};

}  // namespace tallomere
