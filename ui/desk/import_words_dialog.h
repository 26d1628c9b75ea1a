#pragma once

#include <QDialog>
#include <optional>

#include "dictionary/ddf_importer.h"

class QComboBox;
class QLineEdit;

namespace tallomere {

// "Import Words": the file of another vocabulary program (TSV, CSV or KVTML),
// the wordlist its words go into, and how they meet the dictionary's words
// (the choices of a DDF import).
class CImportWordsDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit CImportWordsDialog(QWidget* parent = nullptr);

  void SetPath(const QString& path);
  QString Path() const;
  QString WordlistName() const;
  DdfWords Words() const;
  DdfMethod Method() const;

 private:
  void Browse();

  QLineEdit* path_;
  QLineEdit* wordlist_;
  QComboBox* words_;
  QComboBox* method_;
};

// The file dialog of "Export Wordlist": a TSV, CSV or KVTML file to write.
QString AskExportFile(QWidget* parent, const QString& suggestedName);

}  // namespace tallomere
