#include "ui/desk/bookstand_tree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <array>

#include "ui/controls/cut_text_tips.h"
#include "ui/controls/skin.h"

namespace tallomere {

namespace {
constexpr int kImageCount = 10;
constexpr int kIconSize = 16;

// A label being edited keeps what the user typed when the item's picture
// changes meanwhile (its wordbook opened for a new item in it, its mark taken
// off by a load): the view puts the item's data back into its editor at every
// change, which would undo the typing. A long name shows whole on a hover.
class LabelDelegate final : public CCutTextTips {
 public:
  using CCutTextTips::CCutTextTips;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (const auto* line = qobject_cast<QLineEdit*>(editor); line && line->isModified()) return;
    QStyledItemDelegate::setEditorData(editor, index);
  }
};

}  // namespace

CBookstandTree::CBookstandTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setIconSize(QSize(kIconSize, kIconSize));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);  // labels are edited by New and Rename
  setItemDelegate(new LabelDelegate(this));
  setContextMenuPolicy(Qt::CustomContextMenu);
  setExpandsOnDoubleClick(true);
  setAnimated(false);
  setUniformRowHeights(true);
  connect(this, &QTreeWidget::itemExpanded, this, &CBookstandTree::OnExpanded);
  connect(this, &QTreeWidget::itemCollapsed, this, &CBookstandTree::OnCollapsed);
}

QIcon CBookstandTree::ImageIcon(int image) {
  static const std::array<QIcon, kImageCount> icons = [] {
    std::array<QIcon, kImageCount> list;
    const QPixmap strip = LoadProgramPicture(QStringLiteral("tree_icons"));
    for (int i = 0; i < kImageCount; ++i)
      list[static_cast<std::size_t>(i)] = QIcon(strip.copy(i * kIconSize, 0, kIconSize, kIconSize));
    return list;
  }();
  return icons[static_cast<std::size_t>(std::clamp(image, 0, kImageCount - 1))];
}

QTreeWidgetItem* CBookstandTree::AddItem(QTreeWidgetItem* parent, const QString& label, int image) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setText(0, label);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  SetItemImage(item, image);
  return item;
}

int CBookstandTree::ItemImage(const QTreeWidgetItem* item) {
  return item ? item->data(0, kImageRole).toInt() : -1;
}

void CBookstandTree::SetItemImage(QTreeWidgetItem* item, int image) {
  item->setData(0, kImageRole, image);
  item->setIcon(0, ImageIcon(image));
}

QString CBookstandTree::GetItemPath(const QTreeWidgetItem* item) {
  if (!item) return {};
  QString path = item->text(0);
  if (IsWordlist(item)) path += QStringLiteral(".wlf");
  for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
    path = up->text(0) + QLatin1Char('\\') + path;
  return path;
}

bool CBookstandTree::IsWordlist(const QTreeWidgetItem* item) {
  const int image = ItemImage(item);
  return image == kWordlist || image == kWordlist + 1;
}

bool CBookstandTree::IsMarked(const QTreeWidgetItem* item) { return ItemImage(item) % 2 == 1; }

void CBookstandTree::ToggleMark(QTreeWidgetItem* item) {
  if (!item) return;
  const int image = ItemImage(item);
  if (image == kRoot) return;
  SetItemImage(item, image == kClosedBook || image == kOpenBook || image == kWordlist ? image + 1
                                                                                      : image - 1);
  emit markToggled(item);
}

void CBookstandTree::OnExpanded(QTreeWidgetItem* item) {
  const int image = ItemImage(item);
  if (image >= kClosedBook && image <= kClosedBook + 1) SetItemImage(item, image + 2);
}

void CBookstandTree::OnCollapsed(QTreeWidgetItem* item) {
  const int image = ItemImage(item);
  if (image >= kOpenBook && image <= kOpenBook + 1) SetItemImage(item, image - 2);
}

void CBookstandTree::keyPressEvent(QKeyEvent* event) {
  // The keypad's Ins (Num Lock off) is the Insert key too.
  if (event->key() == Qt::Key_Insert &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      state() != QAbstractItemView::EditingState) {
    QTreeWidgetItem* item = currentItem();
    if (item) {
      ToggleMark(item);
      if (QTreeWidgetItem* next = itemBelow(item)) setCurrentItem(next);
    }
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void CBookstandTree::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
      ToggleMark(item);
      setCurrentItem(item);
    }
    return;  // consumed
  }
  if (event->button() == Qt::RightButton) {
    // A right click selects the item under the cursor before the menu shows.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) setCurrentItem(item);
  }
  QTreeWidget::mousePressEvent(event);
}

// Two quick Ctrl+clicks are two marks: the second press has toggled the mark
// already, and the double click that comes with it loads nothing.
void CBookstandTree::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) return;
  QTreeWidget::mouseDoubleClickEvent(event);
}

}  // namespace tallomere
