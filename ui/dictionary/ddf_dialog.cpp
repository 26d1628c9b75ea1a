/*
 * Carries dictionary items between a DDF and the dictionary through one dialog class that serves
 * both directions. RunImport and RunExport ask for the source file through a FileChooser, build
 * the dialog on the stack, load the header or the wordlist into its fields and fill the lists. Run
 * later gathers the applied item numbers and hands them with the other options to ImportDdf or
 * ExportDdf. Item numbers travel as Qt::UserRole data of the list entries, so the text shown is
 * never read back. The constructor sets none of the path, field map, words or chooser, so these
 * must be in place before Run.
 */
#include "ui/dictionary/ddf_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/ddf_exporter.h"
#include "dictionary/ddf_header_reader.h"
#include "dictionary/ddf_importer.h"
#include "ui/controls/elided_label.h"
#include "wordlists/wordlist_file.h"

namespace tallomere {

namespace {

// The index of a text here becomes its button id, and Run casts that id to DdfWords, so the order
// must follow the enum.
constexpr const char* kWordChoices[] = {"All words in the DDF",
                                        "Words which are not in the current dictionary",
                                        "Words which are in the current dictionary"};
// Tied in the same way to DdfMethod through the button ids.
constexpr const char* kMethodChoices[] = {"Only fill empty items with the new ones",
                                          "Overwrite items with the new ones",
                                          "Append the new items to the current ones"};

std::string DiskPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The item is used unchecked as an index into kDdfItemNames. The length is passed along because a
// string_view need not end in a null.
QString ItemName(int item) {
  const std::string_view name = kDdfItemNames[static_cast<std::size_t>(item)];
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The box owns its layout, group and buttons. No button is checked here, so the group's
// checkedId() is -1 until a choice is made.
QButtonGroup* MakeChoices(const char* title, const char* const (&choices)[3], QWidget* parent,
                          QBoxLayout* into) {
  auto* box = new QGroupBox(QString::fromLatin1(title), parent);
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < 3; ++i) {
    auto* choice = new QRadioButton(QString::fromLatin1(choices[i]), box);
    // With an explicit id, checkedId() gives the index of the text; ids that Qt assigns itself are
    // negative and could not be cast to the option enums.
    group->addButton(choice, i);
    layout->addWidget(choice);
  }
  into->addWidget(box);
  return group;
}

}  // namespace

QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request) {
  // Shared by every request, so an export starts where the last import file was chosen; a
  // cancelled dialog leaves it unchanged.
  static QString lastFolder;
  QFileDialog dialog(parent, request.title, lastFolder, request.filter);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save may name a file that does not exist yet, while an open must pick an existing one.
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().constFirst();
  lastFolder = QFileInfo(chosen).absolutePath();
  return chosen;
}

// Returns imported_, which only a successful Run sets: a cancelled chooser, an unreadable header
// and a closed dialog all give false.
bool CDdfDialog::RunImport(QWidget* parent, const FileChooser& chooser) {
  const QString path = chooser(
      parent, {false, QStringLiteral("Import Dic.Data File(*DDF)"),
               QStringLiteral("Dic.Data File(*.DDF) (*.DDF *.ddf)"), QStringLiteral("DDF")});
  if (path.isEmpty()) return false;
  CDdfDialog dialog(Mode::kImport, QFileInfo(path).fileName() + QStringLiteral(" -> Dictionary"),
                    parent);
  dialog.path_ = DiskPath(path);
  // The header has to be read before FillItems, which lists just the items found in the field map.
  if (ReadDdfHeader(dialog.path_, dialog.fieldMap_) < 0) return false;
  dialog.FillItems(dialog.fieldMap_.items);
  if (Ui().Ask(MessageText(msg::kAskImportDdfWithDefaults), Buttons::kYesNo,
               MessageIcon::kQuestion) == Answer::kYes) {
    // Run takes its options from the controls, so the defaults are set on the buttons even though
    // this path never shows the dialog.
    dialog.wordsGroup_->button(static_cast<int>(DdfWords::kAll))->setChecked(true);
    dialog.methodGroup_->button(static_cast<int>(DdfMethod::kFillEmpty))->setChecked(true);
    // FillItems has left only the word item applied; without this step the import would carry no
    // other item.
    dialog.LoadAll();
    dialog.Run();
  } else {
    dialog.exec();
  }
  return dialog.imported_;
}

void CDdfDialog::RunExport(QWidget* parent, const FileChooser& chooser) {
  const QString path = chooser(
      parent, {false, QStringLiteral("Open Wordlist File(*WLF)"),
               QStringLiteral("Wordlist File(*.WLF) (*.WLF *.wlf)"), QStringLiteral("WLF")});
  if (path.isEmpty()) return;
  CDdfDialog dialog(Mode::kExport,
                    QFileInfo(path).completeBaseName() + QStringLiteral(" -> Dic.Data File(*.DDF)"),
                    parent);
  // A failed read and a wordlist without words both end here, before any dialog appears.
  if (ReadWordlist(DiskPath(path), dialog.words_) <= 0) return;
  // A wordlist has no field map to limit the choice, so an export offers the item numbers from 0
  // to kDdfItemCount - 1.
  std::vector<int> all(kDdfItemCount);
  for (int i = 0; i < kDdfItemCount; ++i) all[static_cast<std::size_t>(i)] = i;
  dialog.FillItems(all);
  // Kept because the target file is asked for only when Run is pressed, not here.
  dialog.chooser_ = chooser;
  dialog.exec();
}

// Builds the same widgets for both modes. An export also gets the two option groups, merely
// hidden, so WordsGroup() and MethodGroup() are valid pointers in either mode. The lists stay
// empty until FillItems.
CDdfDialog::CDdfDialog(Mode mode, const QString& fileLine, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      items_(new QListWidget(this)),
      applied_(new QListWidget(this)),
      optionBox_(new QGroupBox(this)) {
  const bool import = mode == Mode::kImport;
  setObjectName(QStringLiteral("DdfDialog"));
  setWindowTitle(import ? QStringLiteral("Importing a DDF")
                        : QStringLiteral("Exporting Data to a DDF"));
  auto* layout = new QVBoxLayout(this);
  auto* file = new CElidedLabel(this);  // a long path does not widen the dialog
  file->SetFullText(fileLine);
  file->setObjectName(QStringLiteral("FileLine"));
  layout->addWidget(file);

  auto* itemBox = new QGroupBox(
      import ? QStringLiteral("Items to Import") : QStringLiteral("Items to Export"), this);
  auto* grid = new QGridLayout(itemBox);
  grid->addWidget(new QLabel(QStringLiteral("Items"), itemBox), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Items to be applied"), itemBox), 0, 2);
  items_->setObjectName(QStringLiteral("Items"));
  applied_->setObjectName(QStringLiteral("AppliedItems"));
  grid->addWidget(items_, 1, 0);
  grid->addWidget(applied_, 1, 2);
  auto* moves = new QVBoxLayout;
  // Pairs a button's caption with the method it calls. The caption also ends the object name, so
  // the button for LoadAll is "Move>>".
  struct Move {
    const char* caption;
    void (CDdfDialog::*action)();
  };
  for (const Move& m : {Move{">", &CDdfDialog::Load}, Move{"<", &CDdfDialog::Unload},
                        Move{">>", &CDdfDialog::LoadAll}, Move{"<<", &CDdfDialog::UnloadAll}}) {
    auto* button = new QPushButton(QString::fromLatin1(m.caption), itemBox);
    button->setObjectName(QStringLiteral("Move") + QString::fromLatin1(m.caption));
    connect(button, &QPushButton::clicked, this, m.action);
    moves->addWidget(button);
  }
  grid->addLayout(moves, 1, 1);
  layout->addWidget(itemBox);
  // Tab goes as the eye does: the items, the buttons that move them, the
  // items applied; then the options, and the buttons below them.
  setTabOrder(moves->itemAt(moves->count() - 1)->widget(), applied_);

  optionBox_->setTitle(import ? QStringLiteral("Importing Options")
                              : QStringLiteral("Exporting Options"));
  // The two groups side by side: one under the other, the dialog could not be
  // made lower than about 520 pixels, more than a small screen has.
  auto* options = new QHBoxLayout(optionBox_);
  wordsGroup_ = MakeChoices("Words to be imported", kWordChoices, optionBox_, options);
  methodGroup_ = MakeChoices("Import Method", kMethodChoices, optionBox_, options);
  layout->addWidget(optionBox_);
  optionBox_->setVisible(import);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  run_ = new QPushButton(this);
  run_->setText(import ? QStringLiteral("&Import") : QStringLiteral("&Export"));
  run_->setObjectName(QStringLiteral("RunButton"));
  // Enter runs the transfer, and presses instead the button Tab has reached.
  run_->setDefault(true);
  connect(run_, &QPushButton::clicked, this, &CDdfDialog::Run);
  buttons->addWidget(run_);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  // Closing goes past Run, so imported_ keeps its value of false.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(close);
  layout->addLayout(buttons);
}

// The numbers are kept in itemNumbers_ as the source for LoadAll, and the applied list is brought
// back to the word item alone.
void CDdfDialog::FillItems(const std::vector<int>& items) {
  itemNumbers_ = items;
  items_->clear();
  for (int item : items) {
    auto* entry = new QListWidgetItem(ItemName(item), items_);
    entry->setData(Qt::UserRole, item);
  }
  UnloadAll();
}

// The order is that of the applied list, which after single loads is the order of loading and not
// that of "Items".
std::vector<int> CDdfDialog::AppliedItemNumbers() const {
  std::vector<int> numbers;
  for (int i = 0; i < applied_->count(); ++i)
    numbers.push_back(applied_->item(i)->data(Qt::UserRole).toInt());
  return numbers;
}

void CDdfDialog::Load() {
  QListWidgetItem* selected = items_->currentItem();
  // A list can have a current entry that is not selected, so both are checked before the entry
  // counts as chosen.
  if (!selected || !selected->isSelected()) {
    ShowMessage(MessageText(msg::kSelectItemBeforeApplying), MessageIcon::kExclamation);
    return;
  }
  const int item = selected->data(Qt::UserRole).toInt();
  // An item already applied is passed over without a message, so loading it twice does not
  // transfer it twice.
  for (int number : AppliedItemNumbers())
    if (number == item) return;
  auto* entry = new QListWidgetItem(ItemName(item), applied_);
  entry->setData(Qt::UserRole, item);
}

void CDdfDialog::Unload() {
  QListWidgetItem* selected = applied_->currentItem();
  if (!selected || !selected->isSelected()) {
    ShowMessage(MessageText(msg::kSelectAppliedItemBeforeRemoving), MessageIcon::kExclamation);
    return;
  }
  // The test goes by position, not by item number: the first row stays whatever it holds, so this
  // button cannot empty the list.
  if (applied_->row(selected) == 0) {
    ShowMessage(MessageText(msg::kCantRemoveWordItem), MessageIcon::kExclamation);
    return;
  }
  // Deleting a QListWidgetItem also takes it out of its list.
  delete selected;
}

// Replaces the applied list instead of adding to it, so an order made by single loads gives way to
// that of itemNumbers_.
void CDdfDialog::LoadAll() {
  applied_->clear();
  for (int item : itemNumbers_) {
    auto* entry = new QListWidgetItem(ItemName(item), applied_);
    entry->setData(Qt::UserRole, item);
  }
}

// Starts again from a newly made word entry, so the applied list is not left empty; it does not
// depend on what "Items" contains.
void CDdfDialog::UnloadAll() {
  applied_->clear();
  auto* entry = new QListWidgetItem(ItemName(kDdfWordItem), applied_);
  entry->setData(Qt::UserRole, kDdfWordItem);
}

// A negative result returns before accept(), which leaves the dialog and its lists as they were
// for another try.
void CDdfDialog::Run() {
  if (mode_ == Mode::kImport) {
    DdfImportOptions options;
    options.path = path_;
    options.fieldMap = fieldMap_;
    options.appliedItems = AppliedItemNumbers();
    // While no button is checked the id is -1, and the default that DdfImportOptions brings along
    // stays in force.
    if (wordsGroup_->checkedId() >= 0)
      options.words = static_cast<DdfWords>(wordsGroup_->checkedId());
    if (methodGroup_->checkedId() >= 0)
      options.method = static_cast<DdfMethod>(methodGroup_->checkedId());
    if (ImportDdf(options) < 0) return;  // the dialog stays open
    imported_ = true;
  } else {
    const QString path =
        chooser_(this, {true, QStringLiteral("Save As (Dictionary Data File)"),
                        QStringLiteral("Dictionary Data File (*.ddf)"), QStringLiteral("ddf")});
    // Cancelling the save dialog leads back to this dialog, not out of it.
    if (path.isEmpty()) return;
    DdfExportOptions options;
    options.path = DiskPath(path);
    options.words = words_;
    options.appliedItems = AppliedItemNumbers();
    // Asks for the keys held at this moment rather than at the last input event, so they must
    // still be down when the file chooser returns. Only Shift and Ctrl together set the plain
    // option.
    const Qt::KeyboardModifiers keys = QApplication::queryKeyboardModifiers();
    options.plain = keys.testFlag(Qt::ShiftModifier) && keys.testFlag(Qt::ControlModifier);
    if (ExportDdf(options) < 0) return;
  }
  accept();
}

}  // namespace tallomere
