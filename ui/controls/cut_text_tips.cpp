/*
 * Decides on each tooltip request whether an item's text is cut, by measuring it against the
 * visible part of its text area, then shows or hides the tip.
 */
#include "ui/controls/cut_text_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace tallomere {

bool CCutTextTips::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !view || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  QStyle* style = view->style();
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
  // The style's text margin comes off both sides: a 100-pixel area with a margin of 3 shows 94, so
  // a 95-pixel text gets a tip.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const int shown = textRect.intersected(view->viewport()->rect()).width() - 2 * margin;
  if (item.fontMetrics.horizontalAdvance(item.text) > shown ||
      textRect.left() < view->viewport()->rect().left()) {
    QToolTip::showText(event->globalPos(), item.text, view->viewport(), view->visualRect(index));
  } else {
    QToolTip::hideText();
  }
  return true;
}

}  // namespace tallomere
