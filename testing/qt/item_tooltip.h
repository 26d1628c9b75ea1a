#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractItemView;

namespace tallomere::testing {

// The tooltip a hover over the item at `index` of the view shows, or an empty
// string when it shows none (a tooltip still on screen is hidden first).
QString ItemToolTip(QAbstractItemView* view, const QModelIndex& index);

}  // namespace tallomere::testing
