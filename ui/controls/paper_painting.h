#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace tallomere {

// Small drawing helpers shared by the windows drawn on the skin's paper.

// An engraved frame (a dark line with a light one beside it) with an engraved
// caption on its top edge.
void DrawEngravedFrame(QPainter& p, const QRect& frame, const QString& caption);

// An engraved caption (white under dark blue) with its top-left at the point.
void DrawEngravedText(QPainter& p, QPoint topLeft, const QString& text, int pixelSize = 12);

// Lets a standard control show the paper behind it, with text of that colour.
void StyleOnPaper(QWidget* control, const QColor& text);

}  // namespace tallomere
