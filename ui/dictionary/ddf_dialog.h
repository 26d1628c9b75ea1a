#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/ddf_format.h"
#include "dictionary/word_store.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tallomere {

// Asks for a file: an open dialog, or a save dialog that prompts before
// overwriting; the chosen path, or empty when cancelled.
struct FileRequest {
  bool save = false;
  QString title;
  QString filter;
  QString defaultSuffix;
};
using FileChooser = std::function<QString(QWidget* parent, const FileRequest& request)>;
// The platform's file dialog, starting in the folder of the last file chosen
// in these dialogs during this run.
QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request);

// The DDF dialog: the items of the file (import) or of the word record
// (export) in "Items", the ones to transfer in "Items to be applied" (always
// "(word)" first), and for an import the two option groups.
class CDdfDialog final : public QDialog {
  Q_OBJECT

 public:
  // "&Import *.DDF...": asks for the file, reads its header, offers the
  // default options and imports. True when an import ran.
  static bool RunImport(QWidget* parent, const FileChooser& chooser);
  // "E&xport Data to *.DDF...": asks for the wordlist, then shows the dialog.
  static void RunExport(QWidget* parent, const FileChooser& chooser);

  enum class Mode { kImport, kExport };
  CDdfDialog(Mode mode, const QString& fileLine, QWidget* parent);

  QListWidget* Items() const { return items_; }
  QListWidget* AppliedItems() const { return applied_; }
  QButtonGroup* WordsGroup() const { return wordsGroup_; }
  QButtonGroup* MethodGroup() const { return methodGroup_; }
  QPushButton* RunButton() const { return run_; }
  // The item numbers of "Items to be applied", in list order.
  std::vector<int> AppliedItemNumbers() const;

 private:
  void FillItems(const std::vector<int>& items);
  void Load();
  void Unload();
  void LoadAll();
  void UnloadAll();
  void Run();

  Mode mode_;
  std::vector<int> itemNumbers_;  // of "Items"
  QListWidget* items_;
  QListWidget* applied_;
  QGroupBox* optionBox_;
  QButtonGroup* wordsGroup_;
  QButtonGroup* methodGroup_;
  QPushButton* run_;
  // Import: the file and its field map. Export: the wordlist's words and the chooser.
  std::string path_;
  DdfFieldMap fieldMap_;
  std::vector<WordNumber> words_;
  FileChooser chooser_;
  bool imported_ = false;
};

}  // namespace tallomere
