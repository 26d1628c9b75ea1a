/*
 * Runs the import and export of DDF files as a user would and reads the result back from the
 * dictionary or the written file. A chooser function hands out the file names, and a scripted user
 * interface supplies the answers to message boxes. Where the dialog itself is needed, the work on
 * it is queued before RunImport or RunExport is called, because those calls return only after
 * their modal dialog has closed. One test puts the real Qt user interface in place of the scripted
 * one to drive the progress window.
 */
#include "ui/dictionary/ddf_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/progress_window.h"
#include "ui/controls/qt_user_interface.h"
#include "ui/dictionary/dictionary_window.h"

namespace tallomere {

using testing::ScriptedUserInterface;
using testing::TempProgramFolder;

namespace {

// apple (0, meaning "fruit") in the dictionary, and a DDF with apple and pear.
constexpr const char* kDdf =
    "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n2\r\n[DDF HEADER FIELD]\r\n"
    "(word)(meaning)(pronunciation)\r\n[DDF HEADER END]\r\n\r\n[DDF VOCA BEGIN]\r\n"
    "apple\r\na round fruit\r\n'ap@l\r\n\r\npear\r\nanother fruit\r\npE@\r\n\r\n[DDF VOCA END]\r\n";

// The destructor body runs before the members are destroyed, so the dictionary is closed while its
// folder still exists. The chooser holds this object's address, so a Fixture must stay where it
// was made and not be copied.
struct Fixture {
  TempProgramFolder folder;
  ScriptedUserInterface ui;
  QStringList chosen;     // the files the dialogs are given, in order
  QStringList requested;  // the titles they asked with
  // Each request takes the next name from the front of the list. Once the list is used up the
  // answer is an empty name, but the title is recorded all the same.
  FileChooser chooser = [this](QWidget*, const FileRequest& request) {
    requested << request.title;
    return chosen.isEmpty() ? QString() : chosen.takeFirst();
  };

  // qFatal ends the whole run. A failed QVERIFY would only leave the constructor, and the test
  // would go on with a half-made dictionary.
  Fixture() {
    if (!OpenLanguageData(kEnglish)) qFatal("the language could not be opened");
    CNorlVoca word;
    // The first word registered gets number 0. Its pronunciation stays empty, so an import can be
    // seen to fill an empty item and leave a filled one alone.
    word.spelling = "apple";
    word.meaning = "fruit";
    if (RegisterWord(word) < 0) qFatal("could not register a word");
    folder.WriteFile("words.ddf", kDdf);
  }
  ~Fixture() { CloseDictionary(true); }
  // No separator is added between the two parts, so this relies on the folder's path ending with
  // one.
  QString Path(const char* relative) const {
    return QString::fromStdString(folder.Path()) + QString::fromLatin1(relative);
  }
  // Reads into a new object, so a comparison sees what the dictionary holds and not what a test
  // has put into a word of its own.
  static CNorlVoca Stored(WordNumber n) {
    CNorlVoca word;
    word.Load(n);
    return word;
  }
};

// Runs `work` on the DDF dialog once it is shown.
void OnDialog(const std::function<void(CDdfDialog&)>& work) {
  // A timer of 0 ms fires as soon as an event loop runs, here the loop of the modal dialog.
  // OnDialog must therefore be called before RunImport or RunExport. The function is captured by
  // value because the caller's temporary is gone by then.
  QTimer::singleShot(0, [work] {
    auto* dialog = qobject_cast<CDdfDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    work(*dialog);
    // A failed check inside work returns from work only, so this still runs. Without it a dialog
    // left open would keep its modal loop going and the test would hang.
    if (dialog->isVisible()) dialog->reject();
  });
}

QStringList Names(const QListWidget* list) {
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

}  // namespace

// Each test slot starts with a Fixture of its own, so none depends on words that another has
// registered.
class DdfDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Answering Yes to the question about the default options imports at once, so no dialog has to
  // be driven here.
  void importWithTheDefaultOptionsFromTheWindowsMenu() {
    Fixture f;
    CNorlDoc doc;
    QVERIFY(doc.Open(ProfilePath()));
    testing::RecordingProgramWindows windows;
    CDictionaryWindow window(doc, windows, nullptr);
    window.SetFileChooser(f.chooser);
    f.chosen << f.Path("words.ddf");
    f.ui.QueueAnswers({Answer::kYes});
    // The command is found by its position in the menu, so an entry added or removed above it
    // changes what this triggers.
    window.WindowMenu()->actions().at(2)->trigger();
    QCOMPARE(f.requested, QStringList({"Import Dic.Data File(*DDF)"}));
    QCOMPARE(f.ui.Texts().at(0), MessageText(msg::kAskImportDdfWithDefaults));
    // The total counts the records of the file: apple, which was there already, and pear make 2.
    QCOMPARE(f.ui.LastText(), MessagePrintf(msg::kTotalItemsProcessed, 2));
    // Only empty items were filled: apple keeps its meaning, pear is new.
    QCOMPARE(Fixture::Stored(0).meaning, std::string("fruit"));
    QCOMPARE(Fixture::Stored(0).pronunciation, std::string("'ap@l"));
    // The next free number after apple's 0.
    QCOMPARE(FindWord("pear"), 1);
    QCOMPARE(Fixture::Stored(1).meaning, std::string("another fruit"));
    QCOMPARE(window.WordList()->count(), 2);  // the window shows the dictionary again
  }

  void stoppingALargeImportKeepsWholeRecordsOnly() {
    Fixture f;
    std::string ddf =
        "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n1000\r\n[DDF HEADER FIELD]\r\n"
        "(word)(meaning)\r\n[DDF HEADER END]\r\n\r\n[DDF VOCA BEGIN]\r\n";
    for (int i = 0; i < 1000; ++i)
      ddf += "word" + std::to_string(i) + "\r\nmeaning " + std::to_string(i) + "\r\n\r\n";
    f.folder.WriteFile("large.ddf", ddf + "[DDF VOCA END]\r\n");
    f.chosen << f.Path("large.ddf");
    // The answers are used up in the order of the questions, so the one for the options must come
    // first.
    f.ui.QueueAnswers({Answer::kYes, Answer::kYes});  // default options; stop the processing
    f.ui.PressProgressButtonAtPoll(400);
    // A stopped import still counts as run, so the result is true here as well.
    QVERIFY(CDdfDialog::RunImport(nullptr, f.chooser));
    QCOMPARE(f.ui.Progress().front().title, std::string("Importing word data..."));
    QCOMPARE(f.ui.Texts().at(1), MessageText(msg::kAskStopProcessing));
    // The button pressed at poll 400 must leave at least word0 to word398 imported, which is 399
    // records. Number 0 belongs to apple, so an imported word has a number above 0, and a missing
    // one gives -1.
    const std::int64_t last = FindWord("word" + std::to_string(398));
    QVERIFY(last > 0);
    QCOMPARE(FindWord("word999"), -1);
    for (int i = 0; i <= 398; ++i) {
      const std::int64_t n = FindWord("word" + std::to_string(i));
      QVERIFY(n > 0);
      QCOMPARE(Fixture::Stored(static_cast<WordNumber>(n)).meaning, "meaning " + std::to_string(i));
    }
    // An empty result means that the check finds nothing wrong, so the stop has not left a record
    // and its index entry at odds.
    QVERIFY(CheckDictionary().empty());
  }

  // An import run from the dialog, with real message boxes and progress
  // window: Escape in the progress window (a key through the window system,
  // which keeps it from windows a modal dialog blocks) stops the import.
  void theProgressWindowOfAnImportFromTheDialogTakesItsKeys() {
    Fixture f;
    std::string ddf =
        "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n20000\r\n[DDF HEADER FIELD]\r\n"
        "(word)\r\n[DDF HEADER END]\r\n\r\n[DDF VOCA BEGIN]\r\n";
    for (int i = 0; i < 20000; ++i) ddf += "word" + std::to_string(i) + "\r\n\r\n";
    f.folder.WriteFile("large.ddf", ddf + "[DDF VOCA END]\r\n");
    f.chosen << f.Path("large.ddf");
    QWidget mainWindow;
    // Qt::Window makes this a window of its own in spite of its parent, as the dictionary window
    // stands beside the main window.
    QWidget dictionary(&mainWindow, Qt::Window);
    mainWindow.show();
    dictionary.show();
    QtUserInterface qtUi;
    qtUi.SetMainWindow(&mainWindow);
    // From here on the questions open real message boxes, so the answers queued in the scripted
    // interface are not used and the timer below has to press the buttons.
    SetUserInterface(&qtUi);
    bool started = false;
    bool escaped = false;
    QTimer user;
    connect(&user, &QTimer::timeout, &user, [&started, &escaped] {
      // Message boxes are looked for first: while one is open it is the active modal widget, and
      // the dialog beneath it must be left alone.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // No to the default options, Yes to stopping, OK to the total.
        if (box->text().contains(QStringLiteral("default options")))
          box->done(QMessageBox::No);
        else
          box->done(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
        return;
      }
      // The dialog stays the active modal widget on later ticks too, so the flag keeps Import from
      // being pressed a second time.
      if (auto* dialog = qobject_cast<CDdfDialog*>(QApplication::activeModalWidget());
          dialog && !started) {
        started = true;
        dialog->WordsGroup()->button(0)->click();
        dialog->MethodGroup()->button(0)->click();
        // Pressed from the event loop: the import runs inside the press, and
        // this timer fires again only once its slot has returned.
        QTimer::singleShot(0, dialog->RunButton(), &QPushButton::click);
        return;
      }
      // The progress window is searched for among all top-level windows, so finding it does not
      // depend on its being the active modal one.
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<ProgressWindow*>(window);
            progress && progress->isVisible() && !escaped) {
          // Set before the key is sent, so that a later tick cannot send a second Escape.
          escaped = true;
          QTest::keyClick(progress->windowHandle(), Qt::Key_Escape);
        }
    });
    user.start(5);
    // Blocks until the dialog is closed. Meanwhile the timer above does the user's part from
    // inside the event loops that run in this call.
    const bool ran = CDdfDialog::RunImport(&dictionary, f.chooser);
    user.stop();
    // Comes before the checks because a failed check returns at once, and the program would be
    // left pointing to qtUi after its end.
    SetUserInterface(&f.ui);
    QVERIFY(ran);
    QVERIFY(escaped);
    QCOMPARE(FindWord("word19999"), -1);  // stopped before the end
  }

  void importWithChosenItemsAndOptions() {
    Fixture f;
    f.chosen << f.Path("words.ddf");
    // No to the default options is what brings up the dialog.
    f.ui.QueueAnswers({Answer::kNo});
    OnDialog([&f](CDdfDialog& dialog) {
      QCOMPARE(dialog.windowTitle(), QString("Importing a DDF"));
      QCOMPARE(Names(dialog.Items()), QStringList({"(word)", "(meaning)", "(pronunciation)"}));
      QCOMPARE(Names(dialog.AppliedItems()), QStringList({"(word)"}));
      // The move buttons are found by object name, so these names must stay as they are in the
      // dialog.
      QPushButton* load = dialog.findChild<QPushButton*>("Move>");
      QPushButton* unload = dialog.findChild<QPushButton*>("Move<");
      // Nothing is selected yet, so the press must only bring the message and apply no item.
      QTest::mouseClick(load, Qt::LeftButton);
      QCOMPARE(f.ui.LastText(), MessageText(msg::kSelectItemBeforeApplying));
      dialog.AppliedItems()->setCurrentRow(0);
      QTest::mouseClick(unload, Qt::LeftButton);
      QCOMPARE(f.ui.LastText(), MessageText(msg::kCantRemoveWordItem));
      dialog.Items()->setCurrentRow(1);
      QTest::mouseClick(load, Qt::LeftButton);
      QTest::mouseClick(load, Qt::LeftButton);  // once only
      QCOMPARE(Names(dialog.AppliedItems()), QStringList({"(word)", "(meaning)"}));
      dialog.WordsGroup()->button(2)->click();   // words in the dictionary
      dialog.MethodGroup()->button(1)->click();  // overwrite
      QTest::mouseClick(dialog.RunButton(), Qt::LeftButton);
      // A finished import closes the dialog by itself, so the reject in OnDialog is not what ends
      // it.
      QVERIFY(!dialog.isVisible());
    });
    QVERIFY(CDdfDialog::RunImport(nullptr, f.chooser));
    // The meaning was "fruit" before, so this also proves that a filled item is replaced when
    // overwriting is chosen.
    QCOMPARE(Fixture::Stored(0).meaning, std::string("a round fruit"));
    QVERIFY(Fixture::Stored(0).pronunciation.empty());  // not applied
    QCOMPARE(FindWord("pear"), -1);                     // not in the dictionary: skipped
  }

  // A file name as long as a name can be is cut in the dialog's file line,
  // which keeps the dialog as wide as for a short name; its tooltip is whole.
  // The dialog can be made small enough for a 1280 x 800 screen at 150 %
  // (853 x 533), its title bar included.
  void aLongFileNameDoesNotWidenTheDialog() {
    Fixture f;
    // The line has 268 characters: 250 for the name and 18 for the ending.
    const QString longLine = QString(250, QLatin1Char('n')) + ".ddf -> Dictionary";
    CDdfDialog shortName(CDdfDialog::Mode::kImport, "words.ddf -> Dictionary", nullptr);
    CDdfDialog longName(CDdfDialog::Mode::kImport, longLine, nullptr);
    QCOMPARE(longName.sizeHint().width(), shortName.sizeHint().width());
    // 1280 / 1.5 gives 853 and 800 / 1.5 gives 533. With 40 taken off for the title bar, 493
    // remain for the height.
    const QSize smallest = longName.minimumSizeHint();
    QVERIFY2(smallest.width() <= 853 && smallest.height() <= 533 - 40,
             qPrintable(QString("%1 x %2").arg(smallest.width()).arg(smallest.height())));
    longName.show();
    QVERIFY(QTest::qWaitForWindowExposed(&longName));
    auto* line = longName.findChild<QLabel*>("FileLine");
    QCOMPARE(line->toolTip(), longLine);
    // The cut must spare the end of the line, so the extension and the target can still be read.
    QVERIFY(line->text().endsWith(".ddf -> Dictionary"));
  }

  // Tab goes from the items through the buttons that move them to the items
  // applied, then through the options to Import and Close.
  void tabGoesThroughTheDialogInOrder() {
    Fixture f;
    for (const auto mode : {CDdfDialog::Mode::kImport, CDdfDialog::Mode::kExport}) {
      CDdfDialog dialog(mode, "words.ddf -> Dictionary", nullptr);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QStringList order;
      // The focus chain is a ring, so the walk ends when it comes back to the dialog it started
      // from.
      for (QWidget* w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain()) {
        // Hidden widgets are part of the chain too. Skipping them is what keeps the import options
        // out of the order for an export.
        if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        // An unnamed widget is taken for a push button and listed by its caption, so both lists
        // must have object names. A row of radio buttons is entered once as "option", and needs an
        // entry before it because last() is asked of the list.
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QListWidget*>(w))
          order << (w->objectName().isEmpty() ? static_cast<QPushButton*>(w)->text()
                                              : w->objectName());
        else if (auto* choice = qobject_cast<QRadioButton*>(w); choice && order.last() != "option")
          order << "option";
      }
      const QStringList options =
          mode == CDdfDialog::Mode::kImport ? QStringList{"option"} : QStringList{};
      QCOMPARE(order, QStringList({"Items", "Move>", "Move<", "Move>>", "Move<<", "AppliedItems"}) +
                          options + QStringList({"RunButton", "Close"}));
    }
  }

  // Enter on a button that Tab has reached presses that button: on Close it
  // closes without importing, on ">" it applies the selected item.
  void enterPressesTheButtonTabReached() {
    Fixture f;
    f.chosen << f.Path("words.ddf");
    f.ui.QueueAnswers({Answer::kNo});
    OnDialog([](CDdfDialog& dialog) {
      // Key and focus handling need an active window, so the test waits for it before it sets the
      // focus.
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      dialog.Items()->setCurrentRow(1);
      QPushButton* load = dialog.findChild<QPushButton*>("Move>");
      load->setFocus();
      QTest::keyClick(load, Qt::Key_Return);
      // Still open means that Enter went to the focused button and did not set off Import or
      // Close.
      QVERIFY(dialog.isVisible());
      QCOMPARE(Names(dialog.AppliedItems()), QStringList({"(word)", "(meaning)"}));
      QPushButton* close = nullptr;
      // Close has no object name of its own to search for, so it is found by its caption.
      for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Close")) close = button;
      QVERIFY(close);
      close->setFocus();
      QTest::keyClick(close, Qt::Key_Return);
      QVERIFY(!dialog.isVisible());
    });
    QVERIFY(!CDdfDialog::RunImport(nullptr, f.chooser));
    QCOMPARE(FindWord("pear"), -1);
    QCOMPARE(Fixture::Stored(0).meaning, std::string("fruit"));
  }

  void importClosedWithoutRunningChangesNothing() {
    Fixture f;
    f.chosen << f.Path("words.ddf");
    f.ui.QueueAnswers({Answer::kNo});
    // No work is needed: OnDialog itself rejects a dialog that is still open.
    OnDialog([](CDdfDialog&) {});
    QVERIFY(!CDdfDialog::RunImport(nullptr, f.chooser));
    QCOMPARE(FindWord("pear"), -1);
    QCOMPARE(Fixture::Stored(0).meaning, std::string("fruit"));
  }

  void exportTheWordsOfAWordlist() {
    Fixture f;
    // Only apple is in the dictionary, so one of the two lines can be exported, and the counts
    // below are 1.
    f.folder.WriteFile("list.wlf", "apple\r\nunknown\r\n");
    // The order matters: the first name answers the request for the wordlist, the second the
    // request for the file to write.
    f.chosen << f.Path("list.wlf") << f.Path("out.ddf");
    OnDialog([](CDdfDialog& dialog) {
      QCOMPARE(dialog.windowTitle(), QString("Exporting Data to a DDF"));
      QCOMPARE(dialog.Items()->count(), 9);
      QVERIFY(!dialog.WordsGroup()->button(0)->isVisibleTo(&dialog));
      // Row 4 of the items offered for export is (meaning), as the header checked below shows.
      // (word) is applied without being moved.
      dialog.Items()->setCurrentRow(4);
      QTest::mouseClick(dialog.findChild<QPushButton*>("Move>"), Qt::LeftButton);
      QTest::mouseClick(dialog.RunButton(), Qt::LeftButton);
    });
    CDdfDialog::RunExport(nullptr, f.chooser);
    QCOMPARE(f.requested,
             QStringList({"Open Wordlist File(*WLF)", "Save As (Dictionary Data File)"}));
    const std::string written = f.folder.ReadFile("out.ddf");
    QVERIFY2(written.find("[DDF HEADER COUNT]\r\n1\r\n[DDF HEADER FIELD]\r\n(word)(meaning)\r\n") !=
                 std::string::npos,
             written.c_str());
    QVERIFY(written.find("[DDF VOCA BEGIN]\r\napple\r\n//") != std::string::npos);
    QCOMPARE(f.ui.LastText(), MessagePrintf(msg::kTotalItemsProcessed, 1));
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::DdfDialogTest)
#include "ddf_dialog_test.moc"
