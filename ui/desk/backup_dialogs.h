#pragma once

#include <QString>

class QWidget;

namespace tallomere {

// The file dialogs of Backup and Restore. An empty result means cancelled.
// Save: "Save Backup File(*.VBK)", asks before replacing an existing file.
QString AskBackupFileToSave(QWidget* parent);
// Open: "Open Backup File(*.VBK)"; the file must exist.
QString AskBackupFileToOpen(QWidget* parent);

}  // namespace tallomere
