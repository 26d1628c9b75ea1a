/*
 * Runs the wordlist editor on real files in a temporary language folder and compares the text on
 * screen, the title, the changed flag, the bytes on disk and the messages shown. Folder sets up
 * the language and two dictionary words, and stands in for the user's answers and for the
 * program's other windows. The file dialog is replaced by a function through SetFileChooser. Most
 * tests follow the same path: write a file, open it, change the text by command, key or mouse,
 * then check that the disk changes only on a save and that no changed text is lost without a
 * question.
 */
#include "ui/wordlists/wordlist_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <memory>

#include "base/code_page.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/startup.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/skin_button.h"

namespace tallomere {

namespace fs = std::filesystem;
using testing::ScriptedUserInterface;
using testing::TempProgramFolder;

namespace {

// A language folder (English unless told) with a dictionary of apple and pear.
struct Folder {
  // Declared before the folder, and so initialised before it; the constructor and the path helpers
  // then use this one value.
  int language;
  TempProgramFolder folder;
  ScriptedUserInterface ui;
  testing::RecordingProgramWindows windows;
  WordNumber apple = 0;
  WordNumber pear = 0;

  // Opens the language and registers the two words, keeping their numbers for comparison with what
  // the word editor is given. A failure ends the run, as every test relies on both words.
  explicit Folder(int languageIndex = kEnglish) : language(languageIndex), folder(languageIndex) {
    if (!OpenLanguageData(language)) qFatal("the language could not be opened");
    for (const char* spelling : {"apple", "pear"}) {
      CNorlVoca word;
      word.spelling = spelling;
      const std::int64_t number = RegisterWord(word);
      if (number < 0) qFatal("could not register a word");
      (word.spelling == "apple" ? apple : pear) = static_cast<WordNumber>(number);
    }
  }
  // The body runs before the members are destroyed, so the dictionary closes while its folder
  // still exists.
  ~Folder() { CloseDictionary(true); }
  // LanguagePath already ends in a slash, so the name is simply appended.
  std::string Path(const std::string& name) const { return folder.LanguagePath() + name; }
  // WriteFile takes a name below the program folder, so the language's name goes in front:
  // "English/t.wlf" for "t.wlf". The bytes are written as given, with no change of line ends.
  void Write(const std::string& name, const std::string& bytes) const {
    folder.WriteFile(LanguageName(language) + ("/" + name), bytes);
  }
  std::string Read(const std::string& name) const {
    return folder.ReadFile(LanguageName(language) + ("/" + name));
  }
};

// Puts the caret on a line, counted from 0, and a column in characters. The line must exist. Any
// selection is dropped, since the new cursor has none.
void PutCaret(QPlainTextEdit* field, int line, int column = 0) {
  QTextCursor cursor(field->document()->findBlockByNumber(line));
  cursor.setPosition(cursor.position() + column);
  field->setTextCursor(cursor);
}

}  // namespace

class WordlistEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndMenu() {
    Folder f;
    CWordlistEditor editor(f.windows, nullptr);
    QCOMPARE(editor.size(), QSize(230, 375));
    QCOMPARE(editor.FindField()->pos(), QPoint(10, 10));
    QCOMPARE(editor.FindField()->width(), 175);
    // The field ends at 185 and the buttons start at 188; they stand 30 pixels apart, at 10, 40
    // and 70.
    QCOMPARE(editor.TextField()->geometry(), QRect(10, 40, 175, 305));
    QCOMPARE(editor.MenuButton()->geometry(), QRect(188, 10, 33, 24));
    QCOMPARE(editor.SaveButton()->geometry(), QRect(188, 40, 33, 24));
    QCOMPARE(editor.EditButton()->geometry(), QRect(188, 70, 33, 24));
    QStringList entries;
    for (QAction* action : editor.Menu()->actions())
      if (!action->isSeparator()) entries << action->text();
    QCOMPARE(entries, QStringList({"&Save", "Save &As...", "&Open...", "&Insert Text File...",
                                   "Sor&t Words in Alphabet Order", "&Remove Duplicated Words...",
                                   "&Find Unregistered Words", "E&xit"}));
  }

  // Each row gives the file's bytes, the command, the text expected in the field and the bytes
  // expected after a save. The text uses plain line feeds and the saved file CR LF, whichever the
  // file had before.
  void commandsChangeTheTextAndTheFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("saved");  // the file after the command and a save
    const QByteArray a60(60, 'a');
    const QByteArray a51(51, 'a');
    // The empty line goes and the spaces around "banana" are trimmed, so four lines become three.
    QTest::addRow("sort") << QByteArray("pear\r\nApple\r\n\r\n banana \r\n")
                          << int(cmd::kEditorSort) << "Apple\nbanana\npear\n"
                          << QByteArray("Apple\r\nbanana\r\npear\r\n");
    // The first of equal lines stays and the order is kept. "Pear" and "pear" both survive, so the
    // comparison heeds case.
    QTest::addRow("remove_duplicates") << QByteArray("apple\nPear\napple\npear\napple\n")
                                       << int(cmd::kEditorRemoveDuplicates) << "apple\nPear\npear\n"
                                       << QByteArray("apple\r\nPear\r\npear\r\n");
    // With one word there is nothing to reorder, but the spaces and the empty line still go.
    QTest::addRow("sort_one_line_cleans_up")
        << QByteArray("  kiwi  \r\n\r\n") << int(cmd::kEditorSort) << "kiwi\n"
        << QByteArray("kiwi\r\n");
    // A typed line of 60 characters is saved as its first 51 (52 too).
    QTest::addRow("long_lines_cut_on_save")
        << QByteArray() << int(cmd::kEditorSave) << QString::fromLatin1(a51 + "\n" + a51 + "\n")
        << QByteArray(a51 + "\r\n" + a51 + "\r\n");
    // The file's last line has no line end, so one is added before the inserted text. The 120
    // characters become lines of 50, 50 and 20.
    QTest::addRow("insert_text_file_at_the_end")
        << QByteArray("first\r\nsecond") << int(cmd::kEditorInsertTextFile)
        << "first\nsecond\n" + QString(50, 'b') + "\n" + QString(50, 'b') + "\n" +
               QString(20, 'b') + "\n"
        << QByteArray("first\r\nsecond\r\n" + QByteArray(50, 'b') + "\r\n" + QByteArray(50, 'b') +
                      "\r\n" + QByteArray(20, 'b') + "\r\n");
  }
  void commandsChangeTheTextAndTheFile() {
    QFETCH(QByteArray, file);
    QFETCH(int, command);
    QFETCH(QString, text);
    QFETCH(QByteArray, saved);
    Folder f;
    f.Write("t.wlf", file.toStdString());
    f.Write("insert.txt", std::string(120, 'b'));
    CWordlistEditor editor(f.windows, nullptr);
    std::vector<CWordlistEditor::FileChoice> choices;
    QString folderShown;
    // Stands in for the file dialog, notes what it was asked for and always picks insert.txt. Only
    // the insert row needs it.
    editor.SetFileChooser([&](CWordlistEditor::FileChoice choice, const QString& folder) {
      choices.push_back(choice);
      folderShown = folder;
      return QString::fromStdString(f.Path("insert.txt"));
    });
    QVERIFY(editor.OpenFile(f.Path("t.wlf")));
    // The long lines are put straight into the field, because opening a file would already split
    // them at 50 characters and the cut on saving would never be reached.
    if (command == cmd::kEditorSave)
      editor.TextField()->setPlainText(QString(60, 'a') + "\n" + QString(52, 'a'));
    PutCaret(editor.TextField(), 0);  // inserted lines go to the end wherever the caret is
    // Menu entries carry their command number as data, so the command runs just as if it were
    // chosen from the menu.
    for (QAction* action : editor.Menu()->actions())
      if (action->data().toInt() == command) action->trigger();
    if (command == cmd::kEditorInsertTextFile) {
      // The chooser was asked once, for an insertion, and started in the language's folder.
      QCOMPARE(choices, std::vector{CWordlistEditor::FileChoice::kInsert});
      QCOMPARE(folderShown + "/", QString::fromStdString(f.folder.LanguagePath()));
    }
    // The save row has already written its file by now, so only the other rows can show the state
    // between the change and the save.
    if (command != cmd::kEditorSave) {
      QCOMPARE(editor.TextField()->toPlainText(), text);
      QVERIFY(editor.IsModified());
      QCOMPARE(editor.windowTitle(), QString("t - Wordlist Editor *"));
      QCOMPARE(f.Read("t.wlf"), file.toStdString());  // nothing on disk before the save
      editor.SaveButton()->click();
    }
    QCOMPARE(QByteArray::fromStdString(f.Read("t.wlf")), saved);
    // Saving also brings the field in line with the file: in the save row the 60 and 52 characters
    // typed are now 51 each on screen as well.
    QCOMPARE(editor.TextField()->toPlainText(), text);
    QVERIFY(!editor.IsModified());
    QCOMPARE(editor.windowTitle(), QString("t - Wordlist Editor"));
    // Only the inserted line of 120 characters was split, and the user is told.
    QCOMPARE(f.ui.Texts().size(),
             command == cmd::kEditorInsertTextFile ? std::size_t{1} : std::size_t{0});
  }

  void theTitleShowsAFileNameBeyondAscii() {
    Folder f;
    f.Write("Fr\u00fcchte.wlf", "pear\r\n");
    CWordlistEditor editor(f.windows, nullptr);
    // Paths are handled as UTF-8 bytes; the title has to decode them, and it leaves out the
    // ".wlf".
    QVERIFY(editor.OpenFile(f.Path("Fr\u00fcchte.wlf")));
    QCOMPARE(editor.windowTitle(), QString::fromUtf8("Fr\u00fcchte - Wordlist Editor"));
  }

  void savingTheMemoPadAsAWordlistEndsMemoMode() {
    Folder f;
    CWordlistEditor editor(f.windows, nullptr);
    QVERIFY(editor.OpenFile(f.Path("English.mlf")));
    QVERIFY(fs::exists(f.Path("English.mlf")));  // created empty at the first use
    QVERIFY(editor.MemoMode());
    QCOMPARE(editor.windowTitle(), QString("English -(Memo Pad)"));
    // Inserting a word counts as a change like any other, so the star appears in memo mode too.
    editor.InsertWord("pear");
    QCOMPARE(editor.windowTitle(), QString("English -(Memo Pad) *"));
    int refreshes = 0;
    // Counts the calls made after a save, which let the Bookstand show a new or changed wordlist.
    editor.SetAfterSave([&] { ++refreshes; });
    QVERIFY(editor.Save(f.Path("English.mlf")));
    QCOMPARE(refreshes, 0);  // the memo pad is no wordlist of the Bookstand
    std::vector<CWordlistEditor::FileChoice> choices;
    editor.SetFileChooser([&](CWordlistEditor::FileChoice choice, const QString&) {
      choices.push_back(choice);
      return QString::fromStdString(f.Path("Memo.wlf"));
    });
    // Saving under a .wlf name makes the editor go on with that file as an ordinary wordlist: the
    // title changes, and the list lies in the language folder, so this save is counted.
    editor.SaveAs();
    QCOMPARE(choices, std::vector{CWordlistEditor::FileChoice::kSaveAs});
    QVERIFY(!editor.MemoMode());
    QCOMPARE(editor.windowTitle(), QString("Memo - Wordlist Editor"));
    QCOMPARE(f.Read("Memo.wlf"), std::string("pear\r\n"));
    QCOMPARE(refreshes, 1);
    // Outside the language folder nothing is refreshed.
    const std::string outside = f.folder.Path() + "outside.wlf";
    // The save itself succeeds; only the count stays at 1.
    QVERIFY(editor.Save(outside));
    QCOMPARE(refreshes, 1);
  }

  // The Bookstand cannot show a wordlist whose name (or whose wordbook's name)
  // the code page cannot hold, so Save As refuses it there; elsewhere, and in a
  // language whose code page holds the name, the file is written.
  void saveAsRefusesANameTheBookstandCannotShow() {
    struct Case {
      const char* name;
      int language;
      std::string where;  // below the program folder
      bool refused;
    };
    // The first three rows are refused: a list's name or its wordbook's name that the English code
    // page lacks, and a backslash in the name. The rest pass because the code page has the letter,
    // because the path is outside the language folder, because it is no .wlf file, or because the
    // Korean code page holds the characters.
    const Case cases[] = {
        {"english_wordlist", kEnglish, "English/\u65E5\u672C.wlf", true},
        {"english_wordbook", kEnglish, "English/\u65E5\u672C/words.wlf", true},
        {"backslash_in_name", kEnglish, "English/a\\b.wlf", true},
        {"accents_held", kEnglish, "English/Fr\u00FCchte.wlf", false},
        {"outside_the_language_folder", kEnglish, "\u65E5\u672C.wlf", false},
        {"not_a_wordlist", kEnglish, "English/\u65E5\u672C.txt", false},
        {"korean_held", kKorean, "Korean/\uD55C\uAD6D.wlf", false},
    };
    for (const Case& c : cases) {
      Folder f(c.language);
      const QString chosen = QString::fromStdString(f.folder.Path()) + QString(c.where.c_str());
      // The target's folder is made first, so a file that is absent afterwards is due to the
      // refusal and not to a missing folder.
      fs::create_directories(fs::u8path(chosen.toStdString()).parent_path());
      CWordlistEditor editor(f.windows, nullptr);
      // No t.wlf was written. A missing file in an existing folder opens as an empty list.
      QVERIFY(editor.OpenFile(f.Path("t.wlf")));
      editor.InsertWord("pear");
      editor.SetFileChooser([&](CWordlistEditor::FileChoice, const QString&) { return chosen; });
      editor.SaveAs();
      const std::string path = chosen.toStdString();
      // The file must exist exactly when the name was not refused, and the text counts as saved in
      // just the same cases.
      QVERIFY2(fs::exists(fs::u8path(path)) != c.refused, c.name);
      QVERIFY2(editor.IsModified() == c.refused, c.name);
      // A refusal gives one message naming the whole path; a success gives none.
      const std::vector<std::string> told =
          c.refused ? std::vector{MessageWith(msg::kNameBookstandCannotShow, path)}
                    : std::vector<std::string>{};
      QVERIFY2(f.ui.Texts() == told, c.name);
    }
  }

  void aFileThatCannotBeWrittenKeepsTheChanges() {
    Folder f;
    f.Write("t.wlf", "apple\r\n");
    CWordlistEditor editor(f.windows, nullptr);
    QVERIFY(editor.OpenFile(f.Path("t.wlf")));
    editor.InsertWord("pear");
    // A folder with the file's name makes writing fail. The editor then keeps its old path, its
    // title and the changed flag, so the text can still be saved elsewhere.
    fs::create_directory(f.Path("dir.wlf"));
    QVERIFY(!editor.Save(f.Path("dir.wlf")));
    QVERIFY(editor.IsModified());
    QCOMPARE(editor.Path(), f.Path("t.wlf"));
    QCOMPARE(editor.windowTitle(), QString("t - Wordlist Editor *"));
  }

  // A file that cannot be read is said so, whether it is opened (Edit
  // Wordlist on an item whose wordbook went away, a memo pad with a folder in
  // its place) or inserted; the editor keeps what it had. Nothing was said,
  // so Edit Wordlist did nothing, and the folder opened as an empty memo pad.
  void aFileThatCannotBeReadIsSaidSo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inserted");
    // The folder "Gone" does not exist, unlike the other two rows, where the path names a folder
    // instead of a file.
    QTest::addRow("wordbook_gone") << "Gone/t.wlf" << false;
    QTest::addRow("folder_as_memo_pad") << "English.mlf" << false;
    QTest::addRow("folder_inserted") << "English.mlf" << true;
  }
  void aFileThatCannotBeReadIsSaidSo() {
    QFETCH(QString, name);
    QFETCH(bool, inserted);
    Folder f;
    f.Write("t.wlf", "apple\r\n");
    // Made for every row, though only two of them use it; it takes the place of the memo pad's
    // file.
    fs::create_directory(f.Path("English.mlf"));
    const std::string path = f.Path(name.toStdString());
    CWordlistEditor editor(f.windows, nullptr);
    QVERIFY(editor.OpenFile(f.Path("t.wlf")));
    if (inserted) {
      editor.SetFileChooser([&](CWordlistEditor::FileChoice, const QString&) {
        return QString::fromStdString(path);
      });
      editor.InsertTextFile();
    } else {
      QVERIFY(!editor.OpenFile(path));
    }
    // Opening and inserting give the same single message, with the path that failed.
    QCOMPARE(f.ui.Texts(), std::vector<std::string>{MessageWith(msg::kCantOpenFile, path)});
    QCOMPARE(editor.Path(), f.Path("t.wlf"));
    QCOMPARE(editor.TextField()->toPlainText(), QString("apple\n"));
    QVERIFY(!editor.IsModified());
    // A failed opening must not create the missing wordbook as a side effect.
    QVERIFY(!fs::exists(f.Path("Gone")));
  }

  // The wordbook of the file went away (deleted on the Bookstand): saving
  // fails, and neither closing nor opening another file throws the text away.
  void aSaveThatFailsKeepsTheTextThroughCloseAndOpen() {
    Folder f;
    f.Write("Basic/t.wlf", "apple\r\n");
    f.Write("u.wlf", "kiwi\r\n");
    auto* editor = new CWordlistEditor(f.windows, nullptr);
    QPointer<CWordlistEditor> alive(editor);
    QVERIFY(editor->OpenFile(f.Path("Basic/t.wlf")));
    editor->InsertWord("pear");
    // Takes away the wordbook while the changed list is open, so every save to its path fails from
    // here on.
    fs::remove_all(f.Path("Basic"));
    editor->SetFileChooser([&](CWordlistEditor::FileChoice, const QString&) {
      return QString::fromStdString(f.Path("u.wlf"));
    });
    const std::string cantWrite = MessageWith(msg::kCantWriteData, f.Path("Basic/t.wlf"));
    // One answer for the close and one for opening another file. Each yes leads to a save that
    // fails, so each question is followed by its error message.
    f.ui.QueueAnswers({Answer::kYes, Answer::kYes});
    editor->show();
    QVERIFY(!editor->close());
    editor->OpenOther();
    QCOMPARE(f.ui.Texts(),
             (std::vector<std::string>{MessageText(msg::kAskSaveChangedWordlist), cantWrite,
                                       MessageText(msg::kAskSaveChangedWordlist), cantWrite}));
    // A deletion asked for with deleteLater waits in the event queue. Running it now shows that
    // the refused close did not ask for one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive);
    // The inserted word stands above "apple", and both are still there after two failed saves.
    QCOMPARE(editor->TextField()->toPlainText(), QString("pear\napple\n"));
    QCOMPARE(editor->Path(), f.Path("Basic/t.wlf"));
    QVERIFY(editor->IsModified());
    // With no, the user gives up the text, and the window closes without trying to save.
    f.ui.QueueAnswers({Answer::kNo});
    QVERIFY(editor->close());
    QTRY_VERIFY(!alive);
  }

  void closingAndOpeningAskToSave_data() {
    QTest::addColumn<bool>("answerYes");
    QTest::addRow("yes_saves") << true;
    QTest::addRow("no_keeps_the_file") << false;
  }
  // Asks the question twice, first when another file is opened over a changed list and then when
  // the window closes. Yes must write the changed list and no must leave the file's bytes alone.
  void closingAndOpeningAskToSave() {
    QFETCH(bool, answerYes);
    Folder f;
    f.Write("t.wlf", "apple\r\n");
    f.Write("u.wlf", "kiwi\r\n");
    // What t.wlf must hold after the first question: the new word on top after yes, the old
    // content after no.
    const std::string changed = answerYes ? "pear\r\napple\r\n" : "apple\r\n";
    {
      auto* editor = new CWordlistEditor(f.windows, nullptr);
      QPointer<CWordlistEditor> alive(editor);
      QVERIFY(editor->OpenFile(f.Path("t.wlf")));
      editor->InsertWord("pear");
      f.ui.QueueAnswers({answerYes ? Answer::kYes : Answer::kNo});
      editor->SetFileChooser([&](CWordlistEditor::FileChoice, const QString&) {
        return QString::fromStdString(f.Path("u.wlf"));
      });
      editor->OpenOther();
      // One question only, and u.wlf is opened after either answer.
      QCOMPARE(f.ui.Texts(), std::vector<std::string>{MessageText(msg::kAskSaveChangedWordlist)});
      QCOMPARE(f.Read("t.wlf"), changed);
      QCOMPARE(editor->TextField()->toPlainText(), QString("kiwi\n"));
      QCOMPARE(editor->windowTitle(), QString("u - Wordlist Editor"));
      editor->InsertWord("fig");
      // "fig" made the second list changed as well, so closing needs an answer of its own.
      f.ui.QueueAnswers({answerYes ? Answer::kYes : Answer::kNo});
      editor->show();
      editor->close();
      QCOMPARE(f.ui.Texts().size(), std::size_t{2});
      QCOMPARE(f.Read("u.wlf"), answerYes ? std::string("fig\r\nkiwi\r\n") : "kiwi\r\n");
      QTRY_VERIFY(!alive);  // it deletes itself
    }
  }

  // A character the language cannot hold, typed or pasted over a selection,
  // is refused and the text goes on as it was: still changed, with its Undo
  // steps, so closing asks to save it. The whole text was put back, which
  // cleared the changed flag, and the typed change was lost without a question.
  void aRefusedCharacterKeepsTheChangedText_data() {
    QTest::addColumn<bool>("pasted");
    QTest::addRow("typed") << false;
    QTest::addRow("pasted_over_a_selection") << true;
  }
  void aRefusedCharacterKeepsTheChangedText() {
    QFETCH(bool, pasted);
    Folder f;
    f.Write("t.wlf", "apple\r\npear\r\n");
    auto* editor = new CWordlistEditor(f.windows, nullptr);
    QPointer<CWordlistEditor> alive(editor);
    QVERIFY(editor->OpenFile(f.Path("t.wlf")));
    editor->show();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QPlainTextEdit* text = editor->TextField();
    // Column 4 is the end of "pear", so the typed letter makes it "pears". This is the change that
    // must outlive the refusal.
    PutCaret(text, 1, 4);
    QTest::keyClicks(text, QStringLiteral("s"));
    if (pasted) {
      PutCaret(text, 0, 1);
      // Selects characters 1 and 2 of "apple", the "pp". A refused paste must also leave the
      // selected letters in place.
      QTextCursor selection = text->textCursor();
      selection.setPosition(3, QTextCursor::KeepAnchor);
      text->setTextCursor(selection);
      // Two Cyrillic letters, which the English code page does not have.
      QApplication::clipboard()->setText(QString::fromUtf8("\u0436\u0443"));
      QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    } else {
      // The letter has no key of its own in Qt's list, so the event is sent with the text alone.
      QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString::fromUtf8("\u0436"),
                          Qt::NoModifier);
    }
    QCOMPARE(text->toPlainText(), QString("apple\npears\n"));
    QCOMPARE(editor->windowTitle(), QString("t - Wordlist Editor *"));
    // The caret goes back to where the edit began: 1 is the start of the selection, and 11 is the
    // end of "pears", after "apple", its line end and five letters.
    QCOMPARE(text->textCursor().position(), pasted ? 1 : 11);
    QVERIFY(text->document()->isUndoAvailable());
    f.ui.QueueAnswers({Answer::kYes});
    editor->close();
    // The question proves that the changed flag survived, and the saved file proves that the typed
    // letter did.
    QCOMPARE(f.ui.Texts(), std::vector<std::string>{MessageText(msg::kAskSaveChangedWordlist)});
    QCOMPARE(f.Read("t.wlf"), std::string("apple\r\npears\r\n"));
    QTRY_VERIFY(!alive);
  }

  // The keyboard alone: a word typed, Tab from the text to the buttons, and
  // Enter on "&S" saves the word as it was typed.
  void tabLeavesTheTextAndEnterPressesTheButton() {
    Folder f;
    f.Write("t.wlf", "apple\r\n");
    CWordlistEditor editor(f.windows, nullptr);
    QVERIFY(editor.OpenFile(f.Path("t.wlf")));
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.TextField()->setFocus();
    // The text ends with a line end, so the caret lands on the empty line below "apple" and the
    // word becomes a line of its own.
    editor.TextField()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.TextField(), QStringLiteral("kiwi"));
    // Tab must move the focus and not go into the text; a tab character would show up in the file
    // read at the end.
    QTest::keyClick(editor.TextField(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editor.MenuButton());
    QTest::keyClick(editor.MenuButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editor.SaveButton());
    QTest::keyClick(editor.SaveButton(), Qt::Key_Return);
    // Saving ends the last line too, though no Enter was typed after "kiwi".
    QCOMPARE(f.Read("t.wlf"), std::string("apple\r\nkiwi\r\n"));
  }

  // The buttons take no focus and the close box ends no typing: the last
  // kana typed is still pending when they act, and it goes with the text.
  void romajiStillPendingGoWithTheText_data() {
    QTest::addColumn<QString>("how");
    QTest::addRow("save_button") << "save";
    QTest::addRow("edit_button") << "edit";
    QTest::addRow("close_box") << "close";
  }
  // Leaves one syllable unfinished and then ends the typing in one of three ways. In each case the
  // whole word must arrive, in the word editor or in the file.
  void romajiStillPendingGoWithTheText() {
    QFETCH(QString, how);
    Folder f(kJapanese);
    f.Write("t.wlf", "");
    auto* editor = new CWordlistEditor(f.windows, nullptr);
    QPointer<CWordlistEditor> alive(editor);
    QVERIFY(editor->OpenFile(f.Path("t.wlf")));
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QPlainTextEdit* text = editor->TextField();
    text->setFocus();
    QTRY_VERIFY(text->hasFocus());
    QTest::keyClick(text, Qt::Key_H, Qt::ControlModifier);  // hiragana
    QTest::keyClicks(text, "neko");                         // こ is still pending
    // The Japanese text is expected as code page 949 bytes, both in the file and in the call to
    // the word editor.
    const std::string neko = FromUtf8("ねこ", CodePage::kCp949).value();
    if (how == "edit") {
      QTest::mouseClick(editor->EditButton(), Qt::LeftButton);
      QCOMPARE(f.windows.wordEditors.at(0).first, neko);
    } else if (how == "save") {
      QTest::mouseClick(editor->SaveButton(), Qt::LeftButton);
      QCOMPARE(f.Read("t.wlf"), neko + "\r\n");
    } else {
      f.ui.QueueAnswers({Answer::kYes});
      editor->close();
      QCOMPARE(f.ui.Texts(), std::vector<std::string>{MessageText(msg::kAskSaveChangedWordlist)});
      QCOMPARE(f.Read("t.wlf"), neko + "\r\n");
      QTRY_VERIFY(!alive);
    }
    // In the closing row the editor is already gone and the pointer is null, which delete accepts.
    // In the other rows this frees the editor while the windows it refers to still exist.
    delete alive.data();
  }

  void enterFromTheKeyboardFindsOnce() {
    Folder f;
    f.Write("t.wlf", "an apple\r\nApple pie\r\n");
    CWordlistEditor editor(f.windows, nullptr);
    QVERIFY(editor.OpenFile(f.Path("t.wlf")));
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.FindField()->lineEdit()->setFocus();
    editor.FindField()->lineEdit()->setText("apple");
    // The keyboard sends its keys to the focus widget: the combo box.
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus, editor.FindField());
    // The first Enter must stop at the "apple" in "an apple", at position 3. If both the combo box
    // and its edit field acted on the key, one press would already have moved to the second line.
    QTest::keyClick(focus, Qt::Key_Return);
    QCOMPARE(editor.TextField()->textCursor().selectionStart(), 3);
    QTest::keyClick(focus, Qt::Key_Return);
    QCOMPARE(editor.TextField()->textCursor().selectedText(), QString("Apple"));
    QCOMPARE(editor.TextField()->textCursor().blockNumber(), 1);
  }

  void findMovesThroughTheOccurrences() {
    Folder f;
    f.Write("t.wlf", "an apple\r\nApple pie\r\npear\r\n");
    CWordlistEditor editor(f.windows, nullptr);
    QVERIFY(editor.OpenFile(f.Path("t.wlf")));
    editor.show();
    QLineEdit* find = editor.FindField()->lineEdit();
    // Surrounding spaces are dropped and case is ignored, so this matches "apple" as well as
    // "Apple".
    find->setText("  APPLE ");
    QTest::keyClick(find, Qt::Key_Return);
    QTextCursor selection = editor.TextField()->textCursor();
    QCOMPARE(selection.selectedText(), QString("apple"));
    QCOMPARE(selection.selectionStart(), 3);
    // The search goes on after the current selection, so the second call finds the next occurrence
    // and not the same one.
    editor.Find();
    QCOMPARE(editor.TextField()->textCursor().selectedText(), QString("Apple"));
    QCOMPARE(editor.TextField()->textCursor().blockNumber(), 1);
    editor.Find();  // wraps to the first line
    QCOMPARE(editor.TextField()->textCursor().selectionStart(), 3);
    QVERIFY(f.ui.Texts().empty());
    // Three searches for one text leave one entry, trimmed but with the case as typed.
    QCOMPARE(editor.FindHistory(), std::vector<std::string>{"APPLE"});
    find->setText("pear");
    editor.Find();
    editor.Find();  // the only occurrence stays selected, without a message
    QCOMPARE(editor.TextField()->textCursor().selectedText(), QString("pear"));
    QVERIFY(f.ui.Texts().empty());
    // The newest search comes first, and the combo box's list has as many entries as the history.
    QCOMPARE(editor.FindHistory(), (std::vector<std::string>{"pear", "APPLE"}));
    QCOMPARE(editor.FindField()->count(), 2);
    // Only a text found nowhere, even after wrapping, brings a message.
    find->setText("plum");
    editor.Find();
    QCOMPARE(f.ui.LastText(), MessageText(msg::kCantFindWord));
  }

  // A line separator starts a new line as Enter does, whether typed
  // (Shift+Enter) or pasted (U+2028, as text copied from a web page or a word
  // processor may hold): a line broken inside its paragraph was two lines to
  // the commands but one to the caret, and a find with a selection on a later
  // line ended the program. One step of Undo takes a paste back whole.
  void aLineSeparatorStartsANewLine_data() {
    QTest::addColumn<bool>("pasted");
    QTest::newRow("Shift+Enter") << false;
    QTest::newRow("pasted") << true;
  }

  void aLineSeparatorStartsANewLine() {
    QFETCH(bool, pasted);
    Folder f;
    f.Write("t.wlf", "");
    CWordlistEditor editor(f.windows, nullptr);
    QVERIFY(editor.OpenFile(f.Path("t.wlf")));
    editor.show();
    QPlainTextEdit* text = editor.TextField();
    text->setFocus();
    if (pasted) {
      // Holds one line separator and one line feed, which must give three lines just as the typed
      // version does.
      QApplication::clipboard()->setText(QString::fromUtf8("ab\u2028cdefgh\nkiwikiwikiwi"));
      text->paste();
    } else {
      QTest::keyClicks(text, "ab");
      QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
      QTest::keyClicks(text, "cdefgh");
      QTest::keyClick(text, Qt::Key_Return);
      QTest::keyClicks(text, "kiwikiwikiwi");
    }
    // Each line has to be a block of its own, since the commands go by lines and the caret by
    // blocks.
    QCOMPARE(text->document()->blockCount(), 3);
    QCOMPARE(text->document()->findBlockByNumber(1).text(), QString("cdefgh"));
    QTextCursor selection(text->document()->findBlockByNumber(2));
    // Selects columns 8 to 10 of the third line. The second line has only 6 characters, so a
    // column applied to the wrong line would lie outside it.
    selection.setPosition(selection.position() + 8);
    selection.setPosition(selection.position() + 2, QTextCursor::KeepAnchor);
    text->setTextCursor(selection);
    editor.FindField()->lineEdit()->setText("plum");
    editor.Find();
    QCOMPARE(f.ui.LastText(), MessageText(msg::kCantFindWord));
    PutCaret(text, 2);
    // None of the three lines is registered. The search begins at the caret's own line, so it
    // stops there and not at "ab".
    editor.FindUnregisteredWords();
    QCOMPARE(text->textCursor().blockNumber(), 2);
    QCOMPARE(f.windows.wordEditors.back().first, std::string("kiwikiwikiwi"));
    if (pasted) {
      text->undo();
      QCOMPARE(text->toPlainText(), QString());
    }
  }

  void wordEditorOpensOnTheCaretLineAndUnregisteredWords() {
    Folder f;
    f.Write("t.wlf", "");
    CWordlistEditor editor(f.windows, nullptr);
    QVERIFY(editor.OpenFile(f.Path("t.wlf")));
    // The second line is empty and only "kiwi" is missing from the dictionary, which gives each
    // command below a line of its own to show.
    editor.TextField()->setPlainText("apple\n\nkiwi\npear");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    PutCaret(editor.TextField(), 0, 2);
    editor.EditButton()->click();
    // On an empty line there is no word to edit, so a message appears and no word editor is
    // opened.
    PutCaret(editor.TextField(), 1);
    editor.EditWordData();
    QCOMPARE(f.ui.LastText(), std::string(CWordlistEditor::kNoCaretWord));
    PutCaret(editor.TextField(), 3);
    editor.FindUnregisteredWords();  // from the caret's line, wrapping round
    QCOMPARE(editor.TextField()->textCursor().blockNumber(), 2);
    // A double click on a line opens the word editor on it.
    QTextCursor line(editor.TextField()->document()->findBlockByNumber(3));
    // cursorRect gives viewport coordinates, which is why the double click goes to the viewport.
    // Four pixels to the right the click falls on the word itself.
    const QRect at = editor.TextField()->cursorRect(line);
    QTest::mouseDClick(editor.TextField()->viewport(), Qt::LeftButton, {},
                       at.center() + QPoint(4, 0));
    using Opened = std::vector<std::pair<std::string, std::uint32_t>>;
    // Registered words come with their numbers and "kiwi" with kNoWord. The empty line left no
    // entry.
    QCOMPARE(f.windows.wordEditors,
             (Opened{{"apple", f.apple}, {"kiwi", kNoWord}, {"pear", f.pear}}));
    QCOMPARE(f.windows.wordEditorCallers.front(), &editor);
    // With both lines registered the search goes all the way round and ends in a message.
    editor.TextField()->setPlainText("apple\npear");
    editor.FindUnregisteredWords();
    QCOMPARE(f.ui.LastText(), MessageText(msg::kAllWordsRegistered));
  }

  void awkwardFilesOpenAndStayUntouched() {
    Folder f;
    // NUL bytes, CR-only line ends, a 10,000-character line, bytes Windows-1252 leaves undefined.
    const std::string bytes =
        std::string("ap\0ple\rpear\r", 12) + std::string(10000, 'z') + "\r\n\x81\x8d word\r\n";
    f.Write("odd.wlf", bytes);
    CWordlistEditor editor(f.windows, nullptr);
    QVERIFY(editor.OpenFile(f.Path("odd.wlf")));
    const QStringList lines = editor.TextField()->toPlainText().split('\n', Qt::SkipEmptyParts);
    // Two short lines, 10,000 / 50 = 200 pieces of the long one, and the last line. The NUL is
    // dropped, so the first line reads "apple".
    QCOMPARE(lines.size(), 2 + 200 + 1);
    QCOMPARE(lines.front(), QString("apple"));
    QCOMPARE(lines.at(2), QString(50, 'z'));
    // The last 8 bytes are the two undefined ones, a space, the four letters and the line end, so
    // both odd bytes come through the conversion unchanged.
    QCOMPARE(editor.TextBytes().substr(editor.TextBytes().size() - 8),
             std::string("\x81\x8d word\n"));
    // Splitting on opening changes only the text on screen: the file stays as it was and the list
    // does not count as changed. The message counts split lines, here 1, and not the pieces.
    QCOMPARE(f.Read("odd.wlf"), bytes);
    QVERIFY(!editor.IsModified());
    QCOMPARE(f.ui.Texts(), std::vector<std::string>{MessagePrintf(msg::kEditorLinesSplit, 1)});
    QVERIFY(editor.Save(f.Path("odd.wlf")));
    // The save writes CR LF throughout: 7 bytes for "apple" and 6 for "pear" make the 13 compared.
    QCOMPARE(f.Read("odd.wlf").substr(0, 13), std::string("apple\r\npear\r\n"));
    QVERIFY(f.Read("odd.wlf").ends_with("\r\n\x81\x8d word\r\n"));
  }
};

}  // namespace tallomere

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tallomere::WordlistEditorTest)
#include "wordlist_editor_test.moc"
