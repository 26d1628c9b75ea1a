// The Study screen inside the main window: entering it through the View
// command, its popup, toolbar and the window-wide keys, and leaving it.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/shell/main_actions.h"
#include "app/shell/main_frame.h"
#include "app/shell/tests/study_frame.h"
#include "base/command_ids.h"
#include "study/study_actions.h"
#include "ui/controls/word_label.h"
#include "ui/desk/statistic_panel.h"
#include "ui/dictionary/dictionary_window.h"
#include "ui/study/print_options_dialog.h"
#include "ui/study/print_view.h"
#include "ui/study/tests/study_shelf.h"
#include "ui/voice/voice_recorder_window.h"
#include "ui/wordlists/wordlist_editor.h"
#include "voice/voice_data_file.h"

namespace tallomere {

namespace {

// "&Print Wordlist...": "&Print" in the options, then the print dialog
// cancelled, or its OK with the pages going to a PDF file; each dialog is
// answered once it is open.
void PrintWordlist(CMainFrame& frame, const QString& pdf) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, pdf] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (auto* options = qobject_cast<CPrintOptionsDialog*>(dialog)) {
      options->Finish(CPrintOptionsDialog::kPrint);
      return;
    }
    timer->stop();
    timer->deleteLater();
    if (pdf.isEmpty()) {
      dialog->reject();
      return;
    }
    dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  timer->start(10);
  frame.OnCommand(cmd::kPrintWordlist);
}

}  // namespace

class StudyScreenFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void enteringStudyOpensTheOptionsAndShowsTheFirstWord() {
    testing::StudyShelf shelf({"apple", "pear"});
    CMainFrame frame;
    frame.SetDocument(&shelf.doc);
    int dialogs = 0;
    frame.RegisterScreen(
        cmd::kStudy,
        [&](CNorlDoc& doc, IProgramWindows& windows, QWidget* parent) -> std::unique_ptr<IScreen> {
          auto view = std::make_unique<CPrintView>(doc, windows, parent);
          view->SetOptionsRunner([&](StudyOptionsItems&) { return ++dialogs > 0; });
          connect(view.get(), &CPrintView::commandsChanged, &frame, &CMainFrame::RefreshCommandUi);
          return view;
        },
        MakeStudyPopup(
            &frame, [&](std::uint16_t c) { frame.OnCommand(c); }, [&] { return frame.Screen(); }));
    frame.resize(760, 560);
    frame.show();
    frame.OnCommand(cmd::kStudy);
    QCoreApplication::processEvents();
    auto* view = dynamic_cast<CPrintView*>(frame.Screen());
    QVERIFY(view);
    QCOMPARE(frame.CurrentScreen(), cmd::kStudy);
    QCOMPARE(dialogs, 1);
    QCOMPARE(view->WordLabel()->Text(), QStringLiteral("apple"));
    QCOMPARE(frame.ThirdPopup()->title(), QStringLiteral("&Study"));
    // Built by the options dialog: printing and saving are there at once.
    QVERIFY(frame.Actions()[cmd::kPrintWordlist]->isEnabled());
    QVERIFY(frame.ToolbarCommands().contains(cmd::kPrintWordlist));
    QCOMPARE(frame.Actions()[cmd::kPlayVoice]->toolTip(),
             QStringLiteral("Voice Pronunciation (F5)"));
    QCOMPARE(frame.Actions()[cmd::kPrintWordlist]->statusTip(),
             QStringLiteral("Print the current wordlist of the 'Study' session"));

    // The window-wide keys reach the screen.
    frame.OnCommand(cmd::kScreenOptions);  // Alt+O
    QCOMPARE(dialogs, 2);
    frame.OnCommand(cmd::kCheckMark);  // Ctrl+Ins
    QVERIFY(ReadStudyRecord(shelf.doc.StudyRecords(), shelf.numbers[0]).checkMark);
    QVERIFY(frame.Actions()[cmd::kSaveWordlist]->isEnabled());
    QVERIFY(!frame.Actions()[cmd::kPlayVoice]->isEnabled());  // no recorded voice

    // The dictionary window's memo with Shift also inserts the word (before
    // the current one: the scripted answers are Yes).
    SetShiftKeyQuery([] { return true; });
    QVERIFY(frame.AddWordMemo("pear"));
    SetShiftKeyQuery(nullptr);
    QCOMPARE(view->Session().Count(), 3);
    QCOMPARE(view->WordLabel()->Text(), QStringLiteral("pear"));
    QVERIFY(frame.AddWordMemo("apple"));  // without Shift: the memo only
    QCOMPARE(view->Session().Count(), 3);

    // Ctrl+W opens the voice recorder on the word; while it is open it follows
    // every word shown, also through its own "&4 Next".
    frame.OnCommand(cmd::kVoiceRecorder);
    QVERIFY(frame.RecorderWindow() && frame.RecorderWindow()->isVisible());
    QVERIFY(frame.RecorderWindow()->windowTitle().startsWith(QStringLiteral("pear")));
    frame.StepStudyScreen();
    QCOMPARE(view->WordLabel()->Text(), QStringLiteral("apple"));
    QVERIFY(frame.RecorderWindow()->windowTitle().startsWith(QStringLiteral("apple")));
    frame.RecorderWindow()->close();
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(!frame.RecorderWindow() || !frame.RecorderWindow()->isVisible());

    // A visible dictionary window follows the word shown; its mark buttons on
    // that word run the screen's own commands (a master mark takes it out).
    frame.OnCommand(cmd::kDictionary);
    QVERIFY(frame.DictionaryWindow()->isVisible());
    QTest::keyClick(view, Qt::Key_Right);
    const WordNumber shown = view->CurrentWord();
    QCOMPARE(frame.DictionaryWindow()->ShownWord().number, shown);
    const int before = view->Session().Count();
    shelf.doc.ApplyStudyAction(shown, StudyAction::kToggleMasterFromDictionary);
    QCOMPARE(view->Session().Count(), before - 1);
    QVERIFY(ReadStudyRecord(shelf.doc.StudyRecords(), shown).masterMark);
    frame.OnCommand(cmd::kDictionary);

    // Leaving the screen ends it with its slide show.
    view->ToggleSlideShow();
    QVERIFY(view->SlideShowRunning());
    frame.OnCommand(cmd::kDesk);
    QCOMPARE(frame.CurrentScreen(), cmd::kDesk);
    QVERIFY(!dynamic_cast<CPrintView*>(frame.Screen()));
    QTest::qWait(50);
    QVERIFY(frame.close());
  }

  // A print cancelled in the print dialog leaves the dictionary window shown;
  // once the pages are printed it is hidden.
  void aPrintCancelledInItsDialogKeepsTheDictionaryWindow() {
    testing::StudyShelf shelf({"apple", "pear"});
    CMainFrame frame;
    QVERIFY(testing::EnterStudy(frame, shelf.doc));
    frame.OnCommand(cmd::kDictionary);
    QVERIFY(frame.DictionaryWindow()->isVisible());
    PrintWordlist(frame, QString());
    QVERIFY(frame.DictionaryWindow()->isVisible());
    const QString pdf = QString::fromStdString(shelf.folder.Path()) + "list.pdf";
    PrintWordlist(frame, pdf);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(!frame.DictionaryWindow()->isVisible());
    QVERIFY(frame.close());
  }

  // The study list saved over the Desk's wordlist opens it in the Wordlist
  // Editor; what is saved there is what the Desk holds, and the statistic
  // panel counts it.
  void theDeskFollowsItsWordlistSavedFromTheStudyScreen() {
    testing::StudyShelf shelf({"apple", "pear", "plum"});
    CMainFrame frame;
    frame.SetDocument(&shelf.doc);
    frame.RegisterScreen(
        cmd::kStudy,
        [&](CNorlDoc& doc, IProgramWindows& windows, QWidget* parent) -> std::unique_ptr<IScreen> {
          auto view = std::make_unique<CPrintView>(doc, windows, parent);
          view->SetOptionsRunner([](StudyOptionsItems& items) {
            items.maximumChecked = true;
            items.maximumBox = 2;
            return true;
          });
          return view;
        },
        nullptr);
    frame.show();
    frame.OnCommand(cmd::kStudy);
    QCoreApplication::processEvents();
    auto* view = dynamic_cast<CPrintView*>(frame.Screen());
    QVERIFY(view);
    QCOMPARE(frame.StatisticPanel()->RowText(9), QStringLiteral("    3"));

    const std::string desk = shelf.folder.LanguagePath() + "study.wlf";
    view->SetSaveFileChooser([&](const QString&) { return QString::fromStdString(desk); });
    view->SaveWordlist();
    QCOMPARE(frame.StatisticPanel()->RowText(9), QStringLiteral("    2"));
    CWordlistEditor* editor = frame.WordlistEditor();
    QVERIFY(editor && editor->Path() == desk);
    editor->TextField()->setPlainText(QStringLiteral("plum\n"));
    QVERIFY(editor->Save(desk));
    QCOMPARE(shelf.doc.desk.wordCount, 1);
    QCOMPARE(shelf.doc.desk.pools[3], std::vector<WordNumber>{shelf.numbers[2]});
    QCOMPARE(frame.StatisticPanel()->RowText(9), QStringLiteral("    1"));
    editor->close();
    QVERIFY(frame.close());
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::StudyScreenFrameTest)
#include "study_screen_frame_test.moc"
