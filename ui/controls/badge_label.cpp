/*
 * Paints one of four badge styles chosen by the kind given at construction. The setters store
 * text, mark or language and ask for a repaint; paintEvent reads those fields when Qt draws the
 * widget. The kind also decides whether a left press is reported through the notice signal.
 */
#include "ui/controls/badge_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "base/language.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/skin.h"

namespace tallomere {

namespace {
QFont ArialFont(int pixelSize, bool bold, const char* face = "Arial") {
  InitUiResources();
  return FaceFont(face, pixelSize, bold ? QFont::Bold : QFont::Normal);
}
}  // namespace

CBadgeLabel::CBadgeLabel(int kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void CBadgeLabel::SetText(const QString& text) {
  text_ = text;
  update();
}

void CBadgeLabel::SetTextAndFit(int x, int y, const QString& text) {
  text_ = text;
  // Measures in the font kind 1 paints with, so the two must change together. The extra 20 leaves
  // 10 pixels on each side of centred text: an advance of 50 gives a width of 70.
  const QFontMetrics metrics(ArialFont(14, true));
  setGeometry(x, y, metrics.horizontalAdvance(text) + 20, metrics.height());
  update();
}

void CBadgeLabel::SetMark(int mark) {
  mark_ = mark;
  update();
}

void CBadgeLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  switch (kind_) {
    case 1:
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      p.drawEllipse(all);
      p.setFont(ArialFont(14, true));
      p.setPen(Qt::white);
      p.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, text_);
      break;
    case 2: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 128));
      p.drawEllipse(all);
      const bool mongolian = languageIndex_ == kMongolian;
      const bool bold = languageIndex_ == kEnglish || mongolian;
      // The label's own language picks face name and weight here, while FaceFont resolves the
      // families by the program's language.
      p.setFont(ArialFont(11, bold, mongolian ? "Danzan Arial" : "Arial"));
      p.setPen(Qt::white);
      QRect box = rect();
      if (languageIndex_ != kEnglish) box.translate(0, 2);
      p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text_);
      break;
    }
    case 3: {
      const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
      p.setBrush(Qt::NoBrush);
      if (mark_ == 1) {
        p.setPen(QPen(QColor(0, 0, 255), 3));
        // A 3-pixel pen reaches 1.5 pixels either side of its path, so this inset keeps the stroke
        // within r.
        p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
      } else if (mark_ == -1) {
        p.setPen(QPen(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
      } else {
        p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath triangle;
        triangle.moveTo(r.center().x(), r.top() + 1.5);
        triangle.lineTo(r.right() - 1.5, r.bottom() - 1.5);
        triangle.lineTo(r.left() + 1.5, r.bottom() - 1.5);
        triangle.closeSubpath();
        p.drawPath(triangle);
      }
      break;
    }
    case 4:
    default: {
      p.setFont(ArialFont(12, true));
      const QFontMetrics metrics(p.font());
      const int baseline = metrics.ascent();
      p.setPen(Qt::white);
      // Text is placed by its baseline, hence the added ascent. White goes first, one pixel right
      // and down, so the dark text drawn over it leaves a light edge.
      p.drawText(QPoint(1, 5 + baseline), text_);
      p.setPen(QColor(0, 0, 64));
      p.drawText(QPoint(0, 4 + baseline), text_);
      break;
    }
  }
}

void CBadgeLabel::mousePressEvent(QMouseEvent* event) {
  if (kind_ == 2 && event->button() == Qt::LeftButton) {
    // Not passed on to QWidget, whose handler would ignore the press and let it reach the parent.
    emit notice(kCodeClicked, this);
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace tallomere
