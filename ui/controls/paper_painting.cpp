/*
 * Paints raised-looking captions and frames by laying a light copy one pixel right and down under
 * a dark one, and recolours controls that sit on the paper.
 */
#include "ui/controls/paper_painting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "ui/controls/font_faces.h"
#include "ui/controls/skin.h"

namespace tallomere {

void DrawEngravedText(QPainter& p, QPoint topLeft, const QString& text, int pixelSize) {
  InitUiResources();
  const QFont font = FaceFont("Arial", pixelSize, QFont::Bold);
  p.save();
  p.setFont(font);
  const int baseline = topLeft.y() + QFontMetrics(font).ascent();
  // The light copy goes first, so the dark text covers it where they overlap.
  p.setPen(Qt::white);
  p.drawText(QPoint(topLeft.x() + 1, baseline + 1), text);
  p.setPen(QColor(0, 0, 64));
  p.drawText(QPoint(topLeft.x(), baseline), text);
  p.restore();
}

void DrawEngravedFrame(QPainter& p, const QRect& frame, const QString& caption) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(255, 255, 255, 200));
  p.drawRoundedRect(frame.translated(1, 1), 4, 4);
  p.setPen(QColor(90, 110, 150));
  p.drawRoundedRect(frame, 4, 4);
  p.restore();
  // The caption sits above the frame: a top of 40 puts the text's top at 23, so callers must leave
  // room there.
  if (!caption.isEmpty()) DrawEngravedText(p, QPoint(frame.left() + 2, frame.top() - 17), caption);
}

void StyleOnPaper(QWidget* control, const QColor& text) {
  // Starting from the control's own palette keeps its other colours.
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  control->setPalette(palette);
  control->setAutoFillBackground(false);
}

}  // namespace tallomere
