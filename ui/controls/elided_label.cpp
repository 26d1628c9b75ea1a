/*
 * Keeps the full text apart from the shown text and cuts it again whenever the text or the label's
 * size changes.
 */
#include "ui/controls/elided_label.h"

#include <QFontMetrics>
#include <algorithm>

namespace tallomere {

namespace {
constexpr int kNarrowest = 40;
}  // namespace

CElidedLabel::CElidedLabel(QWidget* parent, int widest) : QLabel(parent), widest_(widest) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

void CElidedLabel::SetFullText(const QString& text) {
  full_ = text;
  updateGeometry();
  Elide();
}

QSize CElidedLabel::sizeHint() const {
  // Measured from the full text, not the cut one; otherwise each cut would shrink the hint and the
  // label could not grow back.
  const int width = fontMetrics().horizontalAdvance(full_) + Margins();
  return {std::min(width, widest_), QLabel::sizeHint().height()};
}

QSize CElidedLabel::minimumSizeHint() const {
  return {std::min(kNarrowest, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

void CElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

int CElidedLabel::Margins() const {
  const QMargins margins = contentsMargins();
  return margins.left() + margins.right() + 2 * margin();
}

void CElidedLabel::Elide() {
  // A label narrower than its margins gives a width of 0 rather than a negative one.
  const QString shown =
      fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(width() - Margins(), 0));
  setText(shown);
  setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace tallomere
