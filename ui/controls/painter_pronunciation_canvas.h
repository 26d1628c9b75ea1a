#pragma once

#include <QFont>
#include <vector>

#include "dictionary/pronunciation_canvas.h"

class QPainter;

namespace tallomere {

// The pronunciation canvas on a QPainter: the "Pronun" face when the program
// folder's Pronun.ttf is registered, the painter's own family otherwise. Font
// codes are single bytes, drawn as the characters of the same number.
class CPainterPronunciationCanvas final : public IPronunciationCanvas {
 public:
  explicit CPainterPronunciationCanvas(QPainter& painter) : painter_(painter) {}

  void SelectFont(std::string_view face, int characterHeight) override;
  TextExtent MeasureText(std::string_view text) override;
  void DrawText(int x, int y, std::string_view text) override;
  void RestoreFont() override;

  // The font SelectFont chooses for a face and character height.
  static QFont FontFor(std::string_view face, int characterHeight);

 private:
  QPainter& painter_;
  std::vector<QFont> saved_;
};

}  // namespace tallomere
