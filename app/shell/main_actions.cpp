/*
 * Turns one table of commands into the QActions of a window. The constructor makes one action for
 * each row, gives it to the owner widget and files it in a map under its command number, where
 * Get, SetEnabled and SetChecked find it later. Triggering an action calls the dispatch function
 * with that number and leaves the tick as it was, so the code that carries out the command has to
 * set the new tick through SetChecked. The table itself is not kept: Entries builds it anew at
 * each call.
 */
#include "app/shell/main_actions.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "base/command_ids.h"
#include "ui/controls/skin.h"

namespace tallomere {

namespace {

// One row of the table. The members with defaults stand last so that a row can end after its keys,
// which means no picture and no tick; a row with a tick but no picture has to write -1 before the
// true.
struct ActionEntry {
  std::uint16_t command;
  const char* text;  // menu text; the key after a tab
  const char* tip;   // status-bar prompt and tooltip
  // These keys trigger the action; the key written after the tab in the text is only for show, so
  // the two have to be changed together.
  QList<QKeySequence> keys;
  int picture = -1;  // index in "TOOLBARHI"
  bool checkable = false;
};

// Pictures of "TOOLBARHI", 43 x 44 each, side by side.
constexpr int kPictureWidth = 43;
constexpr int kPictureHeight = 44;

// A command number may stand in one row only. With two rows of the same number two actions would
// be made, the map would keep the later one, and PictureOf would answer from the earlier one.
QList<ActionEntry> Entries() {
  using namespace cmd;
  const QKeySequence none;
  return {
      // "&User"
      {kInitializeStudyRecords,
       "&Initialize Study Records...",
       "Initialize the study records of the dictionary or of the Desk",
       {}},
      {kFonts, "&Fonts...", "Change the display fonts", {}},
      {kSound, "&Sound", "Turn the sound effects on or off", {}, -1, true},
      {kSpeakWithoutVoice,
       "Spea&k Words Without Voice",
       "Let the speech synthesizer speak the words that have no voice",
       {},
       -1,
       true},
      {kImportWords,
       "I&mport Words...",
       "Import the words of another vocabulary program (TSV, CSV or KVTML)",
       {}},
      {kExportWordlist,
       "Expor&t Wordlist...",
       "Write the selected wordlist's words for another vocabulary program",
       {}},
      {kPrinterSetup, "&Printer Setup...", "Choose the printer and its page settings", {}},
      {kExit, "E&xit", "Save the profile and quit Tallomere", {}},
      // "&View"
      {kDesk, "&Desk", "The Desk and Bookstand screen", {}, 0, true},
      {kStudy, "&Study", "The Study screen: browse the words of the Desk", {}, 1, true},
      {kTest, "&Test", "The Test screen: questions on the words of the Desk", {}, 2, true},
      {kDictionary,
       "D&ictionary\tCtrl+D",
       "Show or hide the dictionary",
       {QKeySequence(Qt::CTRL | Qt::Key_D)},
       3,
       true},
      {kMemoPad,
       "&Memo Pad\tCtrl+M",
       "Open or close the memo pad",
       {QKeySequence(Qt::CTRL | Qt::Key_M)}},
      {kLcdPanel,
       "&LCD Panel\tAlt+0",
       "Show or Hide the LCD panel",
       {QKeySequence(Qt::ALT | Qt::Key_0)},
       -1,
       true},
      {kToolbar, "T&oolbar", "Show or hide the toolbar", {}, -1, true},
      {kStatusBar, "Status&bar", "Show or hide the status bar", {}, -1, true},
      // "&Help"
      {kHelpContents,
       "&Contents...\tF1",
       "Open the manual at its contents",
       {QKeySequence(Qt::Key_F1)}},
      {kHowToRecordVoice, "How to Record &Voice...", "Open the manual at recording voices", {}},
      {kHomepage, "&Kestrane's Homepage...", "Open the maker's web site in your browser", {}},
      {kAbout, "&About Tallomere...", "Show the title of the program", {}},
      // Keys of the screens
      {kScreenOptions,
       "Options",
       "Options of the current screen",
       {QKeySequence(Qt::ALT | Qt::Key_O)}},
      {kWordEditor, "Word Editor", "Edit the current word", {QKeySequence(Qt::CTRL | Qt::Key_E)}},
      {kVoiceRecorder,
       "Voice Recorder",
       "Record the current word's voice",
       {QKeySequence(Qt::CTRL | Qt::Key_W)}},
      {kCheckMark,
       "Check Mark",
       "Set or remove the check mark of the current word",
       {QKeySequence(Qt::CTRL | Qt::Key_Insert)},
       5},
      {kMasterMark,
       "Master Mark",
       "Set or remove the master mark of the current word",
       {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
       6},
      {kPlayVoice,
       "Voice Pronunciation (F5)",
       "Play the current word's voice",
       {QKeySequence(Qt::Key_F5)},
       7},
      {kStudyOptions, "Study Options", "Options of the Study screen", {}, 8},
      {kPrintWordlist,
       "Print Wordlist",
       "Print the current wordlist of the 'Study' session",
       {},
       9},
      {kSaveWordlist, "Save Wordlist", "Save the study wordlist as a wordlist file", {}, 4},
      {kTestOptions, "Test Options", "Options of the Test screen", {}, 8},
      {kPrintTest, "Print Test", "Print test questions and answers to a TST and a ANS file", {}, 9},
      {kPreviousQuestion, "Previous Question", "Back to the previous question", {}, 10},
      {kNextQuestion, "Next Question", "On to the next question", {}, 11},
      // "&Bookstand"
      {kEditWordlist,
       "&Edit Wordlist...\tAlt+Enter",
       "Open the selected wordlist in the editor",
       {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)}},
      {kNewWordlist,
       "&Wordlist\tShift+Ins",
       "Make a new wordlist in the selected wordbook",
       {QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
      {kNewWordbook,
       "Word&book\tCtrl+Shift+Ins",
       "Make a new wordbook in the selected wordbook",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert)}},
      {kDelete,
       "&Delete\tShift+Del",
       "Delete the selected wordlist or wordbook",
       {QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
      {kRename, "&Rename", "Give the selected wordlist or wordbook another name", {}},
      {kRefreshBookstand, "Re&fresh Bookstand", "Read the Bookstand from the disk again", {}},
      {kBackup, "&Backup Data...", "Save everything of this language into a backup file", {}},
      {kRestore, "Res&tore Data...", "Put the content of a backup file back", {}},
      {kLoadOntoDesk, ">>", "Load the marked or selected items onto the Desk", {}},
      {kUnloadFromDesk, "<<", "Take the selected items off the Desk", {}},
  };
}

}  // namespace

// Searches a fresh copy of the table, so it works without a MainActions object. A command without
// a picture and a number that is not in the table both give -1.
int MainActions::PictureOf(std::uint16_t command) {
  for (const ActionEntry& entry : Entries())
    if (entry.command == command) return entry.picture;
  return -1;
}

// The owner is the parent of the actions and deletes them; the map holds plain pointers, which are
// good only as long as the owner lives.
MainActions::MainActions(QWidget* owner, std::function<void(std::uint16_t)> dispatch) {
  const QPixmap pictures = LoadProgramPicture(QStringLiteral("TOOLBARHI"));
  for (const ActionEntry& entry : Entries()) {
    auto* action = new QAction(QString::fromLatin1(entry.text), owner);
    action->setObjectName(QStringLiteral("command%1").arg(entry.command));
    // CMainFrame::ToolbarCommands reads the number back from here.
    action->setData(entry.command);
    action->setStatusTip(QString::fromLatin1(entry.tip));
    // The tooltip is made from the menu text, cut at the tab and without its ampersands:
    // "D&ictionary\tCtrl+D" gives "Dictionary".
    action->setToolTip(
        QString::fromLatin1(entry.text).section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    action->setShortcuts(entry.keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setCheckable(entry.checkable);
    // Cuts one picture out of the strip: number 3 starts at x = 3 * 43 = 129 and is 43 wide.
    if (entry.picture >= 0)
      action->setIcon(
          QIcon(pictures.copy(entry.picture * kPictureWidth, 0, kPictureWidth, kPictureHeight)));
    // The pictures belong to the toolbar; in a menu a picture would take the
    // place of the tick of the current screen.
    action->setIconVisibleInMenu(false);
    // A copy for the lambda, since the table this loop runs over is gone by the time the action is
    // triggered.
    const std::uint16_t command = entry.command;
    // Qt has already flipped the tick when triggered arrives, so flipping it again brings back the
    // state before the click. setChecked does not emit triggered, so this lambda does not call
    // itself.
    QObject::connect(action, &QAction::triggered, owner, [dispatch, action, command] {
      // A ticked entry shows the state the command produces, not a stored one.
      if (action->isCheckable()) action->setChecked(!action->isChecked());
      dispatch(command);
    });
    // Makes the keys work in the owner's window even for a command that no menu or toolbar shows.
    owner->addAction(action);
    actions_[command] = action;
  }
}

// Gives null for a number that is not in the table. SetEnabled and SetChecked then do nothing, but
// code that puts the result into a menu or toolbar has to name a command of the table.
QAction* MainActions::Get(std::uint16_t command) const {
  const auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

// The numbers come in rising order, as the map sorts them, not in the order of the table or the
// menus.
QList<std::uint16_t> MainActions::Commands() const {
  QList<std::uint16_t> list;
  for (const auto& [command, action] : actions_) list.push_back(command);
  return list;
}

// A disabled action no longer answers to its keys either.
void MainActions::SetEnabled(std::uint16_t command, bool enabled) {
  if (QAction* action = Get(command)) action->setEnabled(enabled);
}

// Does not emit triggered, so setting a tick from the program's state never runs the command.
void MainActions::SetChecked(std::uint16_t command, bool checked) {
  if (QAction* action = Get(command)) action->setChecked(checked);
}

}  // namespace tallomere
