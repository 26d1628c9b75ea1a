/*
 * Checks that dialogs can be worked from the keyboard alone. One test runs a table of cases: each
 * opens a dialog, puts the focus on one of its controls, presses Enter and compares how the dialog
 * closed. The other reaches the fields of the import dialog by their Alt keys and types into
 * whatever then has the focus. Both need the window to be active first, because focus counts only
 * in an active window.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>

#include "profile/norl_doc.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/skin_button.h"
#include "ui/desk/import_words_dialog.h"
#include "ui/desk/initialize_study_record_dialog.h"
#include "ui/quiz/print_test_file_dialog.h"
#include "ui/quiz/test_options_dialog.h"
#include "ui/study/print_options_dialog.h"
#include "ui/study/study_options_dialog.h"

namespace tallomere {

namespace {

enum class Outcome { kAccepted, kRejected };

struct EnterCase {
  const char* name;
  // Makes the dialog (the test owns it) and names the control with the focus.
  std::function<QDialog*(QWidget*& focus)> open;
  Outcome outcome;
  // Compared only for the print options dialog, where storing and previewing both end as accepted;
  // other cases leave the default.
  CPrintOptionsDialog::Choice printChoice = CPrintOptionsDialog::kCancelled;
};

}  // namespace

class DialogKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // The dialogs painted with skin buttons: Enter presses the focused button,
  // and OK from a switch, a number box or a text box.
  void enterPressesTheFocusedOrTheDefaultButton() {
    // Declared before the document and the dialogs, so the folder is removed only after they are
    // gone.
    testing::TempProgramFolder folder;
    CNorlDoc doc;
    // Some of the functions hold the document by reference, so it must outlive this table.
    const EnterCase cases[] = {
        {"study options, on a switch",
         [](QWidget*& focus) {
           auto* d = new CStudyOptionsDialog(StudyOptionsItems{}, nullptr);
           focus = d->checkMark;
           return d;
         },
         Outcome::kAccepted},
        {"study options, in a number box",
         [](QWidget*& focus) {
           auto* d = new CStudyOptionsDialog(StudyOptionsItems{}, nullptr);
           focus = d->repeat;
           return d;
         },
         Outcome::kAccepted},
        {"study options, on Cancel",
         [](QWidget*& focus) {
           auto* d = new CStudyOptionsDialog(StudyOptionsItems{}, nullptr);
           focus = d->cancelButton;
           return d;
         },
         Outcome::kRejected},
        {"print options, in the header box",
         [&doc](QWidget*& focus) {
           auto* d = new CPrintOptionsDialog(doc, nullptr);
           focus = d->header;
           return d;
         },
         Outcome::kAccepted, CPrintOptionsDialog::kStored},
        {"print options, on Preview",
         [&doc](QWidget*& focus) {
           auto* d = new CPrintOptionsDialog(doc, nullptr);
           focus = d->previewButton;
           return d;
         },
         Outcome::kAccepted, CPrintOptionsDialog::kPreview},
        {"test options, on a style",
         [](QWidget*& focus) {
           auto* d = new CTestOptionsDialog(QuizOptions{}, false);
           focus = d->style[1];
           return d;
         },
         Outcome::kAccepted},
        {"test options, on Cancel",
         [](QWidget*& focus) {
           auto* d = new CTestOptionsDialog(QuizOptions{}, false);
           focus = d->cancelButton;
           return d;
         },
         Outcome::kRejected},
        {"initialize study records, on a switch",
         [&doc](QWidget*& focus) {
           auto* d = new CInitializeStudyRecordDialog(doc, nullptr);
           focus = d->clearCheckMarks;
           return d;
         },
         Outcome::kAccepted},
        {"print test file, on Close",
         [](QWidget*& focus) {
           auto* d = new CPrintTestFileDialog(QStringLiteral("sheet.tst"), nullptr);
           focus = d->closeButton;
           return d;
         },
         Outcome::kRejected},
    };
    // A failed check returns from the whole function, so the first failing case hides those after
    // it. The case name in the messages tells which one it was.
    for (const EnterCase& c : cases) {
      QWidget* focus = nullptr;
      // The call also fills in focus, which points into the dialog and is dead once the dialog is
      // deleted at the end of the round.
      const std::unique_ptr<QDialog> opened(c.open(focus));
      QDialog& dialog = *opened;
      dialog.show();
      QVERIFY2(QTest::qWaitForWindowActive(&dialog), c.name);
      focus->setFocus();
      QVERIFY2(focus->hasFocus(), c.name);
      QTest::keyClick(focus, Qt::Key_Return);
      // A dialog that has not been closed also gives Rejected as its result, so without this check
      // an ignored Enter would pass the Cancel cases.
      QVERIFY2(!dialog.isVisible(), c.name);
      QCOMPARE(dialog.result(),
               c.outcome == Outcome::kAccepted ? QDialog::Accepted : QDialog::Rejected);
      if (auto* printOptions = qobject_cast<CPrintOptionsDialog*>(&dialog))
        QCOMPARE(printOptions->Chosen(), c.printChoice);
    }
  }

  // Each caption's Alt key leads to its field: what is typed next lands there.
  void importWordsAccelerators() {
    CImportWordsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The Alt key goes to the dialog, and the focused widget is looked up only afterwards, so the
    // text lands wherever the shortcut led.
    QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Verbs"));
    QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/tmp/words.csv"));
    QTest::keyClick(&dialog, Qt::Key_W, Qt::AltModifier);
    // One step down must reach kNotInDictionary, and End in the next field must reach kAppend, so
    // this test depends on the order of the choices.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(dialog.WordlistName(), QStringLiteral("Verbs"));
    QCOMPARE(dialog.Path(), QStringLiteral("/tmp/words.csv"));
    QCOMPARE(dialog.Words(), DdfWords::kNotInDictionary);
    QCOMPARE(dialog.Method(), DdfMethod::kAppend);
  }
};

}  // namespace tallomere

// Supplies main with an application object; the moc file is included below because the test class
// is declared in this source file.
QTEST_MAIN(tallomere::DialogKeysTest)
#include "dialog_keys_test.moc"
