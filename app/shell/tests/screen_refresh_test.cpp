// The Study and Test screens inside the main window show at once what changed
// about the word they show: its study record initialised from the "&User"
// menu, its texts imported, the Study screen's delay mode switched off, the
// Test question's word changed in the word editor.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <string>

#include "app/shell/main_frame.h"
#include "base/command_ids.h"
#include "study/study_actions.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/word_label.h"
#include "ui/desk/initialize_study_record_dialog.h"
#include "ui/desk/statistic_panel.h"
#include "ui/dictionary/ddf_dialog.h"
#include "ui/dictionary/dictionary_window.h"
#include "ui/dictionary/word_editor.h"
#include "ui/quiz/study_view.h"
#include "ui/study/print_view.h"
#include "ui/study/study_bar.h"
#include "ui/study/tests/study_shelf.h"

namespace tallomere {

namespace {

constexpr int kCheckLampRow = 7;

// "&Initialize Study Records..." as the user runs it: every "How to
// Initialize" switch on, "&Change" (its question answered OK), then "OK".
void InitializeEverything(CMainFrame& frame) {
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<CInitializeStudyRecordDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->clearIndices->setChecked(true);
    dialog->clearCheckMarks->setChecked(true);
    dialog->clearMasterMarks->setChecked(true);
    dialog->changeButton->click();
    dialog->okButton->click();
  });
  frame.OnCommand(cmd::kInitializeStudyRecords);
}

// Accepts the screen's options dialog as soon as it is open (the screens
// open it once they are in place).
void AcceptOptionsDialog() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    timer->stop();
    timer->deleteLater();
    dialog->accept();
  });
  timer->start(10);
}

void ShowFrame(CMainFrame& frame, CNorlDoc& doc) {
  frame.SetDocument(&doc);
  frame.resize(760, 560);
  frame.show();
}

// Shows the frame and enters the Study or Test screen, its options dialog
// accepted; the screen once it shows a word, or none.
template <typename View>
View* EnterScreen(CMainFrame& frame, CNorlDoc& doc, std::uint16_t screen) {
  ShowFrame(frame, doc);
  AcceptOptionsDialog();
  frame.OnCommand(screen);
  if (!QTest::qWaitFor([&frame] { return frame.Screen() && frame.Screen()->HasCurrentWord(); }))
    return nullptr;
  return dynamic_cast<View*>(frame.Screen());
}

}  // namespace

class ScreenRefreshTest : public QObject {
  Q_OBJECT

 private slots:
  void initializingStudyRecordsClearsTheStudyScreensMarks() {
    testing::StudyShelf shelf({"apple", "pear"});
    shelf.doc.ApplyStudyAction(shelf.numbers[0], StudyAction::kToggleCheck);
    CMainFrame frame;
    auto* view = EnterScreen<CPrintView>(frame, shelf.doc, cmd::kStudy);
    QVERIFY(view);
    QCOMPARE(view->WordLabel()->Text(), QStringLiteral("apple"));
    QCOMPARE(view->MarkLabel()->Text(), QStringLiteral("(i)"));
    QVERIFY(frame.Screen()->IsCommandChecked(cmd::kCheckMark));  // the menu's tick
    frame.OnCommand(cmd::kDictionary);
    QVERIFY(frame.DictionaryWindow()->Button('i')->Toggle());

    InitializeEverything(frame);
    QVERIFY(!ReadStudyRecord(shelf.doc.StudyRecords(), shelf.numbers[0]).checkMark);
    QVERIFY(!view->MarkLabel()->isVisible());
    QVERIFY(!view->IsCommandChecked(cmd::kCheckMark));
    QVERIFY(!frame.StatisticPanel()->LampLit(kCheckLampRow));
    QVERIFY(!frame.DictionaryWindow()->Button('i')->Toggle());
    QVERIFY(frame.close());
  }

  // On the Desk the dictionary window shows a word of its own.
  void initializingStudyRecordsClearsTheDictionaryWindowsMarks() {
    testing::StudyShelf shelf({"apple", "pear"});
    shelf.doc.ApplyStudyAction(shelf.numbers[1], StudyAction::kToggleCheck);
    CMainFrame frame;
    ShowFrame(frame, shelf.doc);
    frame.ShowInDictionary(shelf.numbers[1]);
    QVERIFY(frame.DictionaryWindow()->isVisible());
    QVERIFY(frame.DictionaryWindow()->Button('i')->Toggle());

    InitializeEverything(frame);
    QVERIFY(!frame.DictionaryWindow()->Button('i')->Toggle());
    QVERIFY(frame.close());
  }

  // Delay mode switched off while a word waits for its meanings: they appear
  // at once, as they do for every word without delay.
  void delayOffShowsTheHiddenMeanings() {
    testing::StudyShelf shelf({"apple", "pear"});
    shelf.doc.displaySwitches |= display_item::kDelay;
    CMainFrame frame;
    auto* view = EnterScreen<CPrintView>(frame, shelf.doc, cmd::kStudy);
    QVERIFY(view);
    QVERIFY(!view->ItemLabel(CPrintView::kMeaning)->isVisible());

    view->Bar()->delaySwitch->click();
    QVERIFY(!view->DelayMode());
    QCOMPARE(view->WordLabel()->Text(), QStringLiteral("apple"));
    for (const CPrintView::Item item : {CPrintView::kMeaning, CPrintView::kMeaning2,
                                        CPrintView::kExample, CPrintView::kReference})
      QVERIFY2(view->ItemLabel(item)->isVisible(), qPrintable(QString::number(item)));
    QVERIFY(frame.close());
  }

  void initializingStudyRecordsResetsTheTestScreensIndexBox() {
    testing::StudyShelf shelf({"apple", "pear", "plum", "cherry", "lemon"});
    CMainFrame frame;
    auto* view = EnterScreen<CStudyView>(frame, shelf.doc, cmd::kTest);
    QVERIFY(view);
    frame.OnCommand(cmd::kCheckMark);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_0);  // given up: one wrong answer
    QCOMPARE(view->indexBox->text(), QStringLiteral("-1i"));
    QVERIFY(frame.Screen()->IsCommandChecked(cmd::kCheckMark));  // the menu's tick

    InitializeEverything(frame);
    const StudyRecord stored = ReadStudyRecord(shelf.doc.StudyRecords(), view->CurrentWord());
    QCOMPARE(StudyIndex(stored), 0);
    QCOMPARE(view->indexBox->text(), QStringLiteral("0"));
    QVERIFY(!view->IsCommandChecked(cmd::kCheckMark));
    QVERIFY(!frame.StatisticPanel()->LampLit(kCheckLampRow));
    QVERIFY(frame.close());
  }

  // Import Words from the "&User" menu or a DDF from the dictionary window's
  // menu, with the default options, fills in the meaning of the word on view
  // and adds a word beside it: the Study screen, the dictionary window (its
  // list too) and the word editor show them at once.
  void anImportShowsTheNewMeaningOfTheWordOnView_data() {
    QTest::addColumn<bool>("ddf");
    QTest::addRow("import words") << false;
    QTest::addRow("ddf") << true;
  }
  void anImportShowsTheNewMeaningOfTheWordOnView() {
    QFETCH(bool, ddf);
    testing::StudyShelf shelf({"apple", "pear"});
    CNorlVoca apple;
    QCOMPARE(apple.Load(shelf.numbers[0]), WordIo::kOk);
    apple.meaning.clear();
    QCOMPARE(apple.Save(), WordIo::kOk);
    CMainFrame frame;
    auto* view = EnterScreen<CPrintView>(frame, shelf.doc, cmd::kStudy);
    QVERIFY(view);
    QCOMPARE(view->WordLabel()->Text(), QStringLiteral("apple"));
    frame.ShowInDictionary(shelf.numbers[0]);
    CDictionaryWindow* dictionary = frame.DictionaryWindow();
    QVERIFY(!dictionary->MeaningsBox()->toPlainText().contains(QStringLiteral("a fruit")));
    frame.OpenWordEditor("apple", shelf.numbers[0], dictionary);
    CWordEditor* editor = frame.WordEditor();
    QVERIFY(editor);

    if (ddf) {
      const std::string path = shelf.folder.Path() + "fruit.ddf";
      shelf.folder.WriteFile("fruit.ddf",
                             "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n2\r\n[DDF HEADER "
                             "FIELD]\r\n(word)(meaning)\r\n[DDF HEADER END]\r\n\r\n[DDF VOCA "
                             "BEGIN]\r\napple\r\na fruit\r\n\r\napricot\r\nanother "
                             "fruit\r\n\r\n[DDF VOCA END]\r\n");
      dictionary->SetFileChooser(
          [path](QWidget*, const FileRequest&) { return QString::fromStdString(path); });
      shelf.ui.QueueAnswers({Answer::kYes});  // the default options
      for (QAction* action : dictionary->WindowMenu()->actions())
        if (action->text() == QStringLiteral("&Import *.DDF...")) action->trigger();
      QCOMPARE(shelf.ui.LastText(), "Total 2 items have been processed.");
    } else {
      shelf.folder.WriteFile("fruit.txt", "apple\ta fruit\napricot\tanother fruit\n");
      frame.ImportWords(QString::fromStdString(shelf.folder.Path() + "fruit.txt"));
      QVERIFY2(shelf.ui.LastText().rfind("2 words imported", 0) == 0, shelf.ui.LastText().c_str());
    }
    QCOMPARE(view->WordLabel()->Text(), QStringLiteral("apple"));
    QCOMPARE(view->ItemLabel(CPrintView::kMeaning)->Text(), QStringLiteral("a fruit"));
    QVERIFY(dictionary->MeaningsBox()->toPlainText().startsWith(QStringLiteral("a fruit")));
    QVERIFY(
        !dictionary->WordList()->findItems(QStringLiteral("apricot"), Qt::MatchExactly).isEmpty());
    // The untouched editor shows it too, so a save there does not take it away.
    QCOMPARE(editor->Field(3)->text(), QStringLiteral("a fruit"));
    QVERIFY(frame.close());
  }

  // The question word respelt in the word editor (opened from the dictionary
  // window) before the answer: the screen shows the new spelling, and typing
  // it in Test3 is the right answer.
  void theTestQuestionFollowsItsWordsEditor_data() {
    QTest::addColumn<int>("style");
    QTest::addRow("test1") << static_cast<int>(TestStyle::kTest1);
    QTest::addRow("test3") << static_cast<int>(TestStyle::kTest3);
  }
  void theTestQuestionFollowsItsWordsEditor() {
    QFETCH(int, style);
    testing::StudyShelf shelf({"apple", "pear", "plum", "cherry", "lemon"});
    CMainFrame frame;
    auto* view = EnterScreen<CStudyView>(frame, shelf.doc, cmd::kTest);
    QVERIFY(view);
    QuizOptions options = view->Session().Options();
    options.style = static_cast<TestStyle>(style);
    view->ApplyTestOptions(options);
    const WordNumber word = view->CurrentWord();
    frame.ShowInDictionary(word);
    frame.OpenWordEditor(view->Session().Current().answerWord, word, frame.DictionaryWindow());
    CWordEditor* editor = frame.WordEditor();
    QVERIFY(editor);
    editor->Field(0)->setText(QStringLiteral("quince"));
    QCOMPARE(editor->SaveWord(), 0);
    editor->close();

    if (options.style == TestStyle::kTest1) {
      QCOMPARE(view->line1->Text(), QStringLiteral("quince"));
    } else {
      view->answerBox->setText(QStringLiteral("quince"));
      view->ClickAnswer(kAnswerButton, false, false);
      QCOMPARE(view->Session().Current().rightSign, 0);
      QCOMPARE(int{ReadStudyRecord(shelf.doc.StudyRecords(), word).progress}, 10);
    }
    QVERIFY(frame.close());
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::ScreenRefreshTest)
#include "screen_refresh_test.moc"
