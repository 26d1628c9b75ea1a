#pragma once

#include <QTreeWidget>

namespace tallomere {

// The tree control of the Bookstand. Every item carries an image index into
// a list of ten 16 x 16 icons:
//   0, 1 root (house), unmarked / marked     2, 3 closed wordbook
//   4, 5 open wordbook                       6, 7 wordlist
//   8 disk                                   9 check mark
// An item is a wordlist exactly when its image is 6 or 7, and marked when its
// image is odd. Expanding raises a wordbook's image by 2 and collapsing lowers
// it by 2, keeping the mark. Ctrl+click and Insert toggle marks.
class CBookstandTree : public QTreeWidget {
  Q_OBJECT

 public:
  enum Image { kRoot = 0, kClosedBook = 2, kOpenBook = 4, kWordlist = 6, kDisk = 8, kCheck = 9 };
  static constexpr int kImageRole = Qt::UserRole + 1;

  explicit CBookstandTree(QWidget* parent = nullptr);

  // The icon for an image index (0..9).
  static QIcon ImageIcon(int image);

  QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& label, int image);
  static int ItemImage(const QTreeWidgetItem* item);
  void SetItemImage(QTreeWidgetItem* item, int image);

  // root\wordbook\...\item, with ".wlf" after a wordlist's label.
  static QString GetItemPath(const QTreeWidgetItem* item);
  static bool IsWordlist(const QTreeWidgetItem* item);
  static bool IsMarked(const QTreeWidgetItem* item);
  // Image + 1 when it is 2, 4 or 6, otherwise image - 1. The root keeps its
  // image: it cannot be marked (loading the whole Bookstand is done by
  // selecting the root).
  void ToggleMark(QTreeWidgetItem* item);

 signals:
  // The mark of an item changed (by Ctrl+click, Insert or ToggleMark).
  void markToggled(QTreeWidgetItem* item);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void OnExpanded(QTreeWidgetItem* item);
  void OnCollapsed(QTreeWidgetItem* item);
};

}  // namespace tallomere
