#include "app/shell/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "app/shell/main_actions.h"
#include "app/shell/program_icon.h"
#include "base/code_page.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/settings_store.h"
#include "base/string_table.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/mini_dictionary.h"
#include "dictionary/mini_dictionary_builder.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "study/study_actions.h"
#include "testing/qt/reference_picture.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/mini_dic_popup.h"
#include "ui/controls/screen_fit.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/sound_effects.h"
#include "ui/controls/text_fields.h"
#include "ui/controls/word_label.h"
#include "ui/desk/bookstand_tree.h"
#include "ui/desk/main_view.h"
#include "ui/desk/statistic_panel.h"
#include "ui/dictionary/dictionary_window.h"
#include "ui/quiz/study_view.h"
#include "ui/quiz/test_options_dialog.h"
#include "ui/study/study_options_dialog.h"
#include "ui/wordlists/wordlist_editor.h"
#include "voice/spoken_word.h"

namespace tallomere {

namespace fs = std::filesystem;
using testing::ScriptedUserInterface;
using testing::TempProgramFolder;

// A language folder with a dictionary and a profile, as start-up leaves them.
struct Profile {
  TempProgramFolder folder;
  ScriptedUserInterface ui;
  CNorlDoc doc;

  explicit Profile(int language = kEnglish) {
    if (!OpenLanguageData(language)) qFatal("the language could not be opened");
    if (!doc.Open(ProfilePath())) qFatal("the profile could not be opened");
  }
  ~Profile() { CloseDictionary(true); }

  WordNumber Register(const std::string& spelling) {
    CNorlVoca word;
    word.spelling = spelling;
    word.meaning = "meaning of " + spelling;
    const std::int64_t number = RegisterWord(word);
    if (number < 0) qFatal("could not register %s", spelling.c_str());
    return static_cast<WordNumber>(number);
  }
  void Wordlist(const std::string& path, const std::string& lines) {
    folder.WriteFile(path, lines);
  }
  // The words registered, listed in English/fruit.wlf and that put on the Desk.
  void DeskOf(std::initializer_list<const char*> spellings) {
    std::string words;
    for (const char* w : spellings) {
      Register(w);
      words += std::string(w) + "\r\n";
    }
    Wordlist("English/fruit.wlf", words);
    doc.desk.entries = {"English\\fruit.wlf"};
  }
  // A mini dictionary of one entry, "apple", open.
  bool OpenMiniDictionaryOfApple() {
    MiniDictionaryBuilder builder;
    CDicVoca entry;
    entry.headword = "apple";
    entry.entryText = "a round fruit";
    builder.Add(entry);
    std::string error;
    return builder.Write(folder.Path() + "ekesdic.idx", error) && OpenMiniDic() == 0;
  }
};

// Switches the main window to the Test screen. The screen opens its options
// once the switch is done; OK closes them.
void EnterTestScreen(CMainFrame& frame) {
  auto* closer = new QTimer(&frame);
  QObject::connect(closer, &QTimer::timeout, closer, [closer] {
    if (auto* options = qobject_cast<CTestOptionsDialog*>(QApplication::activeModalWidget())) {
      closer->stop();
      options->okButton->click();
    }
  });
  closer->start(5);
  frame.OnCommand(cmd::kTest);
}

// A shown main window whose Bookstand holds the wordbook Basic with Fruit.wlf
// ("pear"), open in the Wordlist Editor.
struct FruitInTheEditor {
  Profile p;
  CMainFrame frame;
  CMainView* view = nullptr;
  CWordlistEditor* editor = nullptr;

  FruitInTheEditor() {
    fs::create_directories(p.folder.LanguagePath() + "Basic");
    p.Wordlist("English/Basic/Fruit.wlf", "pear\r\n");
    frame.SetDocument(&p.doc);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) return;
    view = dynamic_cast<CMainView*>(frame.Screen());
    frame.OpenWordlistEditor(p.folder.LanguagePath() + "Basic/Fruit.wlf");
    editor = frame.WordlistEditor();
  }
};

class MainFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void theProgramsIconHasEverySizeOfTheWindowList() {
    const QIcon icon = ProgramIcon();
    for (const int size : {16, 32, 48, 64, 128}) {
      const QImage picture = icon.pixmap(QSize(size, size)).toImage();
      QCOMPARE(picture.size(), QSize(size, size));
      // The navy tile at the centre, not a blank picture.
      QVERIFY2(qAlpha(picture.pixel(size / 2, size * 7 / 8)) == 255,
               qPrintable(QString::number(size)));
    }
  }

  void placementRoundTrips() {
    Profile p;
    MemorySettingsStore& s = p.folder.SettingsStore();
    s.WriteInt("Main Frame", "LEFT", 100);
    s.WriteInt("Main Frame", "TOP", 50);
    s.WriteInt("Main Frame", "WIDTH", 700);
    s.WriteInt("Main Frame", "HEIGHT", 550);
    {
      CMainFrame frame;
      frame.SetDocument(&p.doc);
      frame.show();
      QCOMPARE(frame.pos(), QPoint(100, 50));
      QCOMPARE(frame.size(), QSize(600, 500));
      frame.move(120, 70);
      frame.resize(700, 500);
      QVERIFY(frame.close());
    }
    QCOMPARE(s.ReadInt("Main Frame", "LEFT", 0), 120);
    QCOMPARE(s.ReadInt("Main Frame", "TOP", 0), 70);
    QCOMPARE(s.ReadInt("Main Frame", "WIDTH", 0), 820);
    QCOMPARE(s.ReadInt("Main Frame", "HEIGHT", 0), 570);
    QCOMPARE(s.ReadInt("Main Frame", "IsZoomed", -1), 0);
  }

  // A placement saved at twice the scale (or on a larger screen) opens inside
  // the screen's available area.
  void placementLargerThanTheScreenFitsIt() {
    KeepWindowsOnScreen(*qApp);  // as the program does at start
    Profile p;
    MemorySettingsStore& s = p.folder.SettingsStore();
    s.WriteInt("Main Frame", "LEFT", 200);
    s.WriteInt("Main Frame", "TOP", 100);
    s.WriteInt("Main Frame", "WIDTH", 200 + 1600);
    s.WriteInt("Main Frame", "HEIGHT", 100 + 1200);
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    const QRect area = frame.screen()->availableGeometry();
    QVERIFY2(area.contains(frame.frameGeometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                  .arg(frame.x())
                                                                  .arg(frame.y())
                                                                  .arg(frame.width())
                                                                  .arg(frame.height())));
    QVERIFY(area.contains(frame.StatisticPanel()->frameGeometry()));
    // The panel is a tool window of the main window: the window manager keeps
    // it above its owner, and never above the owner's dialogs.
    QWidget* panel = frame.StatisticPanel();
    QVERIFY(panel->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(panel->windowHandle()->transientParent(), frame.windowHandle());
  }

  // A second start brings a minimised window back as it was: a maximised one
  // came back at its normal size, and the close then kept it so.
  void aMinimisedWindowComesBackAsItWas_data() {
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
  }
  void aMinimisedWindowComesBackAsItWas() {
    QFETCH(bool, maximised);
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    if (maximised)
      frame.showMaximized();
    else
      frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.showMinimized();
    QTRY_VERIFY(frame.isMinimized());
    frame.BringToFront();
    QTRY_VERIFY(!frame.isMinimized());
    QCOMPARE(frame.isMaximized(), maximised);
    QVERIFY(frame.close());
    QCOMPARE(p.folder.SettingsStore().ReadInt("Main Frame", "IsZoomed", -1), maximised ? 1 : 0);
  }

  void closingMaximisedKeepsTheRectangle() {
    Profile p;
    MemorySettingsStore& s = p.folder.SettingsStore();
    s.WriteInt("Main Frame", "LEFT", 10);
    s.WriteInt("Main Frame", "TOP", 20);
    s.WriteInt("Main Frame", "WIDTH", 510);
    s.WriteInt("Main Frame", "HEIGHT", 420);
    {
      CMainFrame frame;
      frame.SetDocument(&p.doc);
      frame.showMaximized();
      QVERIFY(frame.close());
    }
    QCOMPARE(s.ReadInt("Main Frame", "IsZoomed", -1), 1);
    QCOMPARE(s.ReadInt("Main Frame", "LEFT", 0), 10);
    QCOMPARE(s.ReadInt("Main Frame", "HEIGHT", 0), 420);
  }

  void barSwitchesComeFromTheSettings() {
    Profile p;
    p.folder.SettingsStore().WriteInt("Main Frame", "TOOLBAR", 0);
    p.folder.SettingsStore().WriteInt("Main Frame", "SPANEL", 0);
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    QVERIFY(!frame.ToolBar()->isVisible());
    QVERIFY(!frame.Actions()[cmd::kToolbar]->isChecked());
    QVERIFY(!frame.StatisticPanel()->isVisible());
    QVERIFY(frame.statusBar()->isVisible());
    frame.Actions()[cmd::kToolbar]->trigger();
    frame.Actions()[cmd::kLcdPanel]->trigger();
    QVERIFY(frame.ToolBar()->isVisible());
    QVERIFY(frame.Actions()[cmd::kToolbar]->isChecked());
    QVERIFY(frame.StatisticPanel()->isVisible());
    frame.Actions()[cmd::kStatusBar]->trigger();
    QVERIFY(!frame.statusBar()->isVisible());
    QVERIFY(frame.close());
    QCOMPARE(p.folder.SettingsStore().ReadInt("Main Frame", "TOOLBAR", -1), 1);
    QCOMPARE(p.folder.SettingsStore().ReadInt("Main Frame", "SPANEL", -1), 1);
    QCOMPARE(p.folder.SettingsStore().ReadInt("Main Frame", "STATUSBAR", -1), 0);
  }

  void languageMenuListsTheLanguagesAndAsksForAnother() {
    for (const bool mongolian : {false, true}) {
      Profile p;
      Program().mongolianAllowed = mongolian;
      CMainFrame frame;
      frame.SetDocument(&p.doc);
      auto* menu = frame.findChild<QMenu*>("LanguageMenu");
      QVERIFY(menu);
      QStringList names;
      for (QAction* a : menu->actions()) names << a->text();
      QStringList expected{"&English", "&Japanese", "&Korean"};
      if (mongolian) expected << "&Mongolian";
      QCOMPARE(names, expected);
      QVERIFY(menu->actions().at(0)->isChecked());
      QSignalSpy chosen(&frame, &CMainFrame::languageChosen);
      menu->actions().at(0)->trigger();  // the current language: nothing to do
      menu->actions().at(2)->trigger();
      QCOMPARE(chosen.size(), 1);
      QCOMPARE(chosen.at(0).at(0).toInt(), kKorean);
      // Until the program starts again on Korean (here it never does, as when
      // the close was refused), English stays the ticked one.
      QVERIFY(menu->actions().at(0)->isChecked());
      QVERIFY(!menu->actions().at(2)->isChecked());
    }
    Program().mongolianAllowed = false;
  }

  // Alt and a letter reaches one entry in every menu: no two entries of a
  // menu (the menu bar included) share their underlined letter.
  void everyMenusMnemonicsAreUnique() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    const auto check = [](const QString& where, const QList<QAction*>& actions) {
      QMap<QChar, QString> seen;
      for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QString text = action->text().section('\t', 0, 0);
        const qsizetype at = text.indexOf('&');
        if (at < 0 || at + 1 >= text.size()) continue;
        const QChar key = text.at(at + 1).toLower();
        QVERIFY2(!seen.contains(key), qPrintable(QString("%1: \"%2\" and \"%3\" share '%4'")
                                                     .arg(where, seen.value(key), text, key)));
        seen.insert(key, text);
      }
    };
    check("menu bar", frame.menuBar()->actions());
    for (QMenu* menu : frame.findChildren<QMenu*>()) check(menu->title(), menu->actions());
  }

  void menusCarryTheirTextsAndTheDeskPopup() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    QStringList titles;
    for (QAction* a : frame.menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, QStringList({"&User", "&View", "&Bookstand", "&Help"}));
    QCOMPARE(frame.Actions()[cmd::kLcdPanel]->text(), QString("&LCD Panel\tAlt+0"));
    QCOMPARE(frame.Actions()[cmd::kDictionary]->text(), QString("D&ictionary\tCtrl+D"));
    QCOMPARE(frame.Actions()[cmd::kEditWordlist]->text(), QString("&Edit Wordlist...\tAlt+Enter"));
    QCOMPARE(frame.ToolbarCommands(),
             QList<std::uint16_t>({cmd::kDesk, cmd::kStudy, cmd::kTest, 0, cmd::kDictionary}));
    QVERIFY(frame.Actions()[cmd::kDesk]->isChecked());
    // Commands of the Study and Test screens are present and disabled on the Desk.
    for (std::uint16_t c : {cmd::kScreenOptions, cmd::kCheckMark, cmd::kPlayVoice})
      QVERIFY2(!frame.Actions()[c]->isEnabled(), qPrintable(QString::number(c)));
    for (std::uint16_t c :
         {cmd::kNewWordlist, cmd::kDelete, cmd::kBackup, cmd::kStudy, cmd::kInitializeStudyRecords,
          cmd::kMemoPad, cmd::kEditWordlist, cmd::kFonts, cmd::kDictionary})
      QVERIFY2(frame.Actions()[c]->isEnabled(), qPrintable(QString::number(c)));
  }

  void menusShowTicksAndTheTreeMenuItsNewEntries() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    // A picture in a menu takes the place of the tick: the screens' entries
    // (with toolbar pictures) must show no picture there.
    for (QAction* top : frame.menuBar()->actions())
      for (QAction* entry : top->menu()->actions())
        if (entry->isCheckable())
          QVERIFY2(entry->icon().isNull() || !entry->isIconVisibleInMenu(),
                   qPrintable(entry->text()));
    // The tree's right-click menu names its New entries as the menu bar does.
    auto* view = dynamic_cast<CMainView*>(frame.Screen());
    QVERIFY(view);
    QMenu* make = nullptr;
    for (QAction* entry : view->ContextMenuActions())
      if (entry && entry->menu() && entry->text() == "&New") make = entry->menu();
    QVERIFY(make);
    QCOMPARE(make->actions(), QList<QAction*>({frame.Actions()[cmd::kNewWordlist],
                                               frame.Actions()[cmd::kNewWordbook]}));
  }

  // The synthesizer for words without a voice: the menu entry turns it off and
  // on, keeps the setting and shows its tick.
  void speakingWithoutVoiceIsToggledAndKept() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    SetSpeakingWordsWithoutVoice(true);
    QAction* entry = frame.Actions()[cmd::kSpeakWithoutVoice];
    QVERIFY(entry->isEnabled());
    entry->trigger();
    QVERIFY(!SpeakingWordsWithoutVoice());
    QCOMPARE(p.folder.SettingsStore().ReadInt("Voice", "Synthesizer", -1), 0);
    QVERIFY(!entry->isChecked());
    entry->trigger();
    QVERIFY(SpeakingWordsWithoutVoice());
    QCOMPARE(p.folder.SettingsStore().ReadInt("Voice", "Synthesizer", -1), 1);
    QVERIFY(entry->isChecked());
    SetSpeakingWordsWithoutVoice(false);
  }

  void keysReachTheirCommands_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("command");
    QTest::addRow("alt_0") << QKeySequence(Qt::ALT | Qt::Key_0) << int(cmd::kLcdPanel);
    QTest::addRow("ctrl_d") << QKeySequence(Qt::CTRL | Qt::Key_D) << int(cmd::kDictionary);
    QTest::addRow("ctrl_m") << QKeySequence(Qt::CTRL | Qt::Key_M) << int(cmd::kMemoPad);
    QTest::addRow("alt_o") << QKeySequence(Qt::ALT | Qt::Key_O) << int(cmd::kScreenOptions);
    QTest::addRow("ctrl_e") << QKeySequence(Qt::CTRL | Qt::Key_E) << int(cmd::kWordEditor);
    QTest::addRow("ctrl_w") << QKeySequence(Qt::CTRL | Qt::Key_W) << int(cmd::kVoiceRecorder);
    QTest::addRow("ctrl_ins") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << int(cmd::kCheckMark);
    QTest::addRow("ctrl_del") << QKeySequence(Qt::CTRL | Qt::Key_Delete) << int(cmd::kMasterMark);
    QTest::addRow("f1") << QKeySequence(Qt::Key_F1) << int(cmd::kHelpContents);
    QTest::addRow("f5") << QKeySequence(Qt::Key_F5) << int(cmd::kPlayVoice);
    QTest::addRow("shift_ins") << QKeySequence(Qt::SHIFT | Qt::Key_Insert)
                               << int(cmd::kNewWordlist);
    QTest::addRow("ctrl_shift_ins")
        << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert) << int(cmd::kNewWordbook);
    QTest::addRow("shift_del") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << int(cmd::kDelete);
    QTest::addRow("alt_enter") << QKeySequence(Qt::ALT | Qt::Key_Return) << int(cmd::kEditWordlist);
  }
  void keysReachTheirCommands() {
    QFETCH(QKeySequence, key);
    QFETCH(int, command);
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    QAction* action = frame.Actions()[static_cast<std::uint16_t>(command)];
    QVERIFY(action);
    QVERIFY(action->shortcuts().contains(key));
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(frame.actions().contains(action));  // keys work in the whole window
  }

  void keysRunTheDeskCommands() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* view = dynamic_cast<CMainView*>(frame.Screen());
    QVERIFY(view);
    view->Tree()->setFocus();
    view->Tree()->setCurrentItem(view->Tree()->topLevelItem(0));
    QTest::keyClick(view->Tree(), Qt::Key_Insert, Qt::ShiftModifier);
    QVERIFY(fs::exists(p.folder.LanguagePath() + "New Wordlist 1.wlf"));
    QTest::keyClick(view->Tree(), Qt::Key_Escape);  // ends the label editing
    QTest::keyClick(&frame, Qt::Key_0, Qt::AltModifier);
    QCOMPARE(frame.StatisticPanel()->isVisible(), false);
  }

  // The Desk's keys reach the Bookstand tree at start and after another
  // screen, and Tab takes the controls from left to right.
  void theDeskGivesItsFocusToTheTree() {
    Profile p;
    p.Register("pear");
    p.Wordlist("English/fruit.wlf", "pear\r\n");
    p.doc.desk.entries = {"English\\fruit.wlf"};
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    auto* view = dynamic_cast<CMainView*>(frame.Screen());
    QCOMPARE(QApplication::focusWidget(), view->Tree());
    QList<QWidget*> chain;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      chain << QApplication::focusWidget();
    }
    QCOMPARE(chain, QList<QWidget*>({view->LoadButton(), view->UnloadButton(), view->DeskList(),
                                     view->Tree()}));
    // Enter presses the button Tab has reached: << takes the Desk's entry
    // off, >> puts the wordlist selected on the Bookstand back.
    view->DeskList()->setCurrentRow(0);
    view->Tree()->setCurrentItem(view->FindTreeItem("English\\fruit.wlf"));
    QTest::keyClick(view->Tree(), Qt::Key_Tab);
    QTest::keyClick(view->LoadButton(), Qt::Key_Tab);
    QTest::keyClick(view->UnloadButton(), Qt::Key_Return);
    QVERIFY(p.doc.desk.entries.empty());
    QTest::keyClick(view->UnloadButton(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(view->LoadButton(), Qt::Key_Return);
    QCOMPARE(p.doc.desk.entries, std::vector<std::string>{"English\\fruit.wlf"});
    view->Tree()->setFocus();

    QTimer::singleShot(0, [] {
      if (auto* options = qobject_cast<CStudyOptionsDialog*>(QApplication::activeModalWidget()))
        options->okButton->click();
    });
    frame.OnCommand(cmd::kStudy);
    QCOMPARE(frame.CurrentScreen(), cmd::kStudy);
    frame.OnCommand(cmd::kDesk);
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    view = dynamic_cast<CMainView*>(frame.Screen());
    QCOMPARE(QApplication::focusWidget(), view->Tree());
    QTest::keyClick(view->Tree(), Qt::Key_Home);
    QTest::keyClick(view->Tree(), Qt::Key_Down);
    QTest::keyClick(view->Tree(), Qt::Key_Insert);
    QVERIFY(CBookstandTree::IsMarked(view->FindTreeItem("English\\fruit.wlf")));
  }

  void studyAndTestNeedWordsOnTheDesk() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.OnCommand(cmd::kStudy);
    QCOMPARE(p.ui.LastText(), MessageText(msg::kNoWordlistOnDesk));
    QCOMPARE(frame.CurrentScreen(), cmd::kDesk);

    p.Wordlist("English/empty.wlf", "unknownword\r\n");
    auto* view = dynamic_cast<CMainView*>(frame.Screen());
    view->RefreshBookstand();
    view->Tree()->setCurrentItem(view->FindTreeItem("English\\empty.wlf"));
    view->LoadOntoDesk();
    p.ui.ClearTexts();
    frame.OnCommand(cmd::kTest);
    QCOMPARE(p.ui.LastText(), MessageText(msg::kNoWordsOnDesk));
    QCOMPARE(frame.CurrentScreen(), cmd::kDesk);
    QVERIFY(frame.Actions()[cmd::kDesk]->isChecked());
  }

  // View -> Test: the options open on entering, OK asks the first question;
  // the menu, the toolbar and the keys follow the question.
  void testScreenThroughTheMainWindow() {
    Profile p;
    p.DeskOf({"apple", "pear", "plum", "fig", "kiwi", "lime", "date"});
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    EnterTestScreen(frame);
    QTRY_VERIFY(dynamic_cast<CStudyView*>(frame.Screen()) &&
                dynamic_cast<CStudyView*>(frame.Screen())->Session().Current().active);
    auto* view = dynamic_cast<CStudyView*>(frame.Screen());
    QCOMPARE(frame.CurrentScreen(), cmd::kTest);
    QVERIFY(frame.Actions()[cmd::kTest]->isChecked());
    QCOMPARE(frame.ThirdPopup()->title(), QStringLiteral("&Test"));
    QStringList entries;
    for (QAction* a : frame.ThirdPopup()->actions())
      if (!a->isSeparator()) entries << a->text();
    QCOMPARE(entries,
             QStringList({"&Test Options...\tAlt+O", "&Previous Question", "&Next Question",
                          "&Check Mark\tCtrl+Ins", "&Master Mark\tCtrl+Del",
                          "P&rint Questions to a Text File..."}));
    QCOMPARE(frame.ToolbarCommands().back(), cmd::kNextQuestion);
    // A toolbar button is titled and prompted as its command is in the menu.
    const QMenu* testMenu = frame.findChild<QMenu*>(QStringLiteral("TestMenu"));
    const struct {
      std::uint16_t command;
      const char* toolTip;
      const char* statusTip;
    } kButtons[] = {
        {cmd::kPlayVoice, "Voice Pronunciation (F5)", nullptr},
        {cmd::kPrintTest, "Print Test", "Print test questions and answers to a TST and a ANS file"},
    };
    for (const auto& button : kButtons) {
      QVERIFY(frame.ToolbarCommands().contains(button.command));
      const QAction* action = frame.Actions()[button.command];
      QCOMPARE(action->toolTip(), QString::fromLatin1(button.toolTip));
      if (!button.statusTip) continue;
      QCOMPARE(action->statusTip(), QString::fromLatin1(button.statusTip));
      QCOMPARE(
          testMenu->findChild<QAction*>(QStringLiteral("popup%1").arg(button.command))->statusTip(),
          action->statusTip());
    }
    QCOMPARE(p.doc.desk.currentWord, view->Session().Current().word);
    // The window's default width shows every button of the screen's toolbar,
    // each 50 by 50, with none left behind the bar's extension arrow.
    QCOMPARE(frame.width(), 620);
    for (QAction* action : frame.ToolBar()->actions()) {
      if (action->isSeparator()) continue;
      const QWidget* button = frame.ToolBar()->widgetForAction(action);
      QVERIFY2(button && button->isVisible() && button->size() == QSize(50, 50),
               qPrintable(action->text()));
    }

    // Answering and asking by keys enables Previous Question on the toolbar.
    QVERIFY(!frame.Actions()[cmd::kPreviousQuestion]->isEnabled());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_0);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(frame.Actions()[cmd::kPreviousQuestion]->isEnabled());
    QVERIFY(frame.Actions()[cmd::kCheckMark]->isEnabled());
    emit frame.ThirdPopup()->aboutToShow();
    frame.OnCommand(cmd::kCheckMark);
    emit frame.ThirdPopup()->aboutToShow();
    QVERIFY(frame.findChild<QMenu*>(QStringLiteral("TestMenu"))
                ->findChild<QAction*>(QStringLiteral("popup32816"))
                ->isChecked());

    // The dictionary window's mark of the question word is the screen's own.
    const WordNumber asked = view->Session().Current().word;
    p.doc.ApplyStudyAction(asked, StudyAction::kToggleCheckFromDictionary);
    QVERIFY(!ReadStudyRecord(p.doc.StudyRecords(), asked).checkMark);
    QVERIFY(!view->Session().Current().record.checkMark);
    QCOMPARE(view->indexBox->text(), QStringLiteral("0"));

    frame.OnCommand(cmd::kDesk);
    QCOMPARE(p.doc.desk.currentWord, kNoWord);
    QCOMPARE(p.doc.lastScreen, cmd::kDesk);
  }

  // The window's keys work while an answer is typed on the Test screen: the
  // answer box took Ctrl+Ins as its copy, so the check mark was never set. A
  // key without an enabled command of the window, or one the box takes itself
  // (F1 looks up the word at the caret), stays the box's own.
  void theWindowsKeysWorkWhileAnAnswerIsTyped_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("checkMark");
    QTest::addColumn<QString>("text");
    QTest::addRow("ctrl_ins: check mark")
        << QKeySequence(Qt::CTRL | Qt::Key_Insert) << true << "ap";
    QTest::addRow("shift_ins: paste")
        << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << false << "apple";
    QTest::addRow("f1: look-up, no help") << QKeySequence(Qt::Key_F1) << false << "ap";
  }
  void theWindowsKeysWorkWhileAnAnswerIsTyped() {
    QFETCH(QKeySequence, key);
    QFETCH(bool, checkMark);
    QFETCH(QString, text);
    Profile p;
    p.DeskOf({"apple", "pear", "plum", "fig", "kiwi"});
    p.doc.testStyle = cmd::kTest3;  // the answer is typed
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    EnterTestScreen(frame);
    QTRY_VERIFY(frame.Screen() && frame.Screen()->HasCurrentWord());
    auto* view = dynamic_cast<CStudyView*>(frame.Screen());
    QVERIFY(view && view->answerBox->isVisible());
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QGuiApplication::clipboard()->setText(QStringLiteral("ple"));
    view->answerBox->setFocus();
    QTest::keyClicks(view->answerBox, "ap");
    QTest::keySequence(view->answerBox, key);
    const WordNumber asked = view->Session().Current().word;
    QCOMPARE(ReadStudyRecord(p.doc.StudyRecords(), asked).checkMark, checkMark);
    QCOMPARE(view->answerBox->text(), text);
    QVERIFY(!frame.HelpWindow() || !frame.HelpWindow()->isVisible());
  }

  void statisticPanelFollowsTheDesk() {
    Profile p;
    const WordNumber apple = p.Register("apple");
    const WordNumber pear = p.Register("pear");
    p.Register("plum");
    p.Wordlist("English/fruit.wlf", "apple\r\npear\r\nplum\r\n");
    p.doc.desk.entries = {"English\\fruit.wlf"};
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    CStatisticPanel* panel = frame.StatisticPanel();
    QVERIFY(panel->HasPools());
    QCOMPARE(panel->RowText(3), QString("    3"));  // study index 0: level 3
    QCOMPARE(panel->RowText(9), QString("    3"));
    QCOMPARE(panel->RowText(7), QString("    0"));
    p.doc.desk.currentWord = pear;
    p.doc.ApplyStudyAction(pear, StudyAction::kToggleCheck);
    QCOMPARE(panel->RowText(7), QString("    1"));
    QVERIFY(panel->LampLit(7));
    QVERIFY(panel->LampLit(3));
    QCOMPARE(frame.SoundEffects()->LastPlayed(), QString("IMPOCHK"));
    p.doc.ApplyStudyAction(apple, StudyAction::kToggleMaster);
    QCOMPARE(panel->RowText(8), QString("    1"));
    QCOMPARE(panel->RowText(3), QString("    2"));
  }

  void soundSwitchSilencesTheEffects() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    QVERIFY(frame.Actions()[cmd::kSound]->isChecked());
    frame.Actions()[cmd::kSound]->trigger();
    QVERIFY(!p.doc.soundOn);
    QVERIFY(!frame.Actions()[cmd::kSound]->isChecked());
    frame.PlaySound("STAR");
    QCOMPARE(frame.SoundEffects()->LastPlayed(), QString());
  }

  void wordMemoAppendsToTheMemoFile() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    // A memo written by another editor may end without a line end.
    p.Wordlist("English/English.mlf", "kiwi");
    QVERIFY(frame.AddWordMemo("apple"));
    QVERIFY(frame.AddWordMemo("pear"));
    QCOMPARE(p.folder.ReadFile("English/English.mlf"), std::string("kiwi\r\napple\r\npear\r\n"));
    QCOMPARE(frame.SoundEffects()->LastPlayed(), QString("STAR"));
    fs::remove(p.folder.LanguagePath() + "English.mlf");
    fs::create_directory(p.folder.LanguagePath() + "English.mlf");  // cannot be written
    QVERIFY(!frame.AddWordMemo("plum"));
    QCOMPARE(p.ui.LastText(), MessageText(msg::kCantWriteMemoFile));
  }

  void memoPadOpensClosesAndTakesWordMemo() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(frame.AddWordMemo("apple"));  // closed: appended to the file
    QTest::keyClick(&frame, Qt::Key_M, Qt::ControlModifier);
    CWordlistEditor* memo = frame.WordlistEditor();
    QVERIFY(memo);
    QVERIFY(memo->MemoMode());
    QCOMPARE(memo->Path(), p.folder.LanguagePath() + "English.mlf");
    QCOMPARE(memo->windowTitle(), QString("English -(Memo Pad)"));
    QCOMPARE(memo->TextField()->toPlainText(), QString("apple\n"));
    // Open: the word goes to the start of the caret's line, the file waits for a save.
    QTextCursor end = memo->TextField()->textCursor();
    end.movePosition(QTextCursor::End);
    memo->TextField()->setTextCursor(end);
    QVERIFY(frame.AddWordMemo("pear"));
    QCOMPARE(memo->TextField()->toPlainText(), QString("apple\npear\n"));
    QCOMPARE(memo->windowTitle(), QString("English -(Memo Pad) *"));
    QCOMPARE(p.folder.ReadFile("English/English.mlf"), std::string("apple\r\n"));
    QCOMPARE(frame.SoundEffects()->LastPlayed(), QString("STAR"));
    // Ctrl+M in the memo pad closes it, asking first.
    QVERIFY(QTest::qWaitForWindowExposed(memo));
    memo->activateWindow();
    memo->TextField()->setFocus();
    QTest::keyClick(memo->TextField(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!frame.WordlistEditor());
    QCOMPARE(p.ui.LastText(), MessageText(msg::kAskSaveChangedWordlist));
    QCOMPARE(p.folder.ReadFile("English/English.mlf"), std::string("apple\r\npear\r\n"));
  }

  void editWordlistOpensTheEditorAndSavingRefreshesTheBookstand() {
    Profile p;
    p.Wordlist("English/Fruit.wlf", "pear\r\nApple\r\n");
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* view = dynamic_cast<CMainView*>(frame.Screen());
    view->Tree()->setCurrentItem(view->FindTreeItem("English\\Fruit.wlf"));
    view->Tree()->setFocus();
    QTest::keyClick(view->Tree(), Qt::Key_Return, Qt::AltModifier);
    CWordlistEditor* editor = frame.WordlistEditor();
    QVERIFY(editor);
    QVERIFY(!editor->MemoMode());
    QCOMPARE(editor->windowTitle(), QString("Fruit - Wordlist Editor"));
    editor->SortWords();
    QVERIFY(editor->Save(p.folder.LanguagePath() + "Sorted.wlf"));
    QVERIFY(view->FindTreeItem("English\\Sorted.wlf"));
    QCOMPARE(p.folder.ReadFile("English/Sorted.wlf"), std::string("Apple\r\npear\r\n"));
    // Loading onto the Desk closes the editor first, asking about changes.
    editor->InsertWord("plum");
    p.ui.QueueAnswers({Answer::kNo});
    view->LoadOntoDesk();
    QVERIFY(!frame.WordlistEditor());
    QCOMPARE(p.ui.Texts().front(), MessageText(msg::kAskSaveChangedWordlist));
    QCOMPARE(p.folder.ReadFile("English/Sorted.wlf"), std::string("Apple\r\npear\r\n"));
    // Closing it closes the word editor opened from it.
    frame.OpenWordlistEditor(p.folder.LanguagePath() + "Sorted.wlf");
    editor = frame.WordlistEditor();
    QVERIFY(editor);
    frame.OpenWordEditor("pear", kNoWord, editor->TextField());
    QVERIFY(frame.WordEditor());
    QVERIFY(editor->close());
    QTRY_VERIFY(!frame.WordEditor());
    // A load closes a word editor opened from elsewhere too.
    frame.OpenWordEditor("pear", kNoWord, &frame);
    QVERIFY(frame.WordEditor());
    view->LoadOntoDesk();
    QTRY_VERIFY(!frame.WordEditor());
  }

  // Closing the program with a word editor opened from the wordlist editor
  // asks about the word once: the wordlist editor closes it with its
  // question, and after a Cancel there the close must not ask again.
  void closingAsksOnceAboutTheWordOfTheWordlistEditorsWordEditor() {
    FruitInTheEditor fruit;
    QVERIFY(fruit.view && fruit.editor);
    auto& [p, frame, view, editor] = fruit;
    frame.OpenWordEditor("plum", kNoWord, editor->TextField());
    QVERIFY(frame.WordEditor());
    p.ui.QueueAnswers({Answer::kCancel});
    QVERIFY(frame.close());
    QCOMPARE(p.ui.Texts(), std::vector<std::string>({MessageText(msg::kAskSaveChangedWord)}));
    QCOMPARE(FindWord("plum"), -1);
  }

  void renamingTheEditedWordlistOnTheBookstandMovesTheEditorToItsNewName() {
    FruitInTheEditor fruit;
    QVERIFY(fruit.view && fruit.editor);
    auto& [p, frame, view, editor] = fruit;
    const auto rename = [view](const QString& path, const QString& text) {
      view->Tree()->setCurrentItem(view->FindTreeItem(path));
      view->RenameSelected();
      auto* label = view->Tree()->findChild<QLineEdit*>();
      QVERIFY(label);
      label->setText(text);
      QTest::keyClick(label, Qt::Key_Return);
      // The label is committed queued; its editor is deleted after it.
      QApplication::processEvents();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    rename("English\\Basic\\Fruit.wlf", QString::fromUtf8("Fr\u00fcchte"));
    QCOMPARE(editor->Path(), p.folder.LanguagePath() + "Basic/Fr\u00fcchte.wlf");
    QCOMPARE(editor->windowTitle(), QString::fromUtf8("Fr\u00fcchte - Wordlist Editor"));
    rename("English\\Basic", "Obst");
    QCOMPARE(editor->Path(), p.folder.LanguagePath() + "Obst/Fr\u00fcchte.wlf");
    // Saving writes the renamed file, and the old names do not come back.
    editor->InsertWord("plum");
    editor->SaveButton()->click();
    QCOMPARE(p.folder.ReadFile("English/Obst/Fr\u00fcchte.wlf"), std::string("plum\r\npear\r\n"));
    QVERIFY(!fs::exists(p.folder.LanguagePath() + "Basic"));
  }

  // The wordbook of the edited wordlist is deleted on the Bookstand: the
  // editor's text cannot be saved, and neither the main window's close nor the
  // memo pad's opening throws it away.
  void aWordlistThatCannotBeSavedKeepsItsEditorOpen() {
    FruitInTheEditor fruit;
    QVERIFY(fruit.view && fruit.editor);
    auto& [p, frame, view, editor] = fruit;
    editor->InsertWord("plum");
    view->Tree()->setCurrentItem(view->FindTreeItem("English\\Basic"));
    p.ui.QueueAnswers({Answer::kYes});
    view->DeleteSelected();
    QVERIFY(!fs::exists(p.folder.LanguagePath() + "Basic"));
    const std::string cantWrite =
        MessageWith(msg::kCantWriteData, p.folder.LanguagePath() + "Basic/Fruit.wlf");
    p.ui.QueueAnswers({Answer::kYes});
    frame.OnCommand(cmd::kMemoPad);
    QCOMPARE(p.ui.LastText(), cantWrite);
    p.ui.QueueAnswers({Answer::kYes});
    QVERIFY(!frame.close());
    QCOMPARE(p.ui.LastText(), cantWrite);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(frame.WordlistEditor(), editor);
    QCOMPARE(frame.findChildren<CWordlistEditor*>().size(), 1);
    QCOMPARE(editor->TextField()->toPlainText(), QString("plum\npear\n"));
    p.ui.QueueAnswers({Answer::kNo});
    QVERIFY(frame.close());
  }

  // A load onto the Desk first closes the Wordlist Editor, whose save (asked
  // for) refreshes the Bookstand: the wordlist double-clicked, or selected for
  // ">>", is still the one loaded.
  void aLoadThatSavesTheEditedWordlistLoadsTheItemChosen() {
    for (const bool doubleClick : {true, false}) {
      FruitInTheEditor fruit;
      QVERIFY(fruit.view && fruit.editor);
      auto& [p, frame, view, editor] = fruit;
      editor->InsertWord("plum");
      QTreeWidgetItem* item = view->FindTreeItem("English\\Basic\\Fruit.wlf");
      QVERIFY(item);
      view->Tree()->setCurrentItem(item);
      p.ui.QueueAnswers({Answer::kYes});
      if (doubleClick)
        emit view->Tree()->itemDoubleClicked(item, 0);
      else
        frame.OnCommand(cmd::kLoadOntoDesk);
      QVERIFY(!frame.WordlistEditor());
      QCOMPARE(p.folder.ReadFile("English/Basic/Fruit.wlf"), std::string("plum\r\npear\r\n"));
      QCOMPARE(p.doc.desk.entries, std::vector<std::string>({"English\\Basic\\Fruit.wlf"}));
      QCOMPARE(view->DeskList()->count(), 1);
    }
  }

  void aTextBoxLookUpShowsTheMiniDictionaryNote() {
    Profile p;
    QVERIFY(p.OpenMiniDictionaryOfApple());
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    QLineEdit* box = MakeLineField(&frame);
    box->setText("an apple");
    box->show();
    box->setSelection(3, 5);  // a selection is what a look-up takes
    QVERIFY(CKanaEdit::Of(box)->LookUpAt(QPoint(4, box->height() / 2)));
    CMiniDicPopup* note = CMiniDicPopup::Current();
    QVERIFY(note);
    QCOMPARE(note->Headword(), QString("apple"));
    QCOMPARE(note->pos(), CKanaEdit::Of(box)->LookUpPoint());
    CMiniDicPopup::CloseMiniDicPopup();
    CloseMiniDic();
  }

  // The note's star puts its word into a shown dictionary window's find box,
  // where Enter looks it up, and on the memo.
  void theNotesStarPutsItsWordIntoTheDictionaryWindowsFindBox() {
    Profile p;
    QVERIFY(p.OpenMiniDictionaryOfApple());
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    frame.OnCommand(cmd::kDictionary);
    CDictionaryWindow* dictionary = frame.DictionaryWindow();
    QVERIFY(dictionary && dictionary->isVisible());
    frame.LookUpWord("apple", QPoint(100, 100), 15);
    CMiniDicPopup* note = CMiniDicPopup::Current();
    QVERIFY(note);
    QTest::mouseClick(note, Qt::LeftButton, {},
                      QPoint(CMiniDicPopup::kStarX + 4, CMiniDicPopup::kButtonTop + 4));
    QVERIFY(!CMiniDicPopup::Current());
    QCOMPARE(dictionary->FindBox()->currentText(), QString("apple"));
    QCOMPARE(p.folder.ReadFile("English/English.mlf"), std::string("apple\r\n"));
    CloseMiniDic();
  }

  void aWordLabelsNoteAtTheBottomOfTheScreenStaysOffItsLine() {
    Profile p;
    QVERIFY(p.OpenMiniDictionaryOfApple());
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    // A word in a large font, its line at the bottom of the screen.
    auto* label = new CWordLabel(&frame);
    QFont large = label->font();
    large.setPixelSize(40);
    label->SetFont(large, Qt::black);
    label->SetTextAt(QStringLiteral("apple"), 20, 20, CWordLabel::kPlain);
    label->show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    frame.move(frame.x(),
               frame.y() + area.bottom() - label->mapToGlobal(label->rect().bottomLeft()).y());
    QVERIFY(label->PickWordAtPoint(label->rect().center()));
    LookUpPickedWord(*label, frame);
    CMiniDicPopup* note = CMiniDicPopup::Current();
    QVERIFY(note);
    // Above the word: its bottom 2 pixels above the word's line.
    const QPoint anchor = label->mapToGlobal(label->PickedPosition());
    QCOMPARE(note->geometry().bottom(), anchor.y() - label->PickedLineHeight() - 2);
    CMiniDicPopup::CloseMiniDicPopup();
    CloseMiniDic();
  }

  void helpOpensTheManual() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.OnCommand(cmd::kHelpContents);
    QVERIFY(frame.HelpWindow());
    QCOMPARE(frame.HelpWindow()->Source(), QUrl("qrc:/help/index.html"));
    QCOMPARE(frame.HelpWindow()->PageTitle(), QString("Tallomere Help: Contents"));
    // The help window's own bar keeps plain buttons, not the 50-pixel ones
    // of the main toolbar.
    auto* helpBar = frame.HelpWindow()->findChild<QToolBar*>();
    QVERIFY(helpBar);
    QVERIFY2(helpBar->sizeHint().height() < 40,
             qPrintable(QString::number(helpBar->sizeHint().height())));
    frame.OnCommand(cmd::kHowToRecordVoice);
    QCOMPARE(frame.HelpWindow()->Source(), QUrl("qrc:/help/topic3.html"));
    QUrl opened;
    frame.SetUrlOpener([&](const QUrl& url) {
      opened = url;
      return true;
    });
    frame.OnCommand(cmd::kHomepage);
    QVERIFY(opened.isValid() && !opened.isEmpty());
    QVERIFY(p.ui.Texts().empty());
    // Without a browser the user is told instead of nothing happening.
    frame.SetUrlOpener([](const QUrl&) { return false; });
    frame.OnCommand(cmd::kHomepage);
    QCOMPARE(p.ui.LastText(),
             "No web browser could be started to open " + opened.toString().toStdString() + ".");
  }

  void closingSavesTheProfileAndOpenWordbooks() {
    Profile p;
    fs::create_directories(p.folder.LanguagePath() + "Verbs/Irregular");
    p.Wordlist("English/Verbs/Irregular/go.wlf", "");
    {
      CMainFrame frame;
      frame.SetDocument(&p.doc);
      auto* view = dynamic_cast<CMainView*>(frame.Screen());
      view->FindTreeItem("English\\Verbs")->setExpanded(true);
      view->Tree()->setCurrentItem(view->FindTreeItem("English\\Verbs\\Irregular"));
      view->LoadOntoDesk();
      QVERIFY(frame.close());
    }
    CNorlDoc again;
    QVERIFY(again.Open(ProfilePath()));
    QCOMPARE(again.desk.entries, std::vector<std::string>({"English\\Verbs\\Irregular"}));
    QVERIFY(std::find(again.openWordbooks.begin(), again.openWordbooks.end(),
                      std::string("English\\Verbs")) != again.openWordbooks.end());
  }

  // The window with a small Desk against a picture of it kept beside this
  // test, so that a broken layout or a lost picture shows. A few per cent of
  // the pixels may differ (the clock, the text rendering).
  void rendersTheDeskLikeItsReferencePicture() {
    Profile p;
    p.Register("apple");
    p.Register("pear");
    fs::create_directories(p.folder.LanguagePath() + "Fruit");
    fs::create_directories(p.folder.LanguagePath() + "Verbs");
    p.Wordlist("English/Fruit/autumn.wlf", "apple\r\npear\r\n");
    p.Wordlist("English/Fruit/summer.wlf", "pear\r\n");
    p.Wordlist("English/Basics.wlf", "apple\r\n");
    p.Wordlist("English/Verbs/irregular.wlf", "");
    p.doc.desk.entries = {"English\\Fruit", "English\\Basics.wlf"};
    p.doc.openWordbooks = {"English\\Fruit"};
    p.folder.SettingsStore().WriteInt("Main Frame", "SPANEL", 0);
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.resize(640, 440);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* view = dynamic_cast<CMainView*>(frame.Screen());
    view->Tree()->setCurrentItem(view->FindTreeItem("English\\Fruit\\summer.wlf"));
    view->Tree()->ToggleMark(view->FindTreeItem("English\\Verbs"));
    QApplication::processEvents();
    const QString wrong = CompareWithReference(frame.grab().toImage(),
                                               QFINDTESTDATA("reference") + "/main_frame.png");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }

  // Each language's Bookstand and Desk with names in its own letters: every
  // character shows (no boxes), against a picture per language.
  void rendersEachLanguagesNamesLikeItsReferencePicture_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("wordbook");
    QTest::addColumn<QString>("wordlist");
    QTest::addRow("Japanese") << kJapanese << QString("花") << QString("さくら");
    QTest::addRow("Korean") << kKorean << QString("과일") << QString("사과");
    QTest::addRow("Mongolian") << kMongolian << QString("Өвөл") << QString("Үүл");
  }

  void rendersEachLanguagesNamesLikeItsReferencePicture() {
    QFETCH(int, language);
    QFETCH(QString, wordbook);
    QFETCH(QString, wordlist);
    Program().mongolianAllowed = true;
    Profile p(language);
    const std::string name = LanguageName(language);
    const std::string book = wordbook.toStdString(), list = wordlist.toStdString();
    fs::create_directories(fs::u8path(p.folder.LanguagePath() + book));
    p.Wordlist(name + "/" + book + "/" + list + ".wlf", "");
    p.Wordlist(name + "/" + list + ".wlf", "");
    p.doc.desk.entries = {*FromUtf8(name + "\\" + book)};
    p.doc.openWordbooks = {*FromUtf8(name + "\\" + book)};
    p.folder.SettingsStore().WriteInt("Main Frame", "SPANEL", 0);
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.resize(480, 320);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* view = dynamic_cast<CMainView*>(frame.Screen());
    QVERIFY(view->FindTreeItem(QString::fromStdString(name + "\\" + book + "\\" + list + ".wlf")));
    const QString wrong =
        CompareWithReference(frame.grab().toImage(), QFINDTESTDATA("reference") + "/main_frame_" +
                                                         QString::fromStdString(name) + ".png");
    Program().mongolianAllowed = false;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }

  void importsAndExportsAnotherProgramsWords() {
    Profile p;
    p.folder.WriteFile("notes.txt", "#separator:tab\napple\ta fruit\npie\u0444\tnot English\n");
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    QVERIFY(frame.Actions()[cmd::kImportWords]->isEnabled());
    QVERIFY(frame.DictionaryWindow()->WindowMenu()->actions().contains(
        frame.Actions()[cmd::kImportWords]));
    frame.ImportWords(QString::fromStdString(p.folder.Path() + "notes.txt"));
    QVERIFY2(p.ui.LastText().rfind("1 word imported\n    English\\notes.wlf\n\nNot imported (1 "
                                   "entry):",
                                   0) == 0,
             p.ui.LastText().c_str());
    auto* view = dynamic_cast<CMainView*>(frame.Screen());
    QTreeWidgetItem* list = view->FindTreeItem("English\\notes.wlf");
    QVERIFY(list);  // the Bookstand shows the new wordlist
    frame.ExportWordlist(QString::fromStdString(p.folder.Path() + "out.csv"));
    QCOMPARE(p.ui.LastText(), "Before exporting, select a wordlist in the Bookstand.");
    view->Tree()->setCurrentItem(list);
    frame.ExportWordlist(QString::fromStdString(p.folder.Path() + "out.csv"));
    QCOMPARE(p.ui.LastText(), "1 word written to " + p.folder.Path() + "out.csv.");
    QVERIFY(fs::exists(p.folder.Path() + "out.csv"));
  }

  // With the language folder loaded onto the Desk, the imported wordlist is
  // one of the Desk's: its words are pooled (and counted by the statistic
  // panel) at once.
  void wordsImportedIntoAWordbookOnTheDeskJoinTheDesk() {
    Profile p;
    p.Register("apple");
    p.folder.WriteFile("notes.txt", "#separator:tab\npear\ta fruit\n");
    p.doc.desk.entries = {"English"};
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    QCOMPARE(p.doc.desk.wordCount, 0);  // no wordlist yet
    frame.ImportWords(QString::fromStdString(p.folder.Path() + "notes.txt"));
    QCOMPARE(p.doc.desk.wordCount, 1);
    QCOMPARE(p.doc.desk.pools[3],
             std::vector<WordNumber>{static_cast<WordNumber>(FindWord("pear"))});
    QCOMPARE(frame.StatisticPanel()->RowText(9), QStringLiteral("    1"));
  }

  // Import Words stopped in its progress window: the wordlist it writes holds
  // the words that were imported, and no word the dictionary does not hold.
  void aStoppedImportWritesTheImportedWordsIntoItsWordlist() {
    Profile p;
    std::string tsv;
    for (int i = 0; i < 1000; ++i)
      tsv += "word" + std::to_string(i) + "\tmeaning " + std::to_string(i) + "\n";
    p.folder.WriteFile("big.txt", tsv);
    p.ui.QueueAnswers({Answer::kYes});  // stop the processing
    p.ui.PressProgressButtonAtPoll(400);
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.ImportWords(QString::fromStdString(p.folder.Path() + "big.txt"));
    int registered = 0;
    for (int i = 0; i < 1000; ++i) registered += FindWord("word" + std::to_string(i)) >= 0;
    QVERIFY(registered > 0 && registered < 1000);
    QVERIFY2(p.ui.LastText().rfind(std::to_string(registered) + " words imported", 0) == 0,
             p.ui.LastText().c_str());
    const std::string lines = p.folder.ReadFile("English/big.wlf");
    QCOMPARE(static_cast<int>(std::count(lines.begin(), lines.end(), '\n')), registered);
  }

  void closeRefusedWhilePrinting() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.show();
    frame.SetPrinting(true);
    QVERIFY(!frame.close());
    frame.SetPrinting(false);
    QVERIFY(frame.close());
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::MainFrameTest)
#include "main_frame_test.moc"
