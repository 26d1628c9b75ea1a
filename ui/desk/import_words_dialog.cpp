/*
 * Collects the choices for importing a vocabulary file and asks for the file an export writes to;
 * neither dialog reads or writes the file itself. The import dialog keeps its state in its
 * controls, and a caller reads it through the getters once the dialog was accepted. A path from
 * Browse or from SetPath ends up in the same text field, whose changes decide whether OK can be
 * pressed.
 */
#include "ui/desk/import_words_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls/text_fields.h"

namespace tallomere {

namespace {
const QString kFilters = QStringLiteral(
    "Vocabulary files (*.txt *.tsv *.csv *.kvtml);;Tab-separated text (*.txt *.tsv);;"
    "CSV (*.csv);;KVTML (*.kvtml)");
}  // namespace

CImportWordsDialog::CImportWordsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Import Words"));
  auto* form = new QFormLayout(this);
  path_ = MakeLineField(this, FieldKind::kPlain);
  auto* browse = new QPushButton(tr("&Browse..."), this);
  connect(browse, &QPushButton::clicked, this, &CImportWordsDialog::Browse);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(path_, 1);
  fileRow->addWidget(browse);
  // The row's field is a layout, so the label is given its buddy here: Alt+F
  // goes to the file box.
  auto* fileLabel = new QLabel(tr("&File:"), this);
  fileLabel->setBuddy(path_);
  form->addRow(fileLabel, fileRow);
  wordlist_ = MakeLineField(this, FieldKind::kPlain);
  wordlist_->setPlaceholderText(tr("the file's name"));
  form->addRow(tr("Word&list:"), wordlist_);
  // Words() casts the row number to DdfWords, so the order of these texts has to stay that of the
  // enumerators. The same holds for the import methods below and DdfMethod.
  words_ = new QComboBox(this);
  words_->addItems({tr("All words in the file"), tr("Words which are not in the dictionary"),
                    tr("Words which are in the dictionary")});
  form->addRow(tr("&Words to be imported:"), words_);
  method_ = new QComboBox(this);
  method_->addItems({tr("Only fill empty items with the new ones"),
                     tr("Overwrite items with the new ones"),
                     tr("Append the new items to the current ones")});
  form->addRow(tr("Import &method:"), method_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  const auto update = [this, buttons] {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!path_->text().trimmed().isEmpty());
  };
  connect(path_, &QLineEdit::textChanged, this, update);
  // Called once by hand, because textChanged has not been sent yet and OK would start out enabled
  // with an empty path.
  update();
}

// The dialog starts from the path already in the field; cancelling gives an empty path and leaves
// the field as it is.
void CImportWordsDialog::Browse() {
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Import Words"), path_->text(), kFilters);
  if (!path.isEmpty()) SetPath(path);
}

void CImportWordsDialog::SetPath(const QString& path) { path_->setText(path); }
QString CImportWordsDialog::Path() const { return path_->text().trimmed(); }
// Empty when nothing was typed: the placeholder is only shown, not returned, so the caller has to
// handle an empty name.
QString CImportWordsDialog::WordlistName() const { return wordlist_->text().trimmed(); }
DdfWords CImportWordsDialog::Words() const { return static_cast<DdfWords>(words_->currentIndex()); }
DdfMethod CImportWordsDialog::Method() const {
  return static_cast<DdfMethod>(method_->currentIndex());
}

QString AskExportFile(QWidget* parent, const QString& suggestedName) {
  QFileDialog dialog(parent, QObject::tr("Export Wordlist"), suggestedName);
  dialog.setNameFilters({QStringLiteral("Tab-separated text (*.txt)"),
                         QStringLiteral("CSV (*.csv)"), QStringLiteral("KVTML (*.kvtml)")});
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  // The suffix follows the chosen filter: "CSV (*.csv)" is cut after "*." to "csv)" and before ")"
  // to "csv", so "list" is saved as "list.csv". Until a filter is chosen, "txt" fits the first
  // one. A new filter has to keep this form with a single pattern.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
    dialog.setDefaultSuffix(f.section("*.", 1).section(')', 0, 0));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace tallomere
