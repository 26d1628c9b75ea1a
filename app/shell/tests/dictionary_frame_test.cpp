// The dictionary window and the word editor as the main window opens them:
// a new word typed in and saved, changed, deleted, and a DDF imported.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "app/shell/main_actions.h"
#include "app/shell/main_frame.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/skin_button.h"
#include "ui/dictionary/dictionary_window.h"
#include "ui/dictionary/word_editor.h"

namespace tallomere {

using testing::ScriptedUserInterface;
using testing::TempProgramFolder;

namespace {

struct Profile {
  TempProgramFolder folder;
  ScriptedUserInterface ui;
  CNorlDoc doc;
  Profile() {
    if (!OpenLanguageData(kEnglish)) qFatal("the language could not be opened");
    if (!doc.Open(ProfilePath())) qFatal("the profile could not be opened");
    doc.soundOn = false;
  }
  ~Profile() { CloseDictionary(true); }
};

void Type(QLineEdit* field, const QString& text) {
  field->clear();
  QTest::keyClicks(field, text);
}

}  // namespace

class DictionaryFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void aNewUserRegistersChangesAndDeletesAWord() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    QAction* dictionaryCommand = frame.Actions()[cmd::kDictionary];
    QVERIFY(dictionaryCommand->isEnabled());
    dictionaryCommand->trigger();  // Ctrl+D
    CDictionaryWindow* window = frame.DictionaryWindow();
    QVERIFY(window && window->isVisible());
    QVERIFY(dictionaryCommand->isChecked());
    QVERIFY(window->ShownWord().spelling.empty());

    QTest::keyClicks(window->FindBox()->lineEdit(), "apple");
    QTest::mouseClick(window->Button('R'), Qt::LeftButton);
    CWordEditor* editor = frame.WordEditor();
    QVERIFY(editor && editor->IsNewWord());
    QCOMPARE(editor->windowTitle(), QString("apple (New) - Word Editor"));
    Type(editor->Field(1), "'ap@l");
    Type(editor->Field(3), "a round fruit");
    editor->Example(0)->setPlainText("An apple a day.");
    QTest::mouseClick(editor->PartButton(0), Qt::LeftButton);
    QTest::mouseClick(editor->Button("&Save"), Qt::LeftButton);
    QCOMPARE(FindWord("apple"), 0);
    QCOMPARE(window->ShownWord().spelling, std::string("apple"));
    QCOMPARE(window->ShownWord().pronunciation, std::string("'Ap@l"));
    QCOMPARE(window->WordList()->count(), 1);

    // A new spelling moves the list; deleting empties the window.
    Type(editor->Field(0), "Apple");
    QTest::keyClick(editor->Field(0), Qt::Key_Return);
    QCOMPARE(window->ShownWord().spelling, std::string("Apple"));
    QCOMPARE(window->WordList()->item(0)->text(), QString("Apple"));
    p.ui.QueueAnswers({Answer::kYes});
    editor->DeleteWord();
    QTRY_VERIFY(!frame.WordEditor());
    QCOMPARE(FindWord("apple"), -1);
    QVERIFY(window->ShownWord().spelling.empty());

    // Hiding the window closes the editor opened from it, asking first.
    QTest::keyClicks(window->FindBox()->lineEdit(), "pear");
    QTest::mouseClick(window->Button('R'), Qt::LeftButton);
    QVERIFY(frame.WordEditor());
    p.ui.QueueAnswers({Answer::kCancel});
    dictionaryCommand->trigger();
    QVERIFY(!window->isVisible());
    QVERIFY(!dictionaryCommand->isChecked());
    QTRY_VERIFY(!frame.WordEditor());
    QCOMPARE(p.ui.LastText(), MessageText(msg::kAskSaveChangedWord));
    QCOMPARE(FindWord("pear"), -1);
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::DictionaryFrameTest)
#include "dictionary_frame_test.moc"
