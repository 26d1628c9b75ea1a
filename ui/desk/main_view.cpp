/*
 * Shows the Bookstand as a tree beside the list of items on the Desk, and carries out the screen's
 * commands on both. The data lives in the Bookstand and Desk objects: a command changes them
 * first, then the controls are brought into line and deskChanged tells other windows. Tree items
 * hold plain pointers to BookstandItem objects, so the tree has to be filled again whenever those
 * objects are rebuilt. Two members sort out the tree's signals: populating_ marks changes made by
 * the code, editingItem_ the item whose label is being typed.
 */
#include "ui/desk/main_view.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include "base/code_page.h"
#include "base/command_ids.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "profile/norl_doc.h"
#include "ui/controls/cut_text_tips.h"
#include "ui/controls/enter_key.h"
#include "ui/controls/paper_painting.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/word_texts.h"
#include "ui/desk/backup_dialogs.h"
#include "ui/desk/bookstand_tree.h"
#include "wordlists/item_path.h"

namespace tallomere {

namespace {

// The tree already keeps the image index at Qt::UserRole + 1, so the pointer to the model needs a
// role of its own.
constexpr int kModelRole = Qt::UserRole + 2;
constexpr int kCaptionSize = 15;  // the captions above the tree and the list

// The lists on the paper: a sheet of lighter paper with a thin brown edge.
const char* const kListStyle =
    "QTreeView, QListView {"
    "  background: rgba(255, 253, 243, 238); color: #3c2814;"
    "  border: 1px solid #b4965a; border-radius: 3px;"
    "  selection-background-color: #f2d27c; selection-color: #400000;"
    "  font-size: 13px; }"
    "QTreeView::item, QListView::item { padding: 1px 2px; }"
    "QTreeView::item:selected:!active, QListView::item:selected:!active {"
    "  background: #f4e2b0; color: #400000; }";

}  // namespace

// The document's study events, looked up at each call: the main window sets
// them after the screen may have been made.
class CMainView::Events final : public IStudyEvents {
 public:
  explicit Events(CNorlDoc& doc) : doc_(doc) {}
  bool HandOverMarkToggle(WordNumber n, StudyAction a) override {
    return doc_.StudyEvents().HandOverMarkToggle(n, a);
  }
  void PlaySound(std::string_view name) override { doc_.StudyEvents().PlaySound(name); }
  void RefreshStatisticPanel(std::uint16_t bits, const DeskState& desk) override {
    doc_.StudyEvents().RefreshStatisticPanel(bits, desk);
  }
  void RefreshDictionaryWord(WordNumber n) override { doc_.StudyEvents().RefreshDictionaryWord(n); }

 private:
  CNorlDoc& doc_;
};

// The scrolled area: tiled paper with the screen's controls on it.
class CMainView::Canvas final : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void()> onResize;
  QRect bookstandCaption;
  QRect deskCaption;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    TileSkin(p, event->rect(), skin::kYellowPaper);
    DrawEngravedText(p, bookstandCaption.topLeft(), QStringLiteral("Bookstand"), kCaptionSize);
    DrawEngravedText(p, deskCaption.topLeft(), QStringLiteral("Desk"), kCaptionSize);
  }
  void resizeEvent(QResizeEvent*) override {
    if (onResize) onResize();
  }
};

// Members are initialised in the order of their declaration. desk_ is given *events_, and the
// tree, the list and the buttons are given canvas_ as parent, so events_ and canvas_ have to be
// declared before them.
CMainView::CMainView(CNorlDoc& doc, QWidget* parent)
    : QScrollArea(parent),
      doc_(doc),
      events_(std::make_unique<Events>(doc)),
      bookstand_(std::make_unique<Bookstand>(doc.openWordbooks)),
      desk_(std::make_unique<Desk>(doc.desk, doc.StudyRecords(), *events_)),
      canvas_(new Canvas),
      tree_(new CBookstandTree(canvas_)),
      deskList_(new QListWidget(canvas_)),
      loadButton_(new CSkinButton(QStringLiteral(">>"), canvas_)),
      unloadButton_(new CSkinButton(QStringLiteral("<<"), canvas_)) {
  setObjectName(QStringLiteral("MainView"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // The canvas follows the size of the viewport down to this minimum; in a smaller window the
  // scroll area scrolls instead of squeezing the controls.
  canvas_->setMinimumSize(kMinimumWidth, kMinimumHeight);
  canvas_->onResize = [this] { LayOut(); };
  setWidget(canvas_);

  tree_->setObjectName(QStringLiteral("BookstandTree"));
  tree_->setStyleSheet(QString::fromLatin1(kListStyle));
  deskList_->setObjectName(QStringLiteral("DeskList"));
  deskList_->setStyleSheet(QString::fromLatin1(kListStyle));
  deskList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  deskList_->setIconSize(QSize(16, 16));
  deskList_->setUniformItemSizes(true);
  deskList_->setItemDelegate(new CCutTextTips(deskList_));
  for (CSkinButton* button : {loadButton_, unloadButton_}) {
    button->SetSkin(skin::kRoundedYellow, 0, 2);
  }
  loadButton_->setObjectName(QStringLiteral("LoadButton"));
  unloadButton_->setObjectName(QStringLiteral("UnloadButton"));
  loadButton_->setToolTip(tr("Load the marked or selected items onto the Desk"));
  unloadButton_->setToolTip(tr("Take the selected items off the Desk"));
  // The keys of the screen are the tree's: it takes the focus given to the
  // screen (on entering it and when the window is activated), and Tab goes
  // from it over the buttons between the two lists to the Desk list.
  setFocusProxy(tree_);
  setTabOrder(tree_, loadButton_);
  setTabOrder(loadButton_, unloadButton_);
  setTabOrder(unloadButton_, deskList_);
  PressButtonsOnEnter(this, nullptr);  // >> or << when Tab has reached it
  connect(loadButton_, &QAbstractButton::clicked, this, &CMainView::LoadOntoDesk);
  connect(unloadButton_, &QAbstractButton::clicked, this, &CMainView::UnloadFromDesk);

  // The item has its new picture before this signal is sent, so the mark can be read back from the
  // image.
  connect(tree_, &CBookstandTree::markToggled, this, [this](QTreeWidgetItem* item) {
    if (BookstandItem* model = ModelOf(item)) model->marked = CBookstandTree::IsMarked(item);
  });
  // populating_ keeps out the expanding that PopulateTree does from the model itself. A parent
  // opened by ShowNewItem does count and is recorded as open.
  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (BookstandItem* model = ModelOf(item); model && !populating_) model->open = true;
  });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (BookstandItem* model = ModelOf(item); model && !populating_) model->open = false;
  });
  connect(tree_, &QTreeWidget::itemChanged, this, &CMainView::OnItemChanged);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, &CMainView::OnDoubleClick);
  connect(tree_, &QWidget::customContextMenuRequested, this, &CMainView::ShowContextMenu);
  // The delegate commits the text before it closes the editor, so OnItemChanged still finds
  // editingItem_ set. Escape closes without committing, and the pending edit is simply forgotten
  // here.
  connect(tree_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this] { editingItem_ = nullptr; });

  // window() is asked at each call, so the dialog belongs to the top-level window the view is in
  // by then.
  chooseBackupFile_ = [this](bool save) {
    return save ? AskBackupFileToSave(window()) : AskBackupFileToOpen(window());
  };
  LayOut();
  BuildScreen();
}

// QWidget's destructor deletes the tree after this view's own parts are gone;
// the tree's closing editor and its other signals must not reach them then.
CMainView::~CMainView() {
  // The delegate is a sender of its own; disconnecting the tree alone would leave its closeEditor
  // connection in place.
  tree_->itemDelegate()->disconnect(this);
  tree_->disconnect(this);
}

std::uint16_t CMainView::ScreenCommand() const { return cmd::kDesk; }

// With w = 800, half is 400: the tree spans x 15 to 359, the Desk list 440 to 784, and the buttons
// stand between them at 374 to 429. The extra - 1 is needed because a QRect made from two points
// includes the second one.
void CMainView::LayOut() {
  const int w = std::max(canvas_->width(), kMinimumWidth);
  const int h = std::max(canvas_->height(), kMinimumHeight);
  const int half = w / 2;
  canvas_->bookstandCaption = QRect(15, 12, 120, 20);
  canvas_->deskCaption = QRect(half + 40, 12, 57, 20);
  canvas_->update();
  tree_->setGeometry(QRect(QPoint(15, 40), QPoint(half - 40 - 1, h - 15 - 1)));
  deskList_->setGeometry(QRect(QPoint(half + 40, 40), QPoint(w - 15 - 1, h - 15 - 1)));
  // From h = 235 up the lower button starts at 40 + 45 + 15 = 100, which is 20 pixels below the
  // upper one. Under that the gap depends on the height: h = 199 gives 114 / 3 = 38 and a start at
  // 93.
  const int gap = h < 235 ? (h - 85) / 3 : 45;
  loadButton_->setGeometry(half - 26, 40, 56, 40);
  unloadButton_->setGeometry(half - 26, 40 + gap + 15, 56, 40);
}

// --- Building -------------------------------------------------------------

void CMainView::BuildScreen() {
  bookstand_->Build();
  PopulateTree();
  if (desk_->Show()) doc_.SetModified();
  FillDeskList();
}

// editingItem_ is dropped before clear() deletes the item it may point to. With populating_ set,
// neither the expanding nor the new labels are taken for the user's doing. A Bookstand without a
// root leaves the tree empty.
void CMainView::PopulateTree() {
  populating_ = true;
  editingItem_ = nullptr;
  tree_->clear();
  if (BookstandItem* root = bookstand_->Root()) {
    QTreeWidgetItem* top = tree_->AddItem(nullptr, WordText(root->label), CBookstandTree::kRoot);
    top->setData(0, kModelRole, QVariant::fromValue(reinterpret_cast<quintptr>(root)));
    AddTreeChildren(top, *root);
    if (root->open) top->setExpanded(true);
  }
  populating_ = false;
}

// Adds the whole subtree by recursion, children before their wordbook is expanded. A wordbook
// recorded as open but without children is not expanded and keeps the closed picture.
void CMainView::AddTreeChildren(QTreeWidgetItem* parentItem, BookstandItem& parent) {
  for (const auto& child : parent.children) {
    // A marked wordbook starts at 2 + 1 = 3 and becomes 5 when it is expanded; a marked wordlist
    // is 6 + 1 = 7.
    const int image =
        (child->isWordbook ? CBookstandTree::kClosedBook : CBookstandTree::kWordlist) +
        (child->marked ? 1 : 0);
    QTreeWidgetItem* item = tree_->AddItem(parentItem, WordText(child->label), image);
    item->setData(0, kModelRole, QVariant::fromValue(reinterpret_cast<quintptr>(child.get())));
    AddTreeChildren(item, *child);
    // Opening raises the image to the open wordbook's (CBookstandTree).
    if (child->isWordbook && child->open && !child->children.empty()) item->setExpanded(true);
  }
}

// Brings the pictures into line with the marks in the model without rebuilding the tree, so
// selection and expansion stay. For an expanded, marked wordbook the image is 4 + 1 = 5.
void CMainView::SyncTreeImages() {
  populating_ = true;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    BookstandItem* model = ModelOf(*it);
    // The root is the item without a parent; past this line it would get the picture of a wordbook
    // or a wordlist.
    if (!model || !model->parent) continue;
    int image = model->isWordbook ? ((*it)->isExpanded() ? CBookstandTree::kOpenBook
                                                         : CBookstandTree::kClosedBook)
                                  : CBookstandTree::kWordlist;
    if (model->marked) ++image;
    if (image != CBookstandTree::ItemImage(*it)) tree_->SetItemImage(*it, image);
  }
  populating_ = false;
}

// Rows stand in the order of desk_->Items(), and UnloadFromDesk passes row numbers as positions on
// the Desk. The list therefore has to be filled again after every change of the Desk's items.
void CMainView::FillDeskList() {
  deskList_->clear();
  for (const DeskItem& item : desk_->Items()) {
    auto* row = new QListWidgetItem(
        CBookstandTree::ImageIcon(item.isWordlist ? CBookstandTree::kWordlist
                                                  : CBookstandTree::kClosedBook),
        WordText(item.label), deskList_);
    row->setData(Qt::UserRole, item.isWordlist ? 1 : 0);  // kind flag
  }
}

// Backup and restore pass false: the open wordbooks are recorded, but that alone does not mark the
// profile as changed.
void CMainView::RecordOpenWordbooks(bool markChanged) {
  bookstand_->RecordOpenWordbooks();
  if (markChanged) doc_.SetModified();
}

// An item without a stored pointer gives null too, since its empty data reads as 0.
BookstandItem* CMainView::ModelOf(const QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  return reinterpret_cast<BookstandItem*>(item->data(0, kModelRole).value<quintptr>());
}

QTreeWidgetItem* CMainView::ItemOf(const BookstandItem* model) const {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it)
    if (ModelOf(*it) == model) return *it;
  return nullptr;
}

BookstandItem* CMainView::SelectedModel() const {
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  return selected.isEmpty() ? nullptr : ModelOf(selected.constFirst());
}

// Gives nothing when no item is selected or the selected one is a wordbook.
std::optional<std::string> CMainView::SelectedWordlistFile() const {
  const BookstandItem* selected = SelectedModel();
  if (!selected || selected->isWordbook) return std::nullopt;
  return ItemDiskPath(Bookstand::ItemPath(*selected));
}

// The paths include ".wlf" for wordlists, so a wordbook and a wordlist with the same label under
// one parent are told apart.
QTreeWidgetItem* CMainView::FindTreeItem(const QString& path) const {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it)
    if (CBookstandTree::GetItemPath(*it) == path) return *it;
  return nullptr;
}

QWidget* CMainView::LabelEditor() const {
  if (!editingItem_) return nullptr;
  return tree_->itemWidget(editingItem_, 0) ? tree_->itemWidget(editingItem_, 0)
                                            : tree_->findChild<QLineEdit*>();
}

// --- Commands -------------------------------------------------------------

bool CMainView::IsCommandEnabled(std::uint16_t command) const {
  switch (command) {
    case cmd::kEditWordlist:
      return static_cast<bool>(openWordlistEditor_);
    case cmd::kNewWordlist:
    case cmd::kNewWordbook:
    case cmd::kDelete:
    case cmd::kRename:
    case cmd::kRefreshBookstand:
    case cmd::kBackup:
    case cmd::kRestore:
    case cmd::kLoadOntoDesk:
    case cmd::kUnloadFromDesk:
      return true;
    default:
      return false;
  }
}

// True means that the command belongs to this screen, even if its handler did nothing, for example
// after a cancelled file dialog.
bool CMainView::OnCommand(std::uint16_t command) {
  switch (command) {
    case cmd::kEditWordlist:
      EditWordlist();
      return true;
    case cmd::kNewWordlist:
      NewWordlist();
      return true;
    case cmd::kNewWordbook:
      NewWordbook();
      return true;
    case cmd::kDelete:
      DeleteSelected();
      return true;
    case cmd::kRename:
      RenameSelected();
      return true;
    case cmd::kRefreshBookstand:
      RefreshBookstand();
      return true;
    case cmd::kBackup:
      BackupData();
      return true;
    case cmd::kRestore:
      RestoreData();
      return true;
    case cmd::kLoadOntoDesk:
      LoadOntoDesk();
      return true;
    case cmd::kUnloadFromDesk:
      UnloadFromDesk();
      return true;
    default:
      return false;
  }
}

// Giving the tree the focus ends an edit still open on another label, and the closing of that
// editor clears editingItem_. The new item is therefore stored only after that, but before its own
// editor opens.
void CMainView::StartLabelEdit(QTreeWidgetItem* item) {
  tree_->setFocus();
  tree_->setCurrentItem(item);
  tree_->scrollToItem(item);
  editingItem_ = item;
  tree_->editItem(item, 0);
}

void CMainView::NewWordbook() {
  ShowNewItem(bookstand_->NewWordbook(SelectedModel()), CBookstandTree::kClosedBook);
}

void CMainView::NewWordlist() {
  ShowNewItem(bookstand_->NewWordlist(SelectedModel()), CBookstandTree::kWordlist);
}

// A new item goes last under its parent (sorted at the next Refresh), the
// parent opens and the label is put into editing.
void CMainView::ShowNewItem(BookstandItem* made, int image) {
  // Null means that no item was made, so there is nothing to show.
  if (!made) return;
  QTreeWidgetItem* parentItem = ItemOf(made->parent);
  QTreeWidgetItem* item = tree_->AddItem(parentItem, WordText(made->label), image);
  item->setData(0, kModelRole, QVariant::fromValue(reinterpret_cast<quintptr>(made)));
  if (parentItem) parentItem->setExpanded(true);
  StartLabelEdit(item);
}

void CMainView::RenameSelected() {
  QTreeWidgetItem* item = tree_->currentItem();
  // Qt keeps the current item apart from the selection, so an item can be current without being
  // selected; that one is not renamed.
  if (!item || !item->isSelected()) {
    ShowMessage(MessageText(msg::kSelectBeforeRenaming));
    return;
  }
  if (!item->parent()) return;  // the root keeps its name
  StartLabelEdit(item);
}

// Turns an edited label into a rename. The tree sends this signal for pictures and stored data as
// well, so only a new text on the item being edited goes further. The text must have a form in the
// current code page, otherwise the outcome stays kUnrepresentable and Rename is not called.
void CMainView::OnItemChanged(QTreeWidgetItem* item, int column) {
  if (populating_ || column != 0 || item != editingItem_) return;
  BookstandItem* model = ModelOf(item);
  if (!model) return;
  const QString text = item->text(0);
  if (WordText(model->label) == text) return;  // its picture changed: the editing goes on
  editingItem_ = nullptr;
  const std::optional<std::string> bytes = FromUtf8(text.toStdString());
  RenameOutcome outcome = RenameOutcome::kUnrepresentable;
  if (bytes) {
    // Taken before Rename, because the path is built from labels and the callback needs the old
    // and the new one.
    const std::string oldPath = Bookstand::ItemPath(*model);
    std::string newPath;
    outcome = bookstand_->Rename(model, *bytes, desk_.get(), &newPath);
    if (outcome == RenameOutcome::kRenamed) {
      FillDeskList();
      if (afterRename_) afterRename_(ItemDiskPath(oldPath), ItemDiskPath(newPath));
    }
  }
  if (outcome != RenameOutcome::kRenamed) {
    // Refused: the label stays as it was, and the status bar says why.
    const std::string_view why = RenameRefusalText(outcome);
    emit statusNote(QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size())));
    // Setting the old label back sends itemChanged again; populating_ keeps it from being handled
    // as another edit.
    populating_ = true;
    item->setText(0, WordText(model->label));
    populating_ = false;
  }
}

void CMainView::DeleteSelected() {
  BookstandItem* selected = SelectedModel();
  // Worked out before Delete, because the refresh inside it can replace the items and selected
  // must not be followed afterwards.
  const bool asked = selected && selected->parent;
  bool entriesRemoved = false;
  bookstand_->Delete(selected, *desk_, &entriesRemoved);
  if (asked) {  // the model was refreshed after the question: show it again
    PopulateTree();
    if (entriesRemoved) {
      doc_.SetModified();
      FillDeskList();
    }
    emit deskChanged();  // a wordbook on the Desk may have lost words
  }
}

void CMainView::RefreshBookstand() {
  bookstand_->Refresh();
  PopulateTree();
}

void CMainView::EditWordlist() {
  const std::optional<std::string> target = bookstand_->EditWordlistTarget(SelectedModel(), *desk_);
  if (target && openWordlistEditor_) openWordlistEditor_(*target);
}

// The editors are closed before a load; a wordlist of the Bookstand saved
// there refreshes it and builds the tree anew, so the item selected is
// selected again by its path.
bool CMainView::CloseEditorsBeforeLoad() {
  if (!beforeLoad_) return true;
  // The path is taken before the callback runs, since the tree items may be deleted by it.
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  const QString path =
      selected.isEmpty() ? QString() : CBookstandTree::GetItemPath(selected.constFirst());
  if (!beforeLoad_()) return false;
  if (!path.isEmpty() && tree_->selectedItems().isEmpty())
    if (QTreeWidgetItem* again = FindTreeItem(path)) tree_->setCurrentItem(again);
  return true;
}

void CMainView::LoadOntoDesk() {
  if (!CloseEditorsBeforeLoad()) return;
  // The selection is read only now, after the editors are closed, because a pointer taken earlier
  // could belong to a rebuilt Bookstand. The pictures are then updated even if the Desk did not
  // change, as marks may have.
  const bool changed = bookstand_->LoadOntoDesk(SelectedModel(), *desk_);
  SyncTreeImages();
  if (changed) {
    doc_.SetModified();
    FillDeskList();
    emit deskChanged();
  }
}

// Loads just the wordlist that was double-clicked, whatever is marked; on a wordbook the double
// click is left to the tree, which expands or collapses it.
void CMainView::OnDoubleClick(QTreeWidgetItem* item, int) {
  const BookstandItem* model = ModelOf(item);
  if (!model || model->isWordbook) return;
  const QString path = CBookstandTree::GetItemPath(item);
  if (!CloseEditorsBeforeLoad()) return;
  model = ModelOf(FindTreeItem(path));  // the tree may have been built anew
  if (!model) return;
  if (Bookstand::LoadItem(*model, *desk_)) {
    doc_.SetModified();
    FillDeskList();
    emit deskChanged();
  }
}

// Collects the selected rows in ascending order and unloads them in one call, so no row number
// shifts while they are being gathered.
void CMainView::UnloadFromDesk() {
  std::vector<std::size_t> selected;
  for (int row = 0; row < deskList_->count(); ++row)
    if (deskList_->item(row)->isSelected()) selected.push_back(static_cast<std::size_t>(row));
  if (desk_->Unload(selected)) {
    doc_.SetModified();
    FillDeskList();
    emit deskChanged();
  }
}

void CMainView::BackupData() {
  const QString path = chooseBackupFile_ ? chooseBackupFile_(true) : QString();
  // Empty after a cancelled dialog, and also when no chooser is set.
  if (path.isEmpty()) return;
  RecordOpenWordbooks(false);  // the profile saved before the backup keeps them
  doc_.BackupData(path.toStdString());
  AfterArchive();
}

void CMainView::RestoreData() {
  const QString path = chooseBackupFile_ ? chooseBackupFile_(false) : QString();
  if (path.isEmpty()) return;
  // Asked only once a file is chosen, so a cancelled dialog does not trigger it; false stops the
  // restore before anything is recorded.
  if (beforeRestore_ && !beforeRestore_()) return;
  RecordOpenWordbooks(false);
  doc_.RestoreData(path.toStdString());
  AfterArchive();
}

// The profile was opened again around the archive: the screen is built anew
// (the reload flag rebuilds the Desk's words).
void CMainView::AfterArchive() {
  BuildScreen();
  emit deskChanged();
}

// A null entry in contextActions_ stands for a separator, and an empty list means no menu. The
// position is given in the coordinates of the tree's viewport, so it is the viewport that maps it
// to the screen.
void CMainView::ShowContextMenu(const QPoint& position) {
  if (contextActions_.isEmpty()) return;
  QMenu menu(this);
  for (QAction* action : contextActions_) {
    if (action)
      menu.addAction(action);
    else
      menu.addSeparator();
  }
  menu.exec(tree_->viewport()->mapToGlobal(position));
}

}  // namespace tallomere
