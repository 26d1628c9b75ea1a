#pragma once

#include <QStyledItemDelegate>

namespace tallomere {

// Draws a list's or tree's items as usual; a hover over an item whose text is
// cut (elided at the view's edge or scrolled past it) shows the whole text as
// a tooltip. An item that shows whole has no tooltip.
class CCutTextTips : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};

}  // namespace tallomere
