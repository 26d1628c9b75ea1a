// The dictionary window and the word editor as the main window opens them:
// a new word typed in and saved, changed, deleted, and a DDF imported, and a
// restore while they are open.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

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
#include "study/study_actions.h"
#include "testing/file_size_limit.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/screen.h"
#include "ui/controls/skin_button.h"
#include "ui/desk/main_view.h"
#include "ui/dictionary/dictionary_window.h"
#include "ui/dictionary/word_editor.h"
#include "ui/wordlists/wordlist_editor.h"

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
  // Registers the words under numbers 0, 1, ... in their order.
  static bool Register(std::initializer_list<const char*> spellings) {
    for (const char* spelling : spellings) {
      CNorlVoca word;
      word.spelling = spelling;
      if (RegisterWord(word) < 0) return false;
    }
    return true;
  }
};

void Type(QLineEdit* field, const QString& text) {
  field->clear();
  QTest::keyClicks(field, text);
}

// A Study screen whose current word is word 1; it records the commands it gets.
class StudyStandIn final : public IScreen {
 public:
  explicit StudyStandIn(QWidget* parent) : widget_(new QWidget(parent)) {}
  ~StudyStandIn() override { delete widget_; }
  std::uint16_t ScreenCommand() const override { return cmd::kStudy; }
  QWidget* Widget() override { return widget_; }
  bool IsCommandEnabled(std::uint16_t) const override { return true; }
  bool OnCommand(std::uint16_t command) override {
    commands.push_back(command);
    return true;
  }
  bool HasCurrentWord() const override { return true; }
  std::uint32_t CurrentWord() const override { return 1; }
  inline static std::vector<std::uint16_t> commands;

 private:
  QPointer<QWidget> widget_;
};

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

  void fromTheStudyScreenTheWindowShowsItsWordAndHandsItsMarksOver() {
    Profile p;
    QVERIFY(Profile::Register({"apple", "pear"}));
    p.folder.WriteFile("English/fruit.wlf", "apple\r\npear\r\n");
    p.doc.desk.entries = {"English\\fruit.wlf"};
    p.doc.RebuildDeskWords();
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.RegisterScreen(
        cmd::kStudy,
        [](CNorlDoc&, IProgramWindows&, QWidget* parent) {
          return std::make_unique<StudyStandIn>(parent);
        },
        nullptr);
    frame.OnCommand(cmd::kStudy);
    QCOMPARE(frame.CurrentScreen(), cmd::kStudy);
    frame.OnCommand(cmd::kDictionary);
    CDictionaryWindow* window = frame.DictionaryWindow();
    QCOMPARE(window->ShownWord().spelling, std::string("pear"));
    StudyStandIn::commands.clear();
    QTest::mouseClick(window->Button('m'), Qt::LeftButton);
    QCOMPARE(StudyStandIn::commands, std::vector<std::uint16_t>({cmd::kMasterMark}));
    QCOMPARE(ReadStudyRecord(p.doc.StudyRecords(), 1).masterMark, 0);  // the screen's to do
    window->ShowWord(0);  // another word: the window toggles it itself
    QTest::mouseClick(window->Button('i'), Qt::LeftButton);
    QCOMPARE(StudyStandIn::commands.size(), 1u);
    QCOMPARE(ReadStudyRecord(p.doc.StudyRecords(), 0).checkMark, 1);
    frame.OnCommand(cmd::kDesk);  // a screen switch hides the window
    QVERIFY(!window->isVisible());
  }

  // A restore puts back an older dictionary and memo pad: the word editor and
  // the memo pad are closed first with their questions, and the dictionary
  // window is hidden, so nothing of the replaced folder is written over the
  // restored one or shown as its word.
  void restoringClosesTheEditorsAndTheDictionaryWindowFirst() {
    Profile p;
    QVERIFY(Profile::Register({"apple", "kiwi"}));
    p.folder.WriteFile("English/English.mlf", "apple\r\n");
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    auto* view = dynamic_cast<CMainView*>(frame.Screen());
    const std::string archive = p.folder.Path() + "saved.VBK";
    view->SetBackupFileChooser([&](bool) { return QString::fromStdString(archive); });
    frame.OnCommand(cmd::kBackup);
    QCOMPARE(p.ui.LastText(), MessageText(msg::kBackupDone));

    // Since the backup: kiwi deleted, grape took its number, and both the
    // word editor and the memo pad hold changes.
    QCOMPARE(DeleteWord(1, "kiwi"), 0);
    CNorlVoca grape;
    grape.spelling = "grape";
    QCOMPARE(RegisterWord(grape), 1);
    frame.OnCommand(cmd::kMemoPad);
    QVERIFY(frame.WordlistEditor());
    frame.WordlistEditor()->InsertWord("pear");
    frame.OnCommand(cmd::kDictionary);
    CDictionaryWindow* window = frame.DictionaryWindow();
    frame.OpenWordEditor("grape", 1, window);
    QVERIFY(frame.WordEditor());
    Type(frame.WordEditor()->Field(3), "a small fruit");

    p.ui.ClearTexts();
    p.ui.QueueAnswers({Answer::kYes, Answer::kOk});  // save the memo pad, save the word
    frame.OnCommand(cmd::kRestore);
    const std::vector<std::string> texts = p.ui.Texts();
    QCOMPARE(texts.size(), 3u);
    QCOMPARE(texts[0], MessageText(msg::kAskSaveChangedWordlist));
    QCOMPARE(texts[1], MessageText(msg::kAskSaveChangedWord));
    QVERIFY(texts[2].starts_with(MessageText(msg::kRestoreDone)));
    QTRY_VERIFY(!frame.WordEditor());
    QVERIFY(!frame.WordlistEditor());
    QVERIFY(!window->isVisible());

    p.ui.ClearTexts();
    QVERIFY(frame.close());
    QVERIFY(p.ui.Texts().empty());
    QCOMPARE(GetSpelling(1), std::string("kiwi"));
    QCOMPARE(FindWord("kiwi"), 1);
    QCOMPARE(FindWord("grape"), -1);
    QCOMPARE(p.folder.ReadFile("English/English.mlf"), std::string("apple\r\n"));
  }

  void closingTheProgramOffersToSaveTheEditedWord() {
    Profile p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    frame.OpenWordEditor("plum", kNoWord, nullptr);
    QVERIFY(frame.WordEditor());
    p.ui.QueueAnswers({Answer::kOk});
    frame.close();
    QCOMPARE(p.ui.Texts().front(), MessageText(msg::kAskSaveChangedWord));
    QCOMPARE(FindWord("plum"), 0);
  }

  // A changed word whose save fails as the program closes (a full disk)
  // keeps the program open and the editor with its texts, also one opened
  // from the memo pad, which closes it: the program ended and the change was
  // lost. Once the disk has room, the close saves it.
  void aWordThatCannotBeSavedKeepsTheProgramOpen_data() {
    QTest::addColumn<bool>("fromMemoPad");
    QTest::newRow("opened alone") << false;
    QTest::newRow("opened from the memo pad") << true;
  }
  void aWordThatCannotBeSavedKeepsTheProgramOpen() {
    QFETCH(bool, fromMemoPad);
    Profile p;
    QVERIFY(Profile::Register({"plum"}));
    QVERIFY(p.doc.Save() && p.doc.Open(ProfilePath()));  // the close writes no profile
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    if (fromMemoPad) frame.OnCommand(cmd::kMemoPad);
    frame.OpenWordEditor("plum", 0, fromMemoPad ? frame.WordlistEditor()->TextField() : nullptr);
    QPointer<CWordEditor> editor = frame.WordEditor();
    QVERIFY(editor);
    editor->Field(3)->setText(QStringLiteral("a small fruit"));
    const std::string details = LanguageFile(".son");
    {
      const testing::FileSizeLimit full(std::filesystem::file_size(details));
      QVERIFY(full.Set());
      QVERIFY(!frame.close());
    }
    QCOMPARE(p.ui.Texts(), std::vector<std::string>({MessageText(msg::kAskSaveChangedWord),
                                                     MessageWith(msg::kCantWriteData, details)}));
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->Field(3)->text(), QStringLiteral("a small fruit"));
    QVERIFY(frame.close());
    CNorlVoca stored;
    QVERIFY(stored.Load(0) == WordIo::kOk);
    QCOMPARE(stored.meaning, std::string("a small fruit"));
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::DictionaryFrameTest)
#include "dictionary_frame_test.moc"
