#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "quiz/quiz_files.h"

class QLineEdit;
class QListWidget;

namespace tallomere {

class CSkinButton;

// "Print Test File": the chosen file's name, the "Test Items" list (up to ten
// items, each a block of questions under its own options) and "&Add...",
// "&Delete", "&Save", "&Close". "&Add..." opens the Test Options dialog in
// print mode 25 pixels right of and 30 below the dialog's top-left corner.
// Accepted by "&Save" with the items in list order.
class CPrintTestFileDialog final : public QDialog {
  Q_OBJECT

 public:
  CPrintTestFileDialog(const QString& fileName, QWidget* parent = nullptr);

  // The items "&Save" took.
  const std::vector<QuizOptions>& Items() const { return items_; }
  const TestItemList& List() const { return list_; }

  void Add();
  void Delete();
  void Save();

  QLineEdit* fileName = nullptr;
  QListWidget* itemList = nullptr;
  CSkinButton* addButton = nullptr;
  CSkinButton* deleteButton = nullptr;
  CSkinButton* saveButton = nullptr;
  CSkinButton* closeButton = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FillList();

  TestItemList list_;
  std::vector<QuizOptions> items_;
};

}  // namespace tallomere
