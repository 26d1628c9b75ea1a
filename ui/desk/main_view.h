#pragma once

#include <QList>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/screen.h"
#include "wordlists/bookstand.h"
#include "wordlists/desk.h"

class QAction;
class QListWidget;
class QTreeWidgetItem;

namespace tallomere {

class CBookstandTree;
class CNorlDoc;
class CSkinButton;

// CMainView (a name kept from the program's design, like every C-prefixed
// name): the Desk & Bookstand screen: the Bookstand tree at the left, the Desk list
// at the right and the load (">>") and unload ("<<") buttons between them,
// on the tiled yellow paper. The client area is at least 414 x 208; a smaller
// window scrolls.
class CMainView final : public QScrollArea, public IScreen {
  Q_OBJECT

 public:
  static constexpr int kMinimumWidth = 414;
  static constexpr int kMinimumHeight = 208;

  CMainView(CNorlDoc& doc, QWidget* parent = nullptr);
  ~CMainView() override;

  // IScreen
  std::uint16_t ScreenCommand() const override;
  QWidget* Widget() override { return this; }
  bool OnCommand(std::uint16_t command) override;
  bool IsCommandEnabled(std::uint16_t command) const override;
  void LeaveScreen() override { RecordOpenWordbooks(true); }

  // Builds the tree from disk and fills the Desk list (rebuilding the Desk's
  // words when the reload flag is set).
  void BuildScreen();
  // Records the open wordbooks into the profile; markChanged marks it changed.
  void RecordOpenWordbooks(bool markChanged);

  // The commands of the Bookstand and the Desk.
  void NewWordbook();
  void NewWordlist();
  void DeleteSelected();
  void RenameSelected();
  void RefreshBookstand();
  void EditWordlist();
  void LoadOntoDesk();
  void UnloadFromDesk();
  void BackupData();
  void RestoreData();

  // Hooks into the rest of the program.
  // The tree's right-click menu; a null entry is a separator, an action with
  // a menu a submenu.
  void SetContextMenuActions(const QList<QAction*>& actions) { contextActions_ = actions; }
  const QList<QAction*>& ContextMenuActions() const { return contextActions_; }
  // Opens a wordlist in the Wordlist Editor; Edit Wordlist is disabled until set.
  void SetWordlistEditorOpener(std::function<void(const std::string& diskPath)> opener) {
    openWordlistEditor_ = std::move(opener);
  }
  // Closes the Wordlist Editor and the Word Editor before a load; the load
  // stops when it answers false (an editor stays open).
  void SetBeforeLoad(std::function<bool()> hook) { beforeLoad_ = std::move(hook); }
  // Closes the windows that show the dictionary or the language folder's
  // files before a restore replaces them; the restore stops when it answers
  // false.
  void SetBeforeRestore(std::function<bool()> hook) { beforeRestore_ = std::move(hook); }
  // Told the old and the new disk path of a wordlist or wordbook renamed.
  void SetAfterRename(std::function<void(const std::string& from, const std::string& to)> hook) {
    afterRename_ = std::move(hook);
  }
  // The file dialogs of backup and restore (replaced by tests).
  void SetBackupFileChooser(std::function<QString(bool save)> chooser) {
    chooseBackupFile_ = std::move(chooser);
  }

  CBookstandTree* Tree() const { return tree_; }
  QListWidget* DeskList() const { return deskList_; }
  CSkinButton* LoadButton() const { return loadButton_; }
  CSkinButton* UnloadButton() const { return unloadButton_; }
  Bookstand& BookstandModel() { return *bookstand_; }
  Desk& DeskModel() { return *desk_; }
  // The tree item showing a Bookstand path ('\' between components), or nullptr.
  QTreeWidgetItem* FindTreeItem(const QString& path) const;
  // The editor of the label being edited now, or nullptr.
  QWidget* LabelEditor() const;
  // The file of the wordlist selected in the tree; nullopt for a wordbook or
  // nothing selected.
  std::optional<std::string> SelectedWordlistFile() const;

 signals:
  // The Desk's entries or its words changed (load, unload, delete, restore).
  void deskChanged();
  // A short note for the status bar (why a rename was refused).
  void statusNote(const QString& text);

 private:
  class Events;
  class Canvas;

  void LayOut();
  void PopulateTree();
  void AddTreeChildren(QTreeWidgetItem* parentItem, BookstandItem& parent);
  void SyncTreeImages();
  void FillDeskList();
  BookstandItem* ModelOf(const QTreeWidgetItem* item) const;
  QTreeWidgetItem* ItemOf(const BookstandItem* model) const;
  BookstandItem* SelectedModel() const;
  void StartLabelEdit(QTreeWidgetItem* item);
  void ShowNewItem(BookstandItem* made, int image);
  void OnItemChanged(QTreeWidgetItem* item, int column);
  void OnDoubleClick(QTreeWidgetItem* item, int column);
  bool CloseEditorsBeforeLoad();
  void ShowContextMenu(const QPoint& position);
  void AfterArchive();

  CNorlDoc& doc_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<Bookstand> bookstand_;
  std::unique_ptr<Desk> desk_;
  Canvas* canvas_;
  CBookstandTree* tree_;
  QListWidget* deskList_;
  CSkinButton* loadButton_;
  CSkinButton* unloadButton_;
  QList<QAction*> contextActions_;
  std::function<void(const std::string&)> openWordlistEditor_;
  std::function<bool()> beforeLoad_;
  std::function<bool()> beforeRestore_;
  std::function<void(const std::string&, const std::string&)> afterRename_;
  std::function<QString(bool)> chooseBackupFile_;
  QTreeWidgetItem* editingItem_ = nullptr;
  bool populating_ = false;
};

}  // namespace tallomere
