/*
 * Drives the Test Options dialog and the print test file dialog through their own widgets, with
 * clicks, key presses and set values, then compares what they show and return. The first two tests
 * build the Test Options dialog directly. The other two reach it through the add button, whose
 * click blocks in the modal event loop, so the steps for the inner dialog have to be queued before
 * that click. Messages are read back from a ScriptedUserInterface that lives as long as the test
 * function.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "base/messages.h"
#include "base/string_table.h"
#include "testing/scripted_user_interface.h"
#include "ui/controls/skin_button.h"
#include "ui/quiz/print_test_file_dialog.h"
#include "ui/quiz/test_options_dialog.h"

namespace tallomere {

using testing::ScriptedUserInterface;

namespace {

// Runs `act` on the Test Options dialog once it is open (modal), from the
// event loop the dialog's exec() runs.
void OnOptionsDialog(std::function<void(CTestOptionsDialog&)> act) {
  // A zero timer does not fire until an event loop runs, here the one inside exec(). The dialog is
  // looked up in the callback because it does not exist yet when the action is queued.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<CTestOptionsDialog*>(QApplication::activeModalWidget());
    // A QVERIFY here would merely return from the lambda and let the test go on, so a missing
    // dialog ends the run instead.
    if (!dialog) qFatal("the Test Options dialog did not open");
    act(*dialog);
  });
}

// Adds an item through "&Add..." with the count and style chosen in the dialog.
void AddItem(CPrintTestFileDialog& dialog, int count, int style = 0) {
  // Queued before the click below, which does not return until the options dialog has closed.
  OnOptionsDialog([count, style](CTestOptionsDialog& options) {
    options.count->setValue(count);
    options.style[static_cast<std::size_t>(style)]->setChecked(true);
    options.okButton->click();
  });
  dialog.addButton->click();
}

// Reads the rows from top to bottom, so comparing the result checks their order as well as their
// texts.
QStringList Lines(const CPrintTestFileDialog& dialog) {
  QStringList lines;
  for (int i = 0; i < dialog.itemList->count(); ++i) lines << dialog.itemList->item(i)->text();
  return lines;
}

}  // namespace

// QTest runs each private slot as one test. The slots build their own dialogs and share no
// members, so they do not depend on their order.
class TestFileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void screenModeShowsAndReturnsEveryOption() {
    QuizOptions start;
    start.style = TestStyle::kTest2;
    start.attribute = TestAttribute::kCheckOnly;
    start.display = MeaningDisplay::kSecondOnly;
    start.exerciseBox = true;
    // The enumerators must come out as button indices: kTest2 checks style[1], kCheckOnly
    // attribute[3] and kSecondOnly display[2].
    CTestOptionsDialog dialog(start, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Test Options"));
    QVERIFY(dialog.style[1]->isChecked());
    QVERIFY(dialog.attribute[3]->isChecked());
    QVERIFY(dialog.display[2]->isChecked());
    QVERIFY(dialog.exerciseBox->isChecked());
    // Outside print mode the count box is not created, so its pointer is null and must be tested
    // before use.
    QVERIFY(!dialog.count);
    QStringList attributes;
    for (QRadioButton* b : dialog.attribute) attributes << b->text();
    QCOMPARE(attributes,
             QStringList({"&All Study Indices", "&Lower Study Indices", "&0 Study Index only",
                          "Chec&k Mark only", "Ma&ster Mark only"}));

    dialog.style[2]->setChecked(true);
    dialog.attribute[1]->setChecked(true);
    dialog.display[0]->setChecked(true);
    dialog.choicesLater->setChecked(true);
    dialog.voiceFirst->setChecked(true);
    dialog.uppercase->setChecked(true);
    dialog.choicesFromDesk->setChecked(false);
    // Starting from a copy of `start` also proves that exerciseBox, which is not touched above,
    // comes back as it went in.
    QuizOptions want = start;
    want.style = TestStyle::kTest3;
    want.attribute = TestAttribute::kLower;
    want.display = MeaningDisplay::kBoth;
    want.choicesLater = true;
    want.voiceFirst = true;
    want.uppercase = true;
    want.choicesFromDesk = false;
    QVERIFY(dialog.Options() == want);
  }

  // Print mode: everything at 0 / off, the count box where "Display choices
  // later" was, two switches disabled, and OK refused while the count is 0.
  void printModeAsksForACount() {
    ScriptedUserInterface ui;
    CTestOptionsDialog dialog(PrintModeOptions(), true);
    dialog.show();
    QVERIFY(dialog.count && dialog.count->isVisible());
    QCOMPARE(dialog.countLabel->text(), QStringLiteral("questions"));
    QVERIFY(!dialog.choicesLater->isVisible());
    // A hidden widget keeps its geometry, so the row of the hidden check box can still be
    // compared.
    QCOMPARE(dialog.count->geometry().top(), dialog.choicesLater->geometry().top());
    QCOMPARE(dialog.count->value(), 0);
    QVERIFY(!dialog.exerciseBox->isEnabled());
    QVERIFY(!dialog.voiceFirst->isEnabled());
    QVERIFY(!dialog.choicesFromDesk->isChecked());
    QVERIFY(dialog.style[0]->isChecked() && dialog.attribute[0]->isChecked() &&
            dialog.display[0]->isChecked());
    // Tab reaches the count in its row, between the switches above and below.
    dialog.activateWindow();
    // hasFocus() is true only in the active window, so the key presses wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.uppercase->setFocus();
    QTest::keyClick(dialog.uppercase, Qt::Key_Tab);
    QVERIFY(dialog.count->hasFocus());
    QTest::keyClick(dialog.count, Qt::Key_Tab);
    QVERIFY(dialog.choicesFromDesk->hasFocus());

    dialog.okButton->click();
    QCOMPARE(ui.LastText(), MessageText(msg::kEnterQuestionCount));
    QVERIFY(dialog.isVisible());
    // Rejected is also the value a QDialog starts with, so together with isVisible() this shows
    // that OK did not close it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.count->setValue(7);
    dialog.okButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Options().questionCount, 7);
  }

  void addPlacesTheOptionsBesideTheListAndAddsALine() {
    ScriptedUserInterface ui;
    CPrintTestFileDialog dialog(QStringLiteral("SHEET.TST"));
    dialog.move(200, 150);
    dialog.show();
    QCOMPARE(dialog.fileName->text(), QStringLiteral("SHEET.TST"));
    QPoint at;
    // `at` may be captured by reference because the click below returns after this action has run.
    OnOptionsDialog([&at](CTestOptionsDialog& options) {
      at = options.pos();
      options.count->setValue(5);
      options.display[1]->setChecked(true);
      options.okButton->click();
    });
    dialog.addButton->click();
    QCOMPARE(at, dialog.frameGeometry().topLeft() + QPoint(25, 30));
    // Style index 2 gives Test3. The display choice is left alone, so this line reads "Meaning+2nd
    // Meaning", unlike the first one, where display[1] was checked.
    AddItem(dialog, 3, 2);
    QCOMPARE(Lines(dialog), QStringList({"(Test1, Meaning, 5) All Study Indices",
                                         "(Test3, Meaning+2nd Meaning, 3) All Study Indices"}));
    // Cancel adds nothing.
    OnOptionsDialog([](CTestOptionsDialog& options) { options.cancelButton->click(); });
    dialog.addButton->click();
    QCOMPARE(dialog.itemList->count(), 2);
  }

  // Every message of the item list, and the items "&Save" takes.
  void theItemListsMessages() {
    ScriptedUserInterface ui;
    CPrintTestFileDialog dialog(QStringLiteral("A.TST"));
    dialog.show();
    dialog.deleteButton->click();  // an empty list: nothing, no message
    QVERIFY(ui.Texts().empty());
    dialog.saveButton->click();
    QCOMPARE(ui.LastText(), MessageText(msg::kNoTestItems));
    QVERIFY(dialog.isVisible());

    // Counts 1 to 10 fill the list to its limit and later tell the items apart.
    for (int i = 1; i <= 10; ++i) AddItem(dialog, i);
    bool opened = false;
    // OnOptionsDialog would abort here, as no dialog is expected. If one does open, this closes
    // it, so the test fails instead of hanging.
    QTimer::singleShot(0, [&opened] {
      if (QApplication::activeModalWidget()) {
        opened = true;
        QApplication::activeModalWidget()->close();
      }
    });
    ui.ClearTexts();
    dialog.addButton->click();
    QCOMPARE(ui.LastText(), MessageText(msg::kTooManyTestItems));
    // With no modal loop run by the click, the zero timer is still waiting; it has to fire before
    // `opened` means anything.
    QApplication::processEvents();
    QVERIFY(!opened);
    QCOMPARE(dialog.itemList->count(), 10);

    dialog.itemList->clearSelection();
    dialog.deleteButton->click();
    QCOMPARE(ui.LastText(), MessageText(msg::kSelectTestItemToDelete));
    // Row 1 holds the item with count 2, which is why 2 is missing from the saved counts at the
    // end.
    dialog.itemList->item(1)->setSelected(true);
    dialog.deleteButton->click();
    QCOMPARE(dialog.itemList->count(), 9);
    AddItem(dialog, 11);  // the freed slot takes it, the line goes last
    QCOMPARE(dialog.itemList->item(9)->text(),
             QStringLiteral("(Test1, Meaning+2nd Meaning, 11) All Study Indices"));

    dialog.saveButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    std::vector<int> counts;
    for (const QuizOptions& item : dialog.Items()) counts.push_back(item.questionCount);
    QCOMPARE(counts, std::vector<int>({1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  }
};

}  // namespace tallomere

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(tallomere::TestFileDialogsTest)
#include "test_file_dialogs_test.moc"
