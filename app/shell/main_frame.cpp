/*
 * Runs the main window: its menus and bars, the change between the Desk, Study and Test screens,
 * and the helper windows beside them. Actions and popups end in OnCommand, which carries out the
 * window's own commands, passes the others to the screen shown, and then lets UpdateCommandUi work
 * out enabling and ticks from the present state. The constructor registers the Study and Test
 * screens, SetDocument brings up the Desk, and SwitchScreen replaces one screen by another. Before
 * SetDocument there is neither document nor screen, so many methods test for null. Closing asks
 * the editors first, then saves the document, then the window's placement.
 */
#include "app/shell/main_frame.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "app/platform/interchange_file.h"
#include "app/shell/lock_keys.h"
#include "app/shell/main_actions.h"
#include "base/code_page.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/settings_store.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "profile/norl_doc.h"
#include "study/study_record.h"
#include "ui/controls/help_window.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/mini_dic_popup.h"
#include "ui/controls/print_support.h"
#include "ui/controls/screen.h"
#include "ui/controls/screen_fit.h"
#include "ui/controls/skin.h"
#include "ui/controls/sound_effects.h"
#include "ui/controls/title_picture.h"
#include "ui/desk/import_words_dialog.h"
#include "ui/desk/initialize_study_record_dialog.h"
#include "ui/desk/main_view.h"
#include "ui/desk/statistic_panel.h"
#include "ui/fonts/font_setup_dialog.h"
#include "ui/quiz/study_view.h"
#include "ui/quiz/test_menu.h"
#include "ui/study/print_view.h"
#include "ui/voice/voice_recorder_window.h"
#include "voice/spoken_word.h"
#include "voice/voice_data_file.h"
#include "wordlists/desk.h"
#include "wordlists/item_path.h"
#include "wordlists/wordlist_editing.h"

namespace tallomere {

namespace {

constexpr const char* kSection = "Main Frame";
constexpr int kDefaultWidth = 620;
constexpr int kDefaultHeight = 460;
// The least width of the clock; BuildStatusBar takes more when the font needs it.
constexpr int kClockPaneWidth = 57;
constexpr int kToolbarButtonSize = 50;
// How long a note of the Desk screen stays in the status bar before "Ready" comes back.
constexpr int kStatusNoteMs = 6000;
constexpr const char* kDefaultHomepage = "https://kestrane.example/tallomere/";

// "1 word", "2 words", "1 entry", "3 entries".
std::string Counted(int count, std::string_view noun) {
  std::string text = std::to_string(count) + ' ' + std::string(noun);
  if (count == 1) return text;
  // Meant for nouns with a consonant before the y: "3 entry" becomes "3 entri" and then "3
  // entries". A count of 0 takes the plural as well.
  if (text.back() == 'y') {
    text.back() = 'i';
    return text + "es";
  }
  return text + 's';
}

// Toolbar buttons per screen; 0 is a gap.
QList<std::uint16_t> ToolbarSet(std::uint16_t screen) {
  using namespace cmd;
  // Each number but 0 has to be in the action table, because BuildToolBar adds the action it finds
  // under it and then sizes that action's button.
  switch (screen) {
    case kStudy:
      return {kDesk,          kStudy,        kTest,      0, kCheckMark,
              kMasterMark,    kDictionary,   kPlayVoice, 0, kStudyOptions,
              kPrintWordlist, kSaveWordlist, 0};
    case kTest:
      return {kDesk,
              kStudy,
              kTest,
              0,
              kCheckMark,
              kMasterMark,
              kDictionary,
              kPlayVoice,
              0,
              kTestOptions,
              kPrintTest,
              0,
              kPreviousQuestion,
              kNextQuestion};
    default:
      return {kDesk, kStudy, kTest, 0, kDictionary};
  }
}

// Which window opened the voice recorder: the screen shown, or a window that
// names its kind; any other window is taken for the word editor.
RecorderOpener RecorderOpenerOf(const QWidget* opener, IScreen* screen,
                                std::uint16_t screenCommand) {
  // Climbs from the opener through its parents, and the first match wins. A window that names its
  // kind is therefore recognised before the climb gets to the widgets above it.
  for (const QWidget* w = opener; w; w = w->parentWidget()) {
    if (screen && w == screen->Widget())
      return screenCommand == cmd::kStudy ? RecorderOpener::kStudyScreen
                                          : RecorderOpener::kTestScreen;
    // The property is cast without a check, so a window has to set it to the number of a
    // RecorderOpener value.
    if (const QVariant kind = w->property(kRecorderOpenerProperty); kind.isValid())
      return static_cast<RecorderOpener>(kind.toInt());
  }
  // Also the answer for a null opener, for which the loop does not run at all.
  return RecorderOpener::kWordEditor;
}

// Set on the frame, this sheet also reaches the widgets and dialogs that have the frame as their
// parent, so a rule meant for one bar has to name it, as QToolBar#ToolBar does.
const char* const kFrameStyle =
    "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdf7e2, "
    "stop:1 #efe2b8); border-bottom: 1px solid #c8ae6e; color: #3c2814; }"
    "QMenuBar::item { padding: 3px 9px; background: transparent; }"
    "QMenuBar::item:selected { background: #f2d27c; border-radius: 3px; }"
    "QMenu { background: #fffbea; border: 1px solid #b4965a; color: #3c2814; }"
    "QMenu::item { padding: 4px 26px 4px 24px; }"
    "QMenu::item:selected { background: #f2d27c; color: #400000; }"
    "QMenu::item:disabled { color: #a89a80; }"
    "QMenu::separator { height: 1px; background: #dcc89a; margin: 3px 8px; }"
    "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbf3d8, "
    "stop:1 #ead9a6); border-bottom: 1px solid #c8ae6e; spacing: 0px; padding: 1px 4px; }"
    "QToolBar::separator { width: 12px; }"
    // Buttons of toolbars only (the file dialogs keep theirs); the main
    // toolbar's are 50 pixels square (BuildToolBar), the help window's are
    // sized by their text.
    "QToolBar QToolButton { border: 1px solid transparent; border-radius: 5px; margin: 1px; "
    "padding: 2px 6px; }"
    "QToolBar#ToolBar QToolButton { padding: 0px; }"
    "QToolBar QToolButton:hover { border-color: #c8a050; background: rgba(255, 255, 255, 120); }"
    "QToolBar QToolButton:checked, QToolBar QToolButton:pressed { border-color: #a07830; "
    "background: rgba(214, 176, 90, 110); }"
    "QToolBar QToolButton:disabled { color: #a89a80; }"
    "QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #efe2b8, "
    "stop:1 #e2d09c); color: #3c2814; border-top: 1px solid #c8ae6e; }"
    "QStatusBar::item { border: none; }"
    "QStatusBar QLabel { border: 1px solid #c4aa6c; border-radius: 2px; padding: 0px 3px; "
    "background: rgba(255, 253, 243, 150); color: #3c2814; }";

}  // namespace

// The order of the steps counts. The actions have to exist before the menus and the toolbar are
// built from them, and before RegisterScreen, which ends in UpdateCommandUi and goes through all
// of them.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), currentScreen_(cmd::kDesk) {
  InitUiResources();
  setWindowTitle(QStringLiteral("%1 - %2")
                     .arg(QString::fromLatin1(LanguageName(Program().languageIndex)))
                     .arg(QString::fromUtf8(kApplicationTitle.data(),
                                            static_cast<qsizetype>(kApplicationTitle.size()))));
  setObjectName(QStringLiteral("MainFrame"));
  setStyleSheet(QString::fromLatin1(kFrameStyle));
  setMinimumSize(200, 150);

  PlaceWindow();
  // A missing setting counts as 1, so panel and bars are shown until the user hides them; a stored
  // number other than 1 hides the part. SavePlacement writes the three values back.
  panelShown_ = Settings().ReadInt(kSection, "SPANEL", 1) == 1;
  statusBarShown_ = Settings().ReadInt(kSection, "STATUSBAR", 1) == 1;
  toolBarShown_ = Settings().ReadInt(kSection, "TOOLBAR", 1) == 1;

  actions_ = std::make_unique<MainActions>(this, [this](std::uint16_t c) { OnCommand(c); });
  BuildMenus();
  toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
  toolBar_->setObjectName(QStringLiteral("ToolBar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(43, 44));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // ShowBar shows and hides the bar and keeps toolBarShown_ in step with it; Qt's own toggle entry
  // would go round that.
  toolBar_->toggleViewAction()->setVisible(false);
  addToolBar(Qt::TopToolBarArea, toolBar_);
  BuildToolBar(cmd::kDesk);
  toolBar_->setVisible(toolBarShown_);
  BuildStatusBar();
  statusBar()->setVisible(statusBarShown_);
  setContextMenuPolicy(Qt::NoContextMenu);  // no menu of the bars on a right click

  panel_ = new CStatisticPanel(this);
  sounds_ = new CSoundEffects(this);

  // The same tick drives the clock and the lock key panes. No key event is watched, so a pressed
  // Caps Lock shows at the next tick.
  auto* clock = new QTimer(this);
  clock->setObjectName(QStringLiteral("ClockTimer"));
  connect(clock, &QTimer::timeout, this, &CMainFrame::UpdateStatusPanes);
  clock->start(kClockMilliseconds);

  // Until a document is set the window shows the bare paper.
  auto* paper = new QWidget(this);
  paper->setObjectName(QStringLiteral("EmptyScreen"));
  setCentralWidget(paper);

  auto* marker = new QLabel(QString::fromLatin1(kInstanceMarkerText), this);
  marker->setObjectName(QString::number(kInstanceMarkerId));
  marker->setEnabled(false);
  marker->hide();

  // The Study and Test screens: made anew on each entry, each opens its
  // options first.
  RegisterScreen(
      cmd::kStudy,
      [this](CNorlDoc& doc, IProgramWindows& windows, QWidget* owner) {
        auto view = std::make_unique<CPrintView>(doc, windows, owner);
        connect(view.get(), &CPrintView::commandsChanged, this, &CMainFrame::RefreshCommandUi);
        return std::unique_ptr<IScreen>(std::move(view));
      },
      MakeStudyPopup(
          this, [this](std::uint16_t c) { OnCommand(c); },
          [this]() -> const IScreen* { return screen_.get(); }));
  // The popups outlive the screens, which are made anew on each entry. They therefore get a
  // function that returns the screen shown at that moment, and not a pointer to one screen.
  RegisterScreen(
      cmd::kTest,
      [this](CNorlDoc& doc, IProgramWindows& windows, QWidget* owner) {
        auto view = std::make_unique<CStudyView>(doc, windows, owner);
        connect(view.get(), &CStudyView::commandStateChanged, this, &CMainFrame::UpdateCommandUi);
        // Runs from the event loop, after SwitchScreen has put the view into the window and set up
        // menu and toolbar. With the view as the receiver, the call is dropped if the view is
        // deleted before.
        QTimer::singleShot(0, view.get(), &CStudyView::EnterScreen);
        return std::unique_ptr<IScreen>(std::move(view));
      },
      MakeTestMenu(
          this, [this](std::uint16_t c) { OnCommand(c); },
          [this]() -> const IScreen* { return screen_.get(); }));
  UpdateCommandUi();
  SetLookUpWindows(this);  // the text boxes' look-ups come here
}

CMainFrame::~CMainFrame() {
  // Takes back only its own registration: if another object has been registered since, that one
  // stays.
  if (LookUpWindows() == this) SetLookUpWindows(nullptr);
  // closeEvent has normally written the placement already; this covers a frame that is destroyed
  // without having been closed.
  if (!placementWritten_) SavePlacement();
  // The document outlives the frame and must not go on reporting to it.
  if (doc_) doc_->SetStudyEvents(nullptr);
  screen_.reset();
}

// --- Placement ------------------------------------------------------------

void CMainFrame::PlaceWindow() {
  QRect area(0, 0, 1024, 768);
  if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
  // Without saved values the window is centred on the primary screen. In an area of 1024 x 768 at
  // 0, 0 the 620 x 460 rectangle gets left 202, top 154, right 822 and bottom 614.
  QRect fallback(0, 0, kDefaultWidth, kDefaultHeight);
  fallback.moveCenter(area.center());
  const int left = Settings().ReadInt(kSection, "LEFT", fallback.left());
  const int top = Settings().ReadInt(kSection, "TOP", fallback.top());
  // WIDTH and HEIGHT hold the right and bottom edges.
  const int right = Settings().ReadInt(kSection, "WIDTH", fallback.left() + fallback.width());
  const int bottom = Settings().ReadInt(kSection, "HEIGHT", fallback.top() + fallback.height());
  // LEFT 100 and WIDTH 720 give a width of 620. Edges in the wrong order still give a rectangle of
  // one pixel, and resize below keeps to the minimum size of 200 x 150.
  const QRect saved(left, top, std::max(right - left, 1), std::max(bottom - top, 1));
  // The window stays on the screen that holds most of it; one on a screen no
  // longer there comes onto the primary screen.
  qint64 most = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    // The overlap is measured on the whole screen, but the window is then fitted into the part
    // that panels leave free.
    const QRect common = saved.intersected(screen->geometry());
    const qint64 shared = qint64(common.width()) * common.height();
    // A screen that shares nothing with the window gives 0 and is passed over, so without any
    // overlap the primary screen's area stays. With equal shares the screen listed first wins.
    if (shared > most) {
      most = shared;
      area = screen->availableGeometry();
    }
  }
  const QRect placed = FitIntoArea(saved, area);
  move(placed.topLeft());
  resize(placed.size());
}

void CMainFrame::SavePlacement() {
  // Keeps the destructor from writing the placement a second time.
  placementWritten_ = true;
  const bool zoomed = isMaximized();
  // A maximised or minimised window leaves the stored numbers alone, so the last normal place and
  // size are kept.
  if (!zoomed && !isMinimized()) {
    // pos and move both count the window's frame, while width and resize both leave it out, so
    // what is saved here fits what PlaceWindow does with it.
    const QPoint at = pos();
    Settings().WriteInt(kSection, "LEFT", at.x());
    Settings().WriteInt(kSection, "TOP", at.y());
    // Stored as the right edge, which PlaceWindow expects: a window 620 wide at x = 100 writes
    // 720.
    Settings().WriteInt(kSection, "WIDTH", at.x() + width());
    Settings().WriteInt(kSection, "HEIGHT", at.y() + height());
  }
  Settings().WriteInt(kSection, "IsZoomed", zoomed ? 1 : 0);
  // Written from the flag and not from the panel's visibility, as the panel is also hidden while
  // the window is minimised.
  Settings().WriteInt(kSection, "SPANEL", panelShown_ ? 1 : 0);
  Settings().WriteInt(kSection, "STATUSBAR", statusBarShown_ ? 1 : 0);
  Settings().WriteInt(kSection, "TOOLBAR", toolBarShown_ ? 1 : 0);
  if (panel_) panel_->SavePosition();
}

// --- Menus, toolbar, status bar -------------------------------------------

QMenu* CMainFrame::BuildLanguageMenu(QWidget* parent) {
  auto* menu = new QMenu(QStringLiteral("&Language"), parent);
  menu->setObjectName(QStringLiteral("LanguageMenu"));
  auto* group = new QActionGroup(menu);
  for (int i = 0; i < kLanguageCount; ++i) {
    // The number of a language is kept in its action's data, so leaving one out does not shift the
    // others.
    if (i == kMongolian && !Program().mongolianAllowed) continue;
    QAction* action = menu->addAction(QStringLiteral("&") + QString::fromLatin1(LanguageName(i)));
    action->setCheckable(true);
    action->setChecked(i == Program().languageIndex);
    action->setStatusTip(tr("Work on the words of this language"));
    action->setData(i);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, group, i] {
      if (i != Program().languageIndex) emit languageChosen(i);
      // The tick stays on the open language: the program either starts again
      // on the chosen one or, when the close was refused, goes on with it.
      for (QAction* entry : group->actions())
        entry->setChecked(entry->data().toInt() == Program().languageIndex);
    });
  }
  return menu;
}

void CMainFrame::BuildMenus() {
  using namespace cmd;
  MainActions& a = *actions_;
  QMenuBar* bar = menuBar();
  QMenu* user = bar->addMenu(QStringLiteral("&User"));
  user->addAction(a[kInitializeStudyRecords]);
  user->addAction(a[kFonts]);
  user->addAction(a[kSound]);
  user->addAction(a[kSpeakWithoutVoice]);
  user->addMenu(BuildLanguageMenu(user));
  user->addSeparator();
  user->addAction(a[kImportWords]);
  user->addAction(a[kExportWordlist]);
  user->addSeparator();
  user->addAction(a[kPrinterSetup]);
  user->addSeparator();
  user->addAction(a[kExit]);

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->addAction(a[kDesk]);
  view->addAction(a[kStudy]);
  view->addAction(a[kTest]);
  view->addSeparator();
  view->addAction(a[kDictionary]);
  view->addAction(a[kMemoPad]);
  view->addAction(a[kLcdPanel]);
  view->addSeparator();
  view->addAction(a[kToolbar]);
  view->addAction(a[kStatusBar]);

  // Made as a child of the frame and not put into the menu bar here, because its place between
  // View and Help changes with the screen; SetThirdPopup puts it there. MakeDeskScreen uses its
  // New submenu a second time, in the tree's right-click menu.
  bookstandPopup_ = new QMenu(QStringLiteral("&Bookstand"), this);
  bookstandPopup_->setObjectName(QStringLiteral("BookstandPopup"));
  bookstandPopup_->addAction(a[kEditWordlist]);
  newPopup_ = bookstandPopup_->addMenu(QStringLiteral("&New"));
  newPopup_->addAction(a[kNewWordlist]);
  newPopup_->addAction(a[kNewWordbook]);
  bookstandPopup_->addAction(a[kDelete]);
  bookstandPopup_->addAction(a[kRename]);
  bookstandPopup_->addSeparator();
  bookstandPopup_->addAction(a[kRefreshBookstand]);
  bookstandPopup_->addSeparator();
  bookstandPopup_->addAction(a[kBackup]);
  bookstandPopup_->addAction(a[kRestore]);
  // The Desk has no factory: SwitchScreen makes it through MakeDeskScreen and looks up only the
  // other screens here.
  screens_[kDesk] = {nullptr, bookstandPopup_};

  helpPopup_ = bar->addMenu(QStringLiteral("&Help"));
  helpPopup_->addAction(a[kHelpContents]);
  helpPopup_->addAction(a[kHowToRecordVoice]);
  helpPopup_->addSeparator();
  helpPopup_->addAction(a[kHomepage]);
  helpPopup_->addAction(a[kAbout]);
  // Has to come after the Help menu is made, since the popup is inserted in front of it.
  SetThirdPopup(bookstandPopup_);
}

// Exchanges the menu between View and Help. The old popup is only taken off the bar, not deleted,
// and comes back when its screen is entered again. A null popup leaves the place empty.
void CMainFrame::SetThirdPopup(QMenu* popup) {
  if (thirdPopupAction_) menuBar()->removeAction(thirdPopupAction_);
  thirdPopup_ = popup;
  thirdPopupAction_ = popup ? popup->menuAction() : nullptr;
  if (thirdPopupAction_) menuBar()->insertAction(helpPopup_->menuAction(), thirdPopupAction_);
}

void CMainFrame::BuildToolBar(std::uint16_t screenCommand) {
  // Takes the command actions off the bar without deleting them: they belong to the frame and are
  // used again for the next screen.
  toolBar_->clear();
  for (std::uint16_t command : ToolbarSet(screenCommand)) {
    if (command == 0)
      toolBar_->addSeparator();
    else
      toolBar_->addAction(actions_->Get(command));
  }
  // The style would pad each button by a few pixels more, so that the Test
  // screen's buttons did not fit the window's default width.
  for (QAction* action : toolBar_->actions())
    if (!action->isSeparator())
      toolBar_->widgetForAction(action)->setFixedSize(kToolbarButtonSize, kToolbarButtonSize);
}

// Gives the bar in the form ToolbarSet uses, with 0 for a gap. The numbers come from the data that
// MainActions stored in each action.
QList<std::uint16_t> CMainFrame::ToolbarCommands() const {
  QList<std::uint16_t> list;
  for (QAction* action : toolBar_->actions())
    list.push_back(action->isSeparator() ? 0 : static_cast<std::uint16_t>(action->data().toUInt()));
  return list;
}

void CMainFrame::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  const QFontMetrics metrics(font());
  capsPane_ = new QLabel(this);
  numPane_ = new QLabel(this);
  clockPane_ = new QLabel(this);
  capsPane_->setObjectName(QStringLiteral("CapsLockPane"));
  numPane_->setObjectName(QStringLiteral("NumLockPane"));
  clockPane_->setObjectName(QStringLiteral("ClockPane"));
  for (QLabel* pane : {capsPane_, numPane_}) {
    pane->setAlignment(Qt::AlignCenter);
    // The width is set for one letter more than the "CAP" that is shown, so the pane keeps its
    // place in the bar while it is empty.
    pane->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("CAPS")) + 10);
    bar->addPermanentWidget(pane);
  }
  clockPane_->setAlignment(Qt::AlignCenter);
  // A fixed width keeps the bar from moving as the digits change.
  clockPane_->setFixedWidth(std::max(kClockPaneWidth, metrics.horizontalAdvance("00:00:00") + 10));
  bar->addPermanentWidget(clockPane_);
  bar->showMessage(tr("Ready"));
  // An empty text means that a note has run out or was cleared. Showing "Ready" sends the signal
  // once more, now with a text, so it does not go round again.
  connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& text) {
    if (text.isEmpty()) bar->showMessage(tr("Ready"));
  });
  UpdateStatusPanes();
}

QString CMainFrame::ClockText() const {
  return QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
}

void CMainFrame::UpdateStatusPanes() {
  const LockKeyState keys = ReadLockKeyState();
  capsPane_->setText(keys.capsLock ? QStringLiteral("CAP") : QString());
  numPane_->setText(keys.numLock ? QStringLiteral("NUM") : QString());
  clockPane_->setText(ClockText());
}

// --- Document and screens -------------------------------------------------

void CMainFrame::SetDocument(CNorlDoc* doc) {
  // The document is not owned. It has to outlive the frame, or be taken back with a null pointer
  // before it goes, because the destructor still calls it.
  doc_ = doc;
  if (!doc_) return;
  doc_->SetStudyEvents(this);
  // The screen works on *doc_, so the document has to be set first. Making it the central widget
  // lets Qt delete the empty paper that stood there.
  screen_ = MakeDeskScreen();
  setCentralWidget(screen_->Widget());
  currentScreen_ = cmd::kDesk;
  RefreshPanelFromDesk();
  UpdateCommandUi();
}

std::unique_ptr<IScreen> CMainFrame::MakeDeskScreen() {
  using namespace cmd;
  auto view = std::make_unique<CMainView>(*doc_, this);
  // The tree's right-click menu: the Bookstand popup without backup and restore.
  view->SetContextMenuActions({actions_->Get(kEditWordlist), newPopup_->menuAction(),
                               actions_->Get(kDelete), actions_->Get(kRename), nullptr,
                               actions_->Get(kRefreshBookstand)});
  view->SetWordlistEditorOpener([this](const std::string& path) { OpenWordlistEditor(path); });
  // False when an editor refused to close, for example because its text could not be saved.
  view->SetBeforeLoad([this] { return CloseEditors(); });
  // A restore replaces the dictionary and every wordlist: an editor left open
  // would write its word or text over the restored ones, and the dictionary
  // window would show and mark words by their old numbers.
  view->SetBeforeRestore([this] {
    // The editors are asked first, so when one of them refuses, the dictionary window stays as it
    // was.
    if (!CloseEditors()) return false;
    HideDictionary();
    return true;
  });
  // The Wordlist Editor keeps its wordlist through a rename of it or of a
  // wordbook it lies in.
  view->SetAfterRename([this](const std::string& from, const std::string& to) {
    if (!wordlistEditor_) return;
    // With a rename from "/w/a" to "/w/b", the open "/w/a/list" becomes "/w/b/list". The slash is
    // tested so that "/w/ab", which only begins with the same letters, is left alone.
    const std::string& path = wordlistEditor_->Path();
    if (path == from)
      wordlistEditor_->FileRenamed(to);
    else if (path.size() > from.size() && path.compare(0, from.size(), from) == 0 &&
             path[from.size()] == '/')
      wordlistEditor_->FileRenamed(to + path.substr(from.size()));
  });
  connect(view.get(), &CMainView::deskChanged, this, &CMainFrame::UpdateCommandUi);
  connect(view.get(), &CMainView::statusNote, this,
          [this](const QString& text) { statusBar()->showMessage(text, kStatusNoteMs); });
  return view;
}

// Stores how to make a screen and which popup goes with it; an earlier registration of the same
// number is replaced. The factory may return null, and SwitchScreen then keeps the old screen.
void CMainFrame::RegisterScreen(std::uint16_t screenCommand, ScreenFactory factory, QMenu* popup) {
  // Setting a new parent without flags would reset them and make the popup a plain child widget,
  // so its own flags are passed along.
  if (popup) popup->setParent(this, popup->windowFlags());
  screens_[screenCommand] = {std::move(factory), popup};
  UpdateCommandUi();
}

// Changes the screen in two halves: first the helper windows go and the Desk is checked for words,
// then the new screen is made and put in place. An early return leaves the old screen, its popup
// and its toolbar where they are.
void CMainFrame::SwitchScreen(std::uint16_t screenCommand) {
  if (screenCommand == currentScreen_ || !doc_) return;
  CloseWordlistEditor();
  HideDictionary();
  if (currentScreen_ == cmd::kDesk && screen_) screen_->LeaveScreen();
  // No word is current between two screens, and the panel is told so with bits of 0.
  doc_->desk.currentWord = kNoWord;
  RefreshStatisticPanel(0, doc_->desk);
  if (screenCommand != cmd::kDesk) {
    if (doc_->desk.entries.empty()) {
      ShowMessage(MessageText(msg::kNoWordlistOnDesk), MessageIcon::kInformation);
      return;
    }
    if (!doc_->desk.HasPooledWords()) {
      ShowMessage(MessageText(msg::kNoWordsOnDesk), MessageIcon::kInformation);
      return;
    }
  }
  // Nothing of the old screen is given up before the new one exists.
  std::unique_ptr<IScreen> next;
  QMenu* popup = nullptr;
  if (screenCommand == cmd::kDesk) {
    next = MakeDeskScreen();
    popup = bookstandPopup_;
  } else {
    const auto it = screens_.find(screenCommand);
    if (it == screens_.end() || !it->second.first) {
      UpdateCommandUi();
      return;  // no such screen registered: stay on the Desk
    }
    next = it->second.first(*doc_, *this, this);
    popup = it->second.second;
    if (!next) return;
  }
  // Clearing the pointer makes OpenVoiceRecorder create a new window the next time.
  if (recorder_) {  // it belongs to the screen being left
    recorder_->close();
    recorder_ = nullptr;
  }
  // The new screen in place of the old one, then the old one goes.
  std::unique_ptr<IScreen> old = std::move(screen_);
  // setCentralWidget would have Qt delete the widget it replaces, which old still owns. Taking it
  // out first leaves that deletion to old.
  if (old) takeCentralWidget();
  setCentralWidget(next->Widget());
  next->Widget()->setFocus();
  // Set before the old screen is destroyed, so that a call coming in meanwhile meets a live
  // screen.
  screen_ = std::move(next);
  old.reset();
  SetThirdPopup(popup);
  BuildToolBar(screenCommand);
  currentScreen_ = screenCommand;
  doc_->lastScreen = screenCommand;
  UpdateCommandUi();
}

// --- Commands -------------------------------------------------------------

void CMainFrame::OnCommand(std::uint16_t command) {
  using namespace cmd;
  // The single place where commands arrive, from the actions as well as from the popups of the
  // Study and Test screens. Toggles pass on the opposite of the stored state and do not look at
  // the action's tick.
  switch (command) {
    case kDesk:
    case kStudy:
    case kTest:
      SwitchScreen(command);
      break;
    case kMemoPad:
      // The memo pad is the wordlist editor in its memo mode, opened on the language's memo file.
      // Both share wordlistEditor_, so opening one closes the other, and this command closes the
      // editor only when it shows the memo.
      if (wordlistEditor_ && wordlistEditor_->MemoMode())
        CloseWordlistEditor();
      else if (doc_)
        OpenWordlistEditor(LanguageFile(".mlf"));
      break;
    case kInitializeStudyRecords:
      if (doc_) {
        CInitializeStudyRecordDialog dialog(*doc_, this);
        // The screen's word and the dictionary window's word show their new
        // records at once, behind the dialog.
        connect(&dialog, &CInitializeStudyRecordDialog::recordsInitialized, this,
                &CMainFrame::WordsChanged);
        dialog.exec();
      }
      break;
    case kFonts:
      if (doc_) {
        CFontSetupDialog dialog(*doc_, this);
        connect(&dialog, &CFontSetupDialog::fontsChanged, this, [this] {
          if (screen_) screen_->FontsChanged();
        });
        dialog.exec();
      }
      break;
    case kSound:
      if (doc_) {
        // The sound switch belongs to the document and is stored when that is saved, unlike the
        // speech switch below, which goes into the settings at once.
        doc_->soundOn = !doc_->soundOn;
        doc_->SetModified();
      }
      break;
    case kSpeakWithoutVoice:
      SetSpeakingWordsWithoutVoice(!SpeakingWordsWithoutVoice());
      Settings().WriteInt(kSpeechSettingSection, kSpeechSettingKey,
                          SpeakingWordsWithoutVoice() ? 1 : 0);
      break;
    case kImportWords:
      ImportWords();
      break;
    case kExportWordlist:
      ExportWordlist();
      break;
    case kPrinterSetup:
      if (IPrintSupport* printing = PrintSupport()) printing->PageSetup(this);
      break;
    case kExit:
      close();
      break;
    case kLcdPanel:
      ShowBar(kLcdPanel, !panelShown_);
      break;
    case kToolbar:
      ShowBar(kToolbar, !toolBarShown_);
      break;
    case kStatusBar:
      ShowBar(kStatusBar, !statusBarShown_);
      break;
    case kHelpContents:
      ShowHelp(0);
      break;
    case kHowToRecordVoice:
      ShowHelp(3);
      break;
    case kHomepage: {
      const QUrl url(
          QString::fromStdString(Settings().ReadText(kSection, "Homepage", kDefaultHomepage)));
      // A function set in openUrl_ takes the place of the desktop's browser; either one reports a
      // failure with false.
      const bool opened = openUrl_ ? openUrl_(url) : QDesktopServices::openUrl(url);
      if (!opened)
        ShowMessage("No web browser could be started to open " + url.toString().toStdString() + ".",
                    MessageIcon::kExclamation);
      break;
    }
    case kAbout:
      CTitlePicture::ShowTitlePicture(this);
      break;
    case kDictionary:
      ToggleDictionary();
      break;
    default:
      // Asked again here, because a popup of a screen can call this method without going through
      // an action that is disabled.
      if (screen_ && screen_->IsCommandEnabled(command)) screen_->OnCommand(command);
      break;
  }
  // Needed after a refused command too: MainActions has put the tick back to its state before the
  // click, and this sets it from what is now the case.
  UpdateCommandUi();
}

// Sets a state and does not toggle it. The ticks are left to UpdateCommandUi, which OnCommand
// calls afterwards; an unknown number changes nothing.
void CMainFrame::ShowBar(std::uint16_t command, bool shown) {
  switch (command) {
    case cmd::kLcdPanel:
      panelShown_ = shown;
      if (shown) {
        // Filled before it is shown, so that no old figures appear.
        RefreshPanelFromDesk();
        panel_->show();
      } else {
        panel_->hide();
      }
      break;
    case cmd::kToolbar:
      toolBarShown_ = shown;
      toolBar_->setVisible(shown);
      break;
    case cmd::kStatusBar:
      statusBarShown_ = shown;
      statusBar()->setVisible(shown);
      break;
    default:
      break;
  }
}

void CMainFrame::ShowHelp(int topic) {
  // Made at the first request and kept; as a child of the frame it is deleted with it.
  if (!help_) help_ = new CHelpWindow(this);
  if (topic == 0)
    help_->ShowContents();
  else
    help_->ShowTopic(topic);
}

// Works everything out from the present state and keeps nothing of its own, so it may be called at
// any time and more than once. Only the actions have to exist; document, screen and dictionary
// window may still be null.
void CMainFrame::UpdateCommandUi() {
  using namespace cmd;
  MainActions& a = *actions_;
  for (std::uint16_t command : a.Commands()) {
    bool enabled = true;
    switch (command) {
      case kDesk:
      case kStudy:
      case kTest:
      case kInitializeStudyRecords:
      case kFonts:
      case kSound:
      case kMemoPad:
      case kDictionary:
        enabled = doc_ != nullptr;
        break;
      case kImportWords:
        enabled = doc_ != nullptr;
        break;
      case kExportWordlist:  // of the wordlist selected on the Bookstand
        // ExportWordlist takes the wordlist selected in the Desk's view, so there is nothing to
        // export on the other screens.
        enabled = doc_ && currentScreen_ == kDesk;
        break;
      case kPrinterSetup:
      case kSpeakWithoutVoice:
      case kExit:
      case kLcdPanel:
      case kToolbar:
      case kStatusBar:
      case kHelpContents:
      case kHowToRecordVoice:
      case kHomepage:
      case kAbout:
        enabled = true;
        break;
      default:
        // What is not listed above belongs to a screen, which decides for itself; without a screen
        // it is off.
        enabled = screen_ && screen_->IsCommandEnabled(command);
        break;
    }
    a.SetEnabled(command, enabled);
  }
  a.SetChecked(kDesk, currentScreen_ == kDesk);
  a.SetChecked(kStudy, currentScreen_ == kStudy);
  a.SetChecked(kTest, currentScreen_ == kTest);
  a.SetChecked(kSound, doc_ && doc_->soundOn);
  a.SetChecked(kSpeakWithoutVoice, SpeakingWordsWithoutVoice());
  a.SetChecked(kLcdPanel, panelShown_);
  a.SetChecked(kToolbar, toolBarShown_);
  a.SetChecked(kStatusBar, statusBarShown_);
  a.SetChecked(kDictionary, dictionary_ && dictionary_->isVisible());
}

// --- Words of other vocabulary programs ------------------------------------

void CMainFrame::ImportWords(const QString& path) {
  // With a path given, the dialog is not shown but still made, since the wordlist name, the words
  // to take and the method are read from it in either case.
  CImportWordsDialog dialog(this);
  dialog.SetPath(path);
  if (path.isEmpty() && dialog.exec() != QDialog::Accepted) return;
  const std::string file = dialog.Path().toStdString();
  const auto format = InterchangeFormatOfPath(file);
  // Tested before the import, so a file of another kind changes nothing.
  if (!format) {
    ShowMessage("'" + file + "' is no TSV (.txt, .tsv), CSV (.csv) or KVTML (.kvtml) file.",
                MessageIcon::kExclamation);
    return;
  }
  InterchangeImportOptions options;
  options.wordlist = dialog.WordlistName().toStdString();
  options.words = dialog.Words();
  options.method = dialog.Method();
  InterchangeImportResult result;
  std::string error;
  const bool imported = ImportInterchangeFile(file, *format, options, result, error);
  // The refreshing from here on is done whether or not the import succeeded; the result is looked
  // at only afterwards, so whatever did come in is on view before a message appears.
  if (screen_) screen_->OnCommand(cmd::kRefreshBookstand);
  // A wordlist written inside a wordbook of the Desk brings its words onto it.
  if (doc_) {
    std::vector<std::string> written;
    for (const std::string& wordlist : result.wordlists) written.push_back(ItemDiskPath(wordlist));
    if (DeskGathersAnyFile(doc_->desk.entries, written)) doc_->RebuildDeskWords();
  }
  // The words on view may have taken values from the file.
  WordsChanged();
  if (!imported) {
    // An import that failed without a reason ends silently.
    if (!error.empty()) ShowMessage(error, MessageIcon::kExclamation);
    return;
  }
  std::string text = Counted(result.imported, "word") + " imported";
  for (const std::string& wordlist : result.wordlists) text += "\n    " + ToUtf8(wordlist);
  if (!result.problems.empty()) {
    constexpr std::size_t kShownProblems = 10;
    text +=
        "\n\nNot imported (" + Counted(static_cast<int>(result.problems.size()), "entry") + "):";
    // With 12 problems the heading says "12 entries", ten of them are listed, and "..." stands for
    // the rest. This keeps the message box to a size that fits the screen.
    for (std::size_t i = 0; i < result.problems.size() && i < kShownProblems; ++i)
      text += "\n    " + result.problems[i];
    if (result.problems.size() > kShownProblems) text += "\n    ...";
  }
  ShowMessage(text,
              result.problems.empty() ? MessageIcon::kInformation : MessageIcon::kExclamation);
}

void CMainFrame::ExportWordlist(const QString& path) {
  // On another screen, or with none, the cast gives null, and the user gets the same message as on
  // a Desk with no wordlist selected.
  auto* view = dynamic_cast<CMainView*>(screen_.get());
  const std::optional<std::string> wordlist = view ? view->SelectedWordlistFile() : std::nullopt;
  if (!wordlist) {
    ShowMessage("Before exporting, select a wordlist in the Bookstand.");
    return;
  }
  const QString out =
      path.isEmpty()
          ? AskExportFile(this, QFileInfo(QString::fromStdString(*wordlist)).completeBaseName())
          : path;
  // No name means that the user called the question off, so nothing is said.
  if (out.isEmpty()) return;
  // A name without a known ending is written as TSV, whereas ImportWords refuses such a file.
  const auto format = InterchangeFormatOfPath(out.toStdString()).value_or(InterchangeFormat::kTsv);
  std::string error;
  const int written = ExportInterchangeFile(*wordlist, out.toStdString(), format, error);
  // A negative number stands for failure; 0 is a success and is reported as "0 words".
  if (written < 0)
    ShowMessage(error, MessageIcon::kExclamation);
  else
    ShowMessage(Counted(written, "word") + " written to " + out.toStdString() + ".");
}

// --- Windows beside the main window ---------------------------------------

void CMainFrame::OpenWordEditor(const std::string& spelling, std::uint32_t number,
                                QWidget* caller) {
  if (doc_) CWordEditor::Open(editor_, *doc_, *this, this, spelling, number, caller);
}

void CMainFrame::OpenVoiceRecorder(const std::string& spelling, QWidget* opener) {
  if (spelling.empty()) return;
  // One recorder window serves all openers: while it exists, another request gives it the new word
  // instead of making a second one.
  if (!recorder_) recorder_ = new CVoiceRecorderWindow(*this, this);
  // Remembered for DictionaryHidden, which closes the recorder only when it was opened from the
  // dictionary window.
  recorderFromDictionary_ = opener && dictionary_ && opener->window() == dictionary_;
  recorder_->Open(spelling, RecorderOpenerOf(opener, screen_.get(), currentScreen_), opener);
  recorder_->show();
  recorder_->raise();
  recorder_->activateWindow();
}

CVoiceRecorderWindow* CMainFrame::RecorderWindow() const { return recorder_; }

bool CMainFrame::IsVoiceRecorderShown() const { return recorder_ && recorder_->isVisible(); }

void CMainFrame::StepStudyScreen() {
  // Does nothing on the other screens, where the cast gives null.
  if (auto* study = dynamic_cast<CPrintView*>(screen_.get())) study->StepToNextWord();
}

void CMainFrame::StudyWordShown(const std::string& spelling, QWidget* screen) {
  // An existing recorder follows the screen from word to word. Unlike in OpenVoiceRecorder, the
  // frame does not raise or activate it here, as the user is working on the screen.
  if (recorder_ && !spelling.empty())
    recorder_->Open(spelling, RecorderOpenerOf(screen, screen_.get(), currentScreen_), screen);
  // A visible dictionary window shows the word too.
  if (dictionary_ && dictionary_->isVisible() && screen_ && screen_->HasCurrentWord())
    dictionary_->ShowDictionaryWord(screen_->CurrentWord());
}

void CMainFrame::WordRespelt(const std::string& before, const std::string& now) {
  if (recorder_) recorder_->Recorder().Respell(before, now);
}

void CMainFrame::OpenWordlistEditor(const std::string& diskPath) {
  if (!CloseWordlistEditor()) return;  // with its own save question
  auto* editor = new CWordlistEditor(*this, this);
  // wordlistEditor_ is set only further down, so a file that does not open leaves it null and the
  // editor made for it is simply deleted.
  if (!editor->OpenFile(diskPath)) {
    delete editor;
    return;
  }
  // Saving a wordlist of the language folder shows it on the Bookstand; one of
  // the Desk's (opened after the Study screen saved its list there) changes
  // the Desk's words.
  editor->SetAfterSave([this, editor] {
    if (currentScreen_ == cmd::kDesk && screen_) screen_->OnCommand(cmd::kRefreshBookstand);
    // Rebuilding is needed only when the saved file lies in what is on the Desk; other wordlists
    // do not touch its words.
    if (doc_ && DeskGathersAnyFile(doc_->desk.entries, {editor->Path()})) doc_->RebuildDeskWords();
  });
  // Ctrl+D and Ctrl+M work in the editor as in the main window.
  editor->addAction(actions_->Get(cmd::kDictionary));
  editor->addAction(actions_->Get(cmd::kMemoPad));
  // Closing it closes the word editor opened from it; a shown dictionary
  // window comes forward with the focus in its find box.
  connect(editor, &CWordlistEditor::closing, this, [this, editor] {
    // The caller may be any widget inside the editor, so its window is compared.
    if (editor_ && editor_->Caller() && editor_->Caller()->window() == editor) editor_->close();
    if (dictionary_ && dictionary_->isVisible()) {
      dictionary_->raise();
      dictionary_->activateWindow();
      dictionary_->FindBox()->setFocus();
    }
  });
  wordlistEditor_ = editor;
  editor->show();
  editor->raise();
  editor->activateWindow();
  editor->TextField()->setFocus();
}

// True also when no wordlist editor is open. False means that the editor turned the close down; it
// then stays open and wordlistEditor_ goes on pointing to it.
bool CMainFrame::CloseWordlistEditor() {
  if (!wordlistEditor_) return true;
  if (!wordlistEditor_->close()) return false;
  wordlistEditor_ = nullptr;
  return true;
}

// True when no editor stands in the way any longer. It stops at the first refusal, so one editor
// may be closed already while the other stays open, and a caller that gets false has to give up
// what it was about to do.
bool CMainFrame::CloseEditors() {
  // A word editor opened from the wordlist editor goes first: closing the
  // wordlist editor closes it, whatever became of its save.
  if (editor_ && wordlistEditor_ && editor_->Caller() &&
      editor_->Caller()->window() == wordlistEditor_ && !editor_->CloseSavingFirst())
    return false;
  if (!CloseWordlistEditor()) return false;  // asks to save a changed wordlist first
  // and the word editor, wherever it was opened, a changed word
  return !editor_ || editor_->CloseSavingFirst();
}

void CMainFrame::LookUpWord(const std::string& word, const QPoint& globalPoint, int lineHeight) {
  CMiniDicPopup::ShowMiniDicPopup(*this, this, word, globalPoint, lineHeight);
}

// Tells the windows about one word. The dictionary window is told even while it is hidden.
void CMainFrame::WordChanged(std::uint32_t number) {
  if (screen_) screen_->WordChanged(number);
  if (dictionary_) dictionary_->WordChanged(number);
}

// For a change to many words at once, whose numbers are not known here: each window is brought up
// to date for the word it shows.
void CMainFrame::WordsChanged() {
  if (screen_ && screen_->HasCurrentWord()) WordChanged(screen_->CurrentWord());
  // The dictionary window's list is filled again too, with the words that
  // came in beside its word.
  if (dictionary_ && dictionary_->isVisible() && !dictionary_->ShownWord().spelling.empty())
    dictionary_->ShowDictionaryWord(dictionary_->ShownWord().number);
  // An untouched word editor reads its word again, so that a later save there
  // keeps what came in; one holding the user's changes keeps them.
  if (editor_ && !editor_->IsNewWord() && !editor_->IsChanged())
    editor_->LoadWord(editor_->Record().number);
}

// --- Dictionary window ------------------------------------------------------

CDictionaryWindow* CMainFrame::DictionaryWindow() {
  // Makes the window at the first call and returns the same one afterwards. The result is null
  // only as long as there is no document, which callers have to test.
  if (dictionary_ || !doc_) return dictionary_;
  dictionary_ = new CDictionaryWindow(*doc_, *this, this);
  connect(dictionary_, &CDictionaryWindow::hidden, this, &CMainFrame::DictionaryHidden);
  // Words of other vocabulary programs come in and go out from its menu too.
  QMenu* dictionaryMenu = dictionary_->WindowMenu();
  dictionaryMenu->addSeparator();
  dictionaryMenu->addAction(actions_->Get(cmd::kImportWords));
  dictionaryMenu->addAction(actions_->Get(cmd::kExportWordlist));
  return dictionary_;
}

void CMainFrame::ToggleDictionary() {
  if (!DictionaryWindow()) return;
  if (dictionary_->isVisible()) {
    HideDictionary();
    return;
  }
  // The Study and Test screens show their current word, the Desk word 0.
  const bool current = screen_ && currentScreen_ != cmd::kDesk && screen_->HasCurrentWord();
  // HasCurrentWord is asked first, as a Study or Test screen may be up without a word.
  dictionary_->ShowFor(current ? screen_->CurrentWord() : kNoWord);
}

void CMainFrame::HideDictionary() {
  // SwitchScreen calls this on every change. When the window is not shown, nothing may happen, or
  // the steps in DictionaryHidden would close or raise other windows without cause.
  if (!IsDictionaryShown()) return;
  dictionary_->hide();
  DictionaryHidden();
}

bool CMainFrame::IsDictionaryShown() const { return dictionary_ && dictionary_->isVisible(); }

void CMainFrame::ShowInDictionary(std::uint32_t number) {
  if (!DictionaryWindow()) return;
  // A visible window only changes its word; a hidden one is brought up with it.
  if (dictionary_->isVisible())
    dictionary_->ShowDictionaryWord(number);
  else
    dictionary_->ShowFor(number);
  // Sets the tick of the dictionary command, as the window can be opened here without that
  // command.
  UpdateCommandUi();
}

void CMainFrame::DictionaryHidden() {
  // The recorder and the word editor opened from the window go with it (the
  // editor offering to save); the wordlist editor comes forward.
  if (recorder_ && recorderFromDictionary_) recorder_->close();
  // Only an editor called from the dictionary window closes; one opened from a screen stays.
  if (editor_ && editor_->Caller() && editor_->Caller()->window() == dictionary_) editor_->close();
  if (wordlistEditor_) {
    wordlistEditor_->raise();
    wordlistEditor_->activateWindow();
  }
  // The window is hidden by now, so this takes away the tick of the dictionary command.
  UpdateCommandUi();
}

void CMainFrame::RefreshDictionaryWord(WordNumber number) {
  if (dictionary_) dictionary_->WordChanged(number);
}

void CMainFrame::SetDictionaryFindText(const std::string& spelling) {
  if (dictionary_) dictionary_->SetFindText(spelling);
}

// --- Word Memo --------------------------------------------------------------

bool CMainFrame::AddWordMemo(const std::string& spelling) {
  // While the pad is open the word goes into its text and not into the file, which would otherwise
  // differ from what the pad shows.
  if (wordlistEditor_ && wordlistEditor_->MemoMode()) {
    // The open memo pad takes it at the start of the caret's line.
    wordlistEditor_->InsertWord(spelling);
  } else {
    // Otherwise the word goes to the end of the memo file.
    if (!AppendToMemoFile(LanguageFile(".mlf"), spelling)) {
      ShowMessage(MessageText(msg::kCantWriteMemoFile), MessageIcon::kExclamation);
      return false;
    }
  }
  // The setting is tested here too, because PlaySound also plays while there is no document.
  if (doc_ && doc_->soundOn) PlaySound("STAR");
  // On the Study screen, Shift also puts the word into the study wordlist.
  if (auto* study = dynamic_cast<CPrintView*>(screen_.get()); study && IsShiftKeyDown()) {
    // A negative number means that the dictionary does not have the word. It is then in the memo
    // but cannot go into the study wordlist, which takes word numbers.
    if (const std::int64_t number = FindWord(spelling); number >= 0)
      study->InsertWord(static_cast<WordNumber>(number));
  }
  return true;
}

// --- Study events ---------------------------------------------------------

bool CMainFrame::HandOverMarkToggle(WordNumber number, StudyAction action) {
  // The dictionary window's mark of the Study or Test screen's current word is
  // that screen's own mark command.
  if (!screen_ || currentScreen_ == cmd::kDesk || !screen_->HasCurrentWord() ||
      screen_->CurrentWord() != number)
    return false;
  // Any action other than the one for the check mark toggles the master mark. The result is true
  // when the screen has taken the toggle over, and false when nothing was done here.
  screen_->OnCommand(action == StudyAction::kToggleCheckFromDictionary ? cmd::kCheckMark
                                                                       : cmd::kMasterMark);
  UpdateCommandUi();
  return true;
}

void CMainFrame::PlaySound(std::string_view name) {
  // Without a document there is no sound setting to ask, and the sound plays.
  if (!doc_ || doc_->soundOn) sounds_->Play(name);
}

void CMainFrame::RefreshStatisticPanel(std::uint16_t currentWordBits, const DeskState& desk) {
  // While the Desk still has to be reloaded its state is out of date, so the panel gets null
  // instead of it.
  panel_->UpdateStatisticPanel(currentWordBits, desk.reloadNeeded ? nullptr : &desk);
}

void CMainFrame::RefreshPanelFromDesk() {
  if (!doc_) return;
  // The bits stay 0 when no word is current or the study records are not open, since there is no
  // record to read then.
  std::uint16_t bits = 0;
  if (doc_->desk.currentWord != kNoWord && doc_->StudyRecords().IsOpen())
    bits = StudyAttributeBits(ReadStudyRecord(doc_->StudyRecords(), doc_->desk.currentWord));
  RefreshStatisticPanel(bits, doc_->desk);
}

// --- Window events --------------------------------------------------------

void CMainFrame::BringToFront() {
  // A minimised window comes back as it was, maximised or not.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  // An open modal dialog blocks the main window, so it is raised last and ends up in front, where
  // the user can answer it.
  if (QWidget* popup = QApplication::activeModalWidget(); popup && popup != this) {
    popup->raise();
    popup->activateWindow();
  }
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!firstShow_) return;
  // Show events come again whenever the window is shown anew. The flag is cleared first, so that
  // one arriving while the title picture is up does not repeat these steps.
  firstShow_ = false;
  if (panelShown_) panel_->show();
  if (titleAtStart_) CTitlePicture::ShowTitlePicture(this);
}

void CMainFrame::changeEvent(QEvent* event) {
  // The panel goes with the main window when it is minimised.
  if (event->type() == QEvent::WindowStateChange && panel_) {
    // panelShown_ is not touched, so this hiding is not saved as the user's choice, and the panel
    // comes back with the window.
    if (isMinimized())
      panel_->hide();
    else if (panelShown_ && isVisible())
      panel_->show();
  }
  QMainWindow::changeEvent(event);
}

// Whatever can refuse the close comes first: a running print, the editors, then saving the
// document. Only when all have agreed are the helper windows closed, so a refusal leaves the
// user's work as it stands.
void CMainFrame::closeEvent(QCloseEvent* event) {
  if (printing_) {
    event->ignore();
    return;
  }
  // A changed wordlist that cannot be saved keeps the window open; the
  // editor has said why.
  if (!CloseEditors()) {
    event->ignore();
    return;
  }
  if (doc_) {
    // The Desk gets the same call as when SwitchScreen leaves it, and gets it before the document
    // is saved.
    if (currentScreen_ == cmd::kDesk && screen_) screen_->LeaveScreen();
    if (!doc_->Save()) {  // the window stays open, and the user is told why
      ShowMessage(MessageWith(msg::kCantWriteData, doc_->Path()), MessageIcon::kStop);
      event->ignore();
      return;
    }
  }
  if (help_) help_->close();
  if (recorder_) recorder_->close();
  // Writes the panel's position too, so it comes before the panel is hidden.
  SavePlacement();
  panel_->hide();
  event->accept();
}

}  // namespace tallomere
