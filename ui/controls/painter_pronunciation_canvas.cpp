/*
 * Draws and measures pronunciation text through a borrowed QPainter, using whichever font was
 * selected last and keeping the earlier ones on a stack.
 */
#include "ui/controls/painter_pronunciation_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstdlib>

#include "ui/controls/font_faces.h"

namespace tallomere {

namespace {

QString FontCodes(std::string_view text) {
  // Latin-1 maps each byte to one character of the same number, and the explicit length means the
  // view needs no terminator.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QFont CPainterPronunciationCanvas::FontFor(std::string_view face, int characterHeight) {
  // A negative height is that of the characters without internal leading,
  // which is the pixel size; a positive one includes the leading.
  const int height = std::abs(characterHeight);
  // Height -15 gives 15 pixels, 20 gives 16; 1 and 0 are raised to 1.
  return FaceFont(face, characterHeight < 0 ? height : std::max(1, height * 8 / 10));
}

void CPainterPronunciationCanvas::SelectFont(std::string_view face, int characterHeight) {
  saved_.push_back(painter_.font());
  painter_.setFont(FontFor(face, characterHeight));
}

TextExtent CPainterPronunciationCanvas::MeasureText(std::string_view text) {
  const QFontMetrics metrics(painter_.font());
  return {metrics.horizontalAdvance(FontCodes(text)), metrics.height()};
}

void CPainterPronunciationCanvas::DrawText(int x, int y, std::string_view text) {
  const QFontMetrics metrics(painter_.font());
  // The caller's y is the top of the text, but QPainter draws from the baseline.
  painter_.drawText(x, y + metrics.ascent(), FontCodes(text));
}

void CPainterPronunciationCanvas::RestoreFont() {
  // An unmatched restore does nothing.
  if (saved_.empty()) return;
  painter_.setFont(saved_.back());
  saved_.pop_back();
}

}  // namespace tallomere
