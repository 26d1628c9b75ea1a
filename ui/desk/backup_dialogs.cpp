/*
 * Asks for a backup file's path with one dialog routine, which differs for saving and opening in
 * its title and modes.
 */
#include "ui/desk/backup_dialogs.h"

#include <QFileDialog>

namespace tallomere {

namespace {
// Both spellings are listed for file systems that tell capitals from small letters.
const QString kFilter = QStringLiteral("Backup Data File(*.VBK) (*.VBK *.vbk)");

QString Run(QWidget* parent, bool save) {
  QFileDialog dialog(parent, save ? QStringLiteral("Save Backup File(*.VBK)")
                                  : QStringLiteral("Open Backup File(*.VBK)"));
  dialog.setNameFilter(kFilter);
  // A name typed without a suffix gets one: "mine" becomes "mine.VBK".
  dialog.setDefaultSuffix(QStringLiteral("VBK"));
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}
}  // namespace

QString AskBackupFileToSave(QWidget* parent) { return Run(parent, true); }
QString AskBackupFileToOpen(QWidget* parent) { return Run(parent, false); }

}  // namespace tallomere
