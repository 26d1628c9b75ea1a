/*
 * Collects the test items that are to be printed and hands them over on Save. list_ holds the
 * items, and itemList is just a view of its lines that FillList rebuilds after an addition or a
 * removal, so a widget row can be passed to list_ as an item's index. Save lets list_ fill items_
 * and accepts the dialog when that succeeds, after which the caller reads Items.
 */
#include "ui/quiz/print_test_file_dialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

#include "base/code_page.h"
#include "ui/controls/enter_key.h"
#include "ui/controls/paper_painting.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"
#include "ui/quiz/test_options_dialog.h"

namespace tallomere {

namespace {

constexpr QPoint kOptionsOffset(25, 30);
const QColor kCaptionColour(0, 0, 102);

}  // namespace

CPrintTestFileDialog::CPrintTestFileDialog(const QString& name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("PrintTestFileDialog"));
  setWindowTitle(QStringLiteral("Print Test File"));
  setFixedSize(420, 262);

  fileName = new QLineEdit(name, this);
  fileName->setReadOnly(true);
  fileName->setGeometry(100, 14, 304, 22);
  itemList = new QListWidget(this);
  itemList->setGeometry(16, 64, 300, 182);

  const auto makeButton = [this](const char* caption, int y) {
    auto* button = new CSkinButton(QString::fromLatin1(caption), this);
    button->SetSkin(skin::kColumnBlue, 4, 3);
    button->move(334, y);
    return button;
  };
  addButton = makeButton("&Add...", 64);
  deleteButton = makeButton("&Delete", 94);
  saveButton = makeButton("&Save", 196);
  closeButton = makeButton("&Close", 226);
  addButton->setShortcut(QKeySequence(QStringLiteral("Alt+A")));
  deleteButton->setShortcut(QKeySequence(QStringLiteral("Alt+D")));
  saveButton->setShortcut(QKeySequence(QStringLiteral("Alt+S")));
  closeButton->setShortcut(QKeySequence(QStringLiteral("Alt+C")));
  connect(addButton, &QAbstractButton::clicked, this, &CPrintTestFileDialog::Add);
  connect(deleteButton, &QAbstractButton::clicked, this, &CPrintTestFileDialog::Delete);
  connect(saveButton, &QAbstractButton::clicked, this, &CPrintTestFileDialog::Save);
  connect(closeButton, &QAbstractButton::clicked, this, &QDialog::reject);
  PressButtonsOnEnter(this, nullptr);
  addButton->setFocus();
}

void CPrintTestFileDialog::Add() {
  // Asked before the options dialog opens, so that nobody fills in options for a list that cannot
  // take them.
  if (!list_.CanAdd()) return;
  CTestOptionsDialog options(PrintModeOptions(), true, this);
  // Measured from the frame's corner, title bar included: with the frame at (200, 100) the options
  // open at (225, 130).
  options.move(frameGeometry().topLeft() + kOptionsOffset);
  if (options.exec() != QDialog::Accepted) return;
  list_.Add(options.Options());
  FillList();
  // The refill has dropped the selection, so the last line is selected again and a following
  // Delete has a row to work on.
  itemList->setCurrentRow(list_.LineCount() - 1);
}

void CPrintTestFileDialog::Delete() {
  const QList<QListWidgetItem*> selected = itemList->selectedItems();
  // Having no selection is passed on as -1. When list_ refuses, the widget is left alone and keeps
  // its selection.
  if (!list_.Delete(selected.isEmpty() ? -1 : itemList->row(selected.front()))) return;
  FillList();
}

void CPrintTestFileDialog::Save() {
  // A refused save leaves the dialog open with its list as it was.
  if (!list_.Save(items_)) return;
  accept();
}

void CPrintTestFileDialog::FillList() {
  itemList->clear();
  for (const std::string& line : list_.Lines())
    itemList->addItem(QString::fromStdString(ToUtf8(line)));
}

void CPrintTestFileDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TileSkin(p, rect(), skin::kBluePaper);
  p.setPen(kCaptionColour);
  DrawEngravedText(p, QPoint(16, 17), QStringLiteral("File Name"));
  DrawEngravedText(p, QPoint(16, 46), QStringLiteral("Test Items"));
}

}  // namespace tallomere
