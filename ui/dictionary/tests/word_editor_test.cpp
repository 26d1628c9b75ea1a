#include "ui/dictionary/word_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <optional>

#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/pronunciation.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "study/study_actions.h"
#include "testing/file_size_limit.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/word_texts.h"
#include "ui/dictionary/dictionary_window.h"

namespace tallomere {

using testing::ScriptedUserInterface;
using testing::TempProgramFolder;

namespace {

// The main window's part: one editor, changes reach the dictionary window.
struct EditorWindows final : IProgramWindows {
  // Set by the fixture once the profile is open; OpenWordEditor dereferences it, so no editor can
  // be opened before that.
  CNorlDoc* doc = nullptr;
  // CWordEditor::Open fills this in. As a QPointer it turns null when the editor is destroyed,
  // which is how the tests see that an editor has closed.
  QPointer<CWordEditor> editor;
  // Null unless a test puts a dictionary window beside the editor; WordChanged checks for that
  // before passing the number on.
  CDictionaryWindow* dictionary = nullptr;
  // The numbers reported through WordChanged, in order and with repeats, so a test can tell one
  // report from two.
  std::vector<std::uint32_t> changed;
  std::vector<std::string> recorderWords;
  void OpenWordEditor(const std::string& spelling, std::uint32_t number, QWidget* caller) override {
    CWordEditor::Open(editor, *doc, *this, nullptr, spelling, number, caller);
  }
  void OpenVoiceRecorder(const std::string& spelling, QWidget*) override {
    recorderWords.push_back(spelling);
  }
  void OpenWordlistEditor(const std::string&) override {}
  void LookUpWord(const std::string&, const QPoint&, int) override {}
  bool AddWordMemo(const std::string&) override { return true; }
  void WordChanged(std::uint32_t number) override {
    changed.push_back(number);
    if (dictionary) dictionary->WordChanged(number);
  }
};

// The surroundings of one test. The order of the members matters: they are destroyed in reverse,
// so the windows go before the profile, and the folder holding the files goes last.
struct Fixture {
  TempProgramFolder folder;
  ScriptedUserInterface ui;
  CNorlDoc doc;
  EditorWindows windows;

  // Registers the spellings in the order given, so the position in the list is the word number.
  // The meaning is derived from the spelling, which lets a test recognise an untouched word: apple
  // has "meaning of apple".
  explicit Fixture(const std::vector<std::string>& spellings = {"apple", "polish"},
                   int language = kEnglish)
      : folder(language) {
    // A failure here ends the program through qFatal. A QVERIFY would only return from the
    // constructor, and the test would run on with half a fixture.
    if (!OpenLanguageData(language)) qFatal("the language could not be opened");
    for (const std::string& spelling : spellings) {
      CNorlVoca word;
      word.spelling = spelling;
      word.meaning = "meaning of " + spelling;
      if (RegisterWord(word) < 0) qFatal("could not register a word");
    }
    if (!doc.Open(ProfilePath())) qFatal("the profile could not be opened");
    windows.doc = &doc;
    // The setting is static and outlives an editor, and closingAChangedWord switches it on.
    // Turning it off here keeps the tests independent of the order they run in.
    CWordEditor::SetAutoSave(false);
  }
  ~Fixture() {
    // The editor refers to the profile and the dictionary, so it goes first. If it has already
    // closed, the pointer is null and the delete does nothing.
    delete windows.editor;
    CloseDictionary(true);
  }
  // Goes through the same call as the main window and returns whatever editor is open afterwards.
  // That is the earlier one if it stayed, or null if none could be opened, so a result that is not
  // null does not prove that the word asked for was loaded.
  CWordEditor* Open(const std::string& spelling, WordNumber number = kNoWord) {
    windows.OpenWordEditor(spelling, number, nullptr);
    return windows.editor;
  }
  // Replaces the text by single key events, so that whatever the field does with keys, such as
  // turning romaji into kana, also happens in the test. Tests that need to get past the keys use
  // insert, paste or setText instead.
  static void Type(QLineEdit* field, const QString& text) {
    field->clear();
    QTest::keyClicks(field, text);
  }
  // Loads the word afresh, so texts that are only in the editor do not show up in the result.
  static CNorlVoca Stored(WordNumber n) {
    CNorlVoca word;
    word.Load(n);
    return word;
  }
};

}  // namespace

class WordEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void aRegisteredSpellingOpensItsWordAnUnregisteredOneANewWord() {
    Fixture f;
    // The blanks around the spelling must not keep the registered word from being found.
    CWordEditor* editor = f.Open(" apple ");
    QVERIFY(editor && !editor->IsNewWord());
    QCOMPARE(editor->Record().number, 0u);
    QCOMPARE(editor->windowTitle(), QString("apple - Word Editor"));
    QCOMPARE(editor->Field(3)->text(), QString("meaning of apple"));
    f.ui.QueueAnswers({Answer::kOk});
    editor = f.Open("pear");
    QVERIFY(editor->IsNewWord());
    // 0 and 1 are taken by the fixture's words, so the new word is offered the next number.
    QCOMPARE(editor->Record().number, 2u);
    QCOMPARE(editor->windowTitle(), QString("pear (New) - Word Editor"));
    QVERIFY(editor->Field(3)->text().isEmpty());
    QVERIFY(f.ui.Texts().empty());  // apple was unchanged: nothing asked
    f.Open("1st");
    QCOMPARE(f.ui.LastText(), MessageText(msg::kSpellingCannotBeRegistered));
  }

  void savingANewWordConvertsItsPronunciation() {
    Fixture f;
    CWordEditor* editor = f.Open("cat");
    Fixture::Type(editor->Field(1), "kaet");
    Fixture::Type(editor->Field(3), "a small animal");
    QTest::mouseClick(editor->PartButton(0), Qt::LeftButton);
    QTest::mouseClick(editor->Button("&Save"), Qt::LeftButton);
    // The notation typed, "kaet", is replaced in the field as well as in the stored word, so the
    // user sees after saving what was kept.
    QCOMPARE(editor->Field(1)->text(), QString("kAet"));
    QVERIFY(!editor->IsNewWord());
    QCOMPARE(editor->windowTitle(), QString("cat - Word Editor"));
    const CNorlVoca stored = Fixture::Stored(2);
    QCOMPARE(stored.spelling, std::string("cat"));
    QCOMPARE(stored.pronunciation, std::string("kAet"));
    QCOMPARE(stored.meaning, std::string("a small animal"));
    QCOMPARE(stored.partBits, kNoun);
    QCOMPARE(FindWord("cat"), 2);
    // One save gives exactly one report, carrying the number the new word was stored under.
    QCOMPARE(f.windows.changed, std::vector<std::uint32_t>({2}));
  }

  void aCharacterOutsideTheCodePageIsRefusedAsItIsTyped() {
    Fixture f;
    CWordEditor* editor = f.Open("apple");
    editor->Field(3)->clear();
    // The é belongs to the English code page and is stored as the single byte E9. The Korean
    // syllable has no code there, so that insertion leaves no trace, while the "!" after it still
    // goes in.
    editor->Field(3)->insert(QString::fromUtf8("caf\u00e9 "));
    editor->Field(3)->insert(QString::fromUtf8("\ud55c"));  // a Korean syllable
    editor->Field(3)->insert(QStringLiteral("!"));
    QCOMPARE(editor->Field(3)->text(), QString::fromUtf8("caf\u00e9 !"));
    QCOMPARE(editor->SaveWord(), 0);
    QCOMPARE(Fixture::Stored(0).meaning, std::string("caf\xe9 !"));
    // An insertion is refused as a whole: k and t could be typed alone, but the field stays empty
    // because the character between them has no code.
    editor->Field(1)->insert(QString::fromUtf8("k\u0259t"));  // not a code of the font
    QVERIFY(editor->Field(1)->text().isEmpty());
  }

  // Lines pasted into a line field become one line, a blank for each line
  // break: a spelling with a line break in it was registered, a word that no
  // wordlist or memo line can hold.
  void linesPastedIntoALineFieldBecomeOneLine() {
    Fixture f;
    CWordEditor* editor = f.Open("apple");
    // Holds two line breaks, one of them the pair \r\n. The pair must give one blank, not two, and
    // the break at the end gives another: "green apple ".
    QGuiApplication::clipboard()->setText(QStringLiteral("green\r\napple\n"));
    editor->Field(0)->selectAll();
    editor->Field(0)->paste();
    // Without a selection the paste goes in at the cursor, here right after "apple", so no blank
    // separates the old text from the new.
    editor->Field(3)->end(false);
    editor->Field(3)->paste();
    QCOMPARE(editor->Field(0)->text(), QStringLiteral("green apple "));
    QCOMPARE(editor->Field(3)->text(), QStringLiteral("meaning of applegreen apple "));
    QCOMPARE(editor->SaveWord(), 0);
    // Saving trims the spelling, so its last blank is gone, while the meaning keeps the blank at
    // its end.
    QCOMPARE(Fixture::Stored(0).spelling, std::string("green apple"));
    QCOMPARE(Fixture::Stored(0).meaning, std::string("meaning of applegreen apple "));
  }

  // The two rows stand on either side of the limit: 51 bytes is the longest spelling that is
  // saved.
  void theSpellingLengthIsChecked_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("saved");
    QTest::newRow("51 bytes") << 51 << true;
    QTest::newRow("52 bytes") << 52 << false;
  }
  void theSpellingLengthIsChecked() {
    QFETCH(int, length);
    QFETCH(bool, saved);
    Fixture f;
    CWordEditor* editor = f.Open("apple");
    const QString spelling(length, 'x');
    Fixture::Type(editor->Field(0), spelling);
    // A spelling that is too long makes SaveWord return -1, and the field goes back to the stored
    // spelling, so the editor does not go on showing a text that was refused.
    QCOMPARE(editor->SaveWord(), saved ? 0 : -1);
    QCOMPARE(Fixture::Stored(0).spelling, saved ? spelling.toStdString() : std::string("apple"));
    QCOMPARE(editor->Field(0)->text(), saved ? spelling : QString("apple"));
    if (!saved) QCOMPARE(f.ui.LastText(), MessageText(msg::kSpellingNotProper));
  }

  void aChangeOfCaseSavesAndAnotherWordsSpellingIsRefused() {
    Fixture f;
    CWordEditor* editor = f.Open("polish");
    // Spellings are compared without regard to case, so "Polish" matches the word being edited.
    // That match must not count as a spelling already taken.
    Fixture::Type(editor->Field(0), "Polish");
    QCOMPARE(editor->SaveWord(), 0);
    QVERIFY(f.ui.Texts().empty());
    QCOMPARE(Fixture::Stored(1).spelling, std::string("Polish"));
    QCOMPARE(FindWord("polish"), 1);
    QVERIFY(CheckDictionary().empty());
    // The same comparison finds apple for "APPLE", and this time the match is a different word, so
    // the spelling is refused.
    Fixture::Type(editor->Field(0), "APPLE");
    // The result is 0 although the spelling was not stored; the message and the stored word show
    // the refusal.
    QCOMPARE(editor->SaveWord(), 0);
    QCOMPARE(f.ui.LastText(), MessageText(msg::kSpellingAlreadyRegistered));
    QCOMPARE(editor->Field(0)->text(), QString("Polish"));
    QCOMPARE(Fixture::Stored(1).spelling, std::string("Polish"));
  }

  // A new word's spelling refused on saving: the spelling the new word
  // started with goes back, and the other texts typed stay for the next try.
  void aRefusedSpellingOfANewWordGoesBackToItsFirstOne_data() {
    // The two refusals differ in what SaveWord returns, 0 for a spelling already registered and -1
    // for an improper one, but must leave the editor in the same state.
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("message");
    QTest::newRow("another word's") << "apple" << 0 << msg::kSpellingAlreadyRegistered;
    QTest::newRow("52 bytes") << QString(52, 'x') << -1 << msg::kSpellingNotProper;
  }
  void aRefusedSpellingOfANewWordGoesBackToItsFirstOne() {
    QFETCH(QString, spelling);
    QFETCH(int, result);
    QFETCH(int, message);
    Fixture f;
    CWordEditor* editor = f.Open("pear");
    Fixture::Type(editor->Field(3), "a fruit");
    Fixture::Type(editor->Field(0), spelling);
    QCOMPARE(editor->SaveWord(), result);
    QCOMPARE(f.ui.LastText(), MessageText(message));
    QCOMPARE(editor->Field(0)->text(), QString("pear"));
    QCOMPARE(editor->Field(3)->text(), QString("a fruit"));
    QVERIFY(editor->IsNewWord());
    // Nothing is typed between the two tries: the save now succeeds only because "pear" is back in
    // the field and the meaning was left alone.
    QCOMPARE(editor->SaveWord(), 0);
    QCOMPARE(Fixture::Stored(editor->Record().number).meaning, std::string("a fruit"));
    QCOMPARE(FindWord("pear"), static_cast<std::int64_t>(editor->Record().number));
  }

  // Opening another word after a changed word that cannot be saved (a full
  // disk, a spelling of another word) keeps the editor on the changed word
  // with its texts: the other word was loaded and the change lost. Once it
  // can be saved, the other word opens.
  void anotherWordWaitsWhileTheChangedOneCannotBeSaved_data() {
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("a full disk") << true;
    QTest::newRow("another word's spelling") << false;
  }
  void anotherWordWaitsWhileTheChangedOneCannotBeSaved() {
    QFETCH(bool, diskFull);
    Fixture f;
    CWordEditor* editor = f.Open("apple");
    Fixture::Type(editor->Field(3), "changed");
    if (!diskFull) Fixture::Type(editor->Field(0), "polish");
    // Answers the question whether to save the changed word; the save that follows is the one that
    // fails.
    f.ui.QueueAnswers({Answer::kOk});
    {
      // Limits files to the present size of the data file, so a save that has to make it grow
      // fails as on a full disk. The inner block ends the limit before the second try.
      const testing::FileSizeLimit full(std::filesystem::file_size(LanguageFile(".son")));
      if (diskFull) QVERIFY(full.Set());
      QCOMPARE(f.Open("polish"), editor);
    }
    // The last text is looked at because the question about saving came before it.
    QCOMPARE(f.ui.Texts().back(), diskFull ? MessageWith(msg::kCantWriteData, LanguageFile(".son"))
                                           : MessageText(msg::kSpellingAlreadyRegistered));
    QCOMPARE(editor->Record().number, 0u);
    QCOMPARE(editor->Field(3)->text(), QStringLiteral("changed"));
    QCOMPARE(Fixture::Stored(0).meaning, std::string("meaning of apple"));
    f.ui.QueueAnswers({Answer::kOk});
    // In the row with the taken spelling this try succeeds without retyping: the refusal put
    // "apple" back in the field, so only the changed meaning is left to save.
    QCOMPARE(f.Open("polish"), editor);
    QCOMPARE(editor->Record().number, 1u);
    QCOMPARE(Fixture::Stored(0).meaning, std::string("changed"));
  }

  // Escape closes the editor after its question; a save that fails (a full
  // disk) keeps it open with the user's texts.
  void closingAChangedWord_data() {
    // The answer is kept as an int so that -1 can stand for a question that should not be asked at
    // all.
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<bool>("saved");
    QTest::newRow("automatic save") << true << -1 << false << true;
    QTest::newRow("answered OK") << false << int(Answer::kOk) << false << true;
    QTest::newRow("answered Cancel") << false << int(Answer::kCancel) << false << false;
    QTest::newRow("answered OK, the disk full") << false << int(Answer::kOk) << true << false;
  }
  void closingAChangedWord() {
    QFETCH(bool, autoSave);
    QFETCH(int, answer);
    QFETCH(bool, diskFull);
    QFETCH(bool, saved);
    Fixture f;
    CWordEditor* editor = f.Open("apple");
    if (autoSave) QTest::mouseClick(editor->AutoSaveSwitch(), Qt::LeftButton);
    QCOMPARE(CWordEditor::AutoSave(), autoSave);
    if (answer >= 0) f.ui.QueueAnswers({static_cast<Answer>(answer)});
    Fixture::Type(editor->Field(3), "changed");
    {
      // The optional is filled only in the row that needs the limit, and is destroyed with the
      // block, so the stored word is read back without it.
      std::optional<testing::FileSizeLimit> full;
      if (diskFull) QVERIFY(full.emplace(std::filesystem::file_size(LanguageFile(".son"))).Set());
      QTest::keyClick(editor, Qt::Key_Escape);
    }
    if (diskFull) {
      QCOMPARE(f.ui.Texts().back(), MessageWith(msg::kCantWriteData, LanguageFile(".son")));
      // A closed widget may be waiting for its deferred deletion, and the QPointer would still be
      // set. Running those deletions first makes the next check tell an open editor from one about
      // to go.
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(f.windows.editor);  // still open
      QCOMPARE(editor->Field(3)->text(), QStringLiteral("changed"));
    } else {
      QTRY_VERIFY(!f.windows.editor);
      // With automatic saving nothing is asked; otherwise the question is the only text.
      QCOMPARE(f.ui.Texts().size(), autoSave ? 0u : 1u);
    }
    QCOMPARE(Fixture::Stored(0).meaning, saved ? std::string("changed") : "meaning of apple");
  }

  void deletingAWordResetsItsStudyRecordAndEmptiesTheDictionaryWindow() {
    Fixture f;
    // Declared after the fixture, so it is destroyed before the profile and the windows it was
    // given.
    CDictionaryWindow dictionary(f.doc, f.windows, nullptr);
    f.windows.dictionary = &dictionary;
    // Study records are kept by word number. The record for 0 is given values other than the
    // defaults, so that the comparison with StudyRecord{} at the end proves a reset.
    StudyRecord marked;
    marked.progress = 20;
    marked.checkMark = 1;
    WriteStudyRecord(f.doc.StudyRecords(), 0, marked);
    dictionary.ShowFor(kNoWord);
    QCOMPARE(dictionary.ShownWord().spelling, std::string("apple"));
    CWordEditor* editor = f.Open("apple");
    // The first DeleteWord gets No and the second Yes, so both outcomes are checked on the same
    // word.
    f.ui.QueueAnswers({Answer::kNo, Answer::kYes});
    editor->DeleteWord();
    QVERIFY(f.windows.editor);  // No: nothing changes
    QCOMPARE(FindWord("apple"), 0);
    editor->DeleteWord();
    QTRY_VERIFY(!f.windows.editor);
    QCOMPARE(FindWord("apple"), -1);
    QCOMPARE(ReadStudyRecord(f.doc.StudyRecords(), 0), StudyRecord{});
    // The window is never told directly: the deletion reaches it through
    // EditorWindows::WordChanged.
    QVERIFY(dictionary.ShownWord().spelling.empty());
    QVERIFY(!dictionary.Button('i')->isEnabled());
  }

  // Enter presses the command button that Tab has reached; on a field or a
  // two-state switch it saves the changed word.
  void enterPressesTheButtonTabReachedAndSavesElsewhere_data() {
    // A row names a button by its label and a field by its object name. The three flags also check
    // what must not happen: Enter on "&Voice", for instance, opens the recorder and leaves the
    // changed meaning unsaved.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("askedToDelete");
    QTest::addColumn<bool>("recorderOpened");
    QTest::newRow("a field") << "MeaningField" << true << false << false;
    QTest::newRow("&Save") << "&Save" << true << false << false;
    QTest::newRow("&Del.") << "&Del." << false << true << false;
    QTest::newRow("&Voice") << "&Voice" << false << false << true;
    QTest::newRow("the noun switch") << "&n" << true << false << false;
  }
  void enterPressesTheButtonTabReachedAndSavesElsewhere() {
    QFETCH(QString, focus);
    QFETCH(bool, saved);
    QFETCH(bool, askedToDelete);
    QFETCH(bool, recorderOpened);
    Fixture f;
    CWordEditor* editor = f.Open("apple");
    editor->show();
    editor->activateWindow();
    // A widget gets the keyboard focus only in an active window, so without this wait the check of
    // hasFocus below could fail.
    QVERIFY(QTest::qWaitForWindowActive(editor));
    Fixture::Type(editor->Field(3), "changed");
    // "&n" has to be tested first: it begins with & too and would otherwise be looked up among the
    // command buttons.
    QWidget* target = focus == "&n"           ? editor->PartButton(0)
                      : focus.startsWith('&') ? editor->Button(focus.toLatin1().constData())
                                              : editor->findChild<QWidget*>(focus);
    target->setFocus();
    QVERIFY(target->hasFocus());
    f.ui.QueueAnswers({Answer::kNo});  // keeps the word when asked to delete it
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(Fixture::Stored(0).meaning, saved ? std::string("changed") : "meaning of apple");
    // Rows without a question may have no text at all, so the list is checked before its last
    // entry is read.
    QCOMPARE(!f.ui.Texts().empty() && f.ui.LastText() == MessageText(msg::kAskDeleteWord),
             askedToDelete);
    QCOMPARE(f.windows.recorderWords == std::vector<std::string>{"apple"}, recorderOpened);
  }

  // A word whose data cannot be read (a damaged data file) is not opened: an
  // open editor stays on its word, and no empty editor opens, whose Save would
  // do nothing.
  void aWordThatCannotBeReadIsNotOpened() {
    Fixture f;
    // The files are closed before the data file is cut and opened again afterwards, so the words
    // are read from the damaged file.
    CloseDictionary(true);
    // The data file ends inside the last word's block: polish's.
    const std::string details = LanguageFile(".son");
    // One byte is enough: polish was registered last, so its block loses its end while apple,
    // stored before it, can still be read.
    std::filesystem::resize_file(details, std::filesystem::file_size(details) - 1);
    QVERIFY(OpenLanguageData(kEnglish));
    const std::string cantRead = MessagePrintf(msg::kCantReadWordData, "polish", 1);
    CWordEditor* editor = f.Open("apple");
    QCOMPARE(f.Open("polish", 1), editor);
    QCOMPARE(f.ui.LastText(), cantRead);
    QCOMPARE(editor->windowTitle(), QString("apple - Word Editor"));
    QCOMPARE(editor->Record().number, 0u);
    // Sets the QPointer to null, so the second half of the test starts with no editor open.
    delete editor;
    f.ui.ClearTexts();
    QVERIFY(!f.Open("polish", 1));
    QCOMPARE(f.ui.LastText(), cantRead);
  }

  void aNewWordCannotHaveAVoiceBeforeItIsSaved() {
    Fixture f;
    CWordEditor* editor = f.Open("pear");
    QTest::mouseClick(editor->Button("&Voice"), Qt::LeftButton);
    QCOMPARE(f.ui.LastText(), MessageText(msg::kSaveWordBeforeVoice));
    editor->DeleteWord();  // a new word: the editor just closes
    QTRY_VERIFY(!f.windows.editor);
    QCOMPARE(FindWord("pear"), -1);
  }

  // The editor goes to the right of the wordlist editor, level with its top, as long as it fits:
  // 100 + 240 gives x = 340, and y stays 50.
  void besideTheWordlistEditor_data() {
    QTest::addColumn<QRect>("wordlistEditor");
    QTest::addColumn<QPoint>("placed");
    // A 1280 x 1000 screen; the editor is 565 x 435.
    QTest::newRow("to the right, level") << QRect(100, 50, 240, 400) << QPoint(340, 50);
    // 800 + 240 + 565 is 1605, more than the 1280 available. The expected x is the one that
    // centres the editor: (1280 - 565) / 2 = 357, rounded down. The y is not affected.
    QTest::newRow("the pair too wide") << QRect(800, 50, 240, 400) << QPoint(357, 50);
    // The wordlist editor ends at 600 + 400 = 1000, the bottom of the screen, but the taller
    // editor would end at 1035. The expected y centres it, (1000 - 435) / 2 = 282, while x stays
    // 340.
    QTest::newRow("down to the bottom") << QRect(100, 600, 240, 400) << QPoint(340, 282);
  }
  void besideTheWordlistEditor() {
    QFETCH(QRect, wordlistEditor);
    QFETCH(QPoint, placed);
    QCOMPARE(CWordEditor::PlaceBesideWordlistEditor(wordlistEditor, QRect(0, 0, 1280, 1000)),
             placed);
  }

  void romajiStillPendingAreSavedWithTheWord_data() {
    QTest::addColumn<bool>("example");
    QTest::newRow("word field") << false;
    QTest::newRow("example field") << true;
  }
  void romajiStillPendingAreSavedWithTheWord() {
    QFETCH(bool, example);
    // Kana are stored in code page 949 for Japanese as well, so the expected text is converted the
    // same way before it is compared.
    Fixture f({FromUtf8("いぬ", CodePage::kCp949).value()}, kJapanese);
    CWordEditor* editor = f.Open("", 0);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QWidget* field = example ? static_cast<QWidget*>(editor->Example(0)) : editor->Field(0);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    if (example)
      QTest::keyClick(field, Qt::Key_H, Qt::ControlModifier);  // hiragana
    else
      editor->Field(0)->clear();  // hiragana, as the word begins with one
    // こ is still pending when Save is clicked.
    QTest::keyClicks(field, "neko");
    // The click has to complete the pending syllable before the fields are read; otherwise the
    // stored text would lack its last kana.
    QTest::mouseClick(editor->Button("&Save"), Qt::LeftButton);
    const std::string neko = FromUtf8("ねこ", CodePage::kCp949).value();
    QCOMPARE(example ? Fixture::Stored(0).example : Fixture::Stored(0).spelling, neko);
  }

  void longTextsAreKeptWholeWhenAnotherFieldIsSaved() {
    Fixture f;
    CNorlVoca word;
    QCOMPARE(word.Load(0), WordIo::kOk);
    // 32,767 is the default maximum length of a QLineEdit. A field that cut the text on loading
    // would store the shortened text with the next save, even if the user edited only the origin.
    const std::string meaning(33000, 'm');  // beyond 32,767
    word.meaning = meaning;
    word.reference = std::string(33000, 'r');
    word.store = kMainStore;
    QCOMPARE(word.Save(), WordIo::kOk);
    CWordEditor* editor = f.Open("apple");
    Fixture::Type(editor->Field(2), "Latin");  // origin
    QCOMPARE(editor->SaveWord(), 0);
    const CNorlVoca stored = Fixture::Stored(0);
    QCOMPARE(stored.origin, std::string("Latin"));
    QCOMPARE(stored.meaning.size(), meaning.size());
    QCOMPARE(stored.reference.size(), std::size_t{33000});
  }

  void examplesWithCrLfLineEndsAreUnchangedUntilEdited() {
    Fixture f;
    CNorlVoca word;
    QCOMPARE(word.Load(0), WordIo::kOk);
    // A QPlainTextEdit gives its text back with \n alone. Comparing that with the stored bytes
    // would make the word look changed as soon as it was opened.
    word.example = "An apple a day\r\nkeeps the doctor away.";
    word.store = kMainStore;
    QCOMPARE(word.Save(), WordIo::kOk);
    CWordEditor* editor = f.Open("apple");
    QVERIFY(!editor->IsChanged());
    // Kept for the last step, which puts this same text back after another one has been saved.
    const QString shown = editor->Example(0)->toPlainText();
    Fixture::Type(editor->Field(2), "Old English");  // origin
    QCOMPARE(editor->SaveWord(), 0);
    QCOMPARE(Fixture::Stored(0).example, word.example);
    editor->Example(0)->setPlainText("one\ntwo");
    QVERIFY(editor->IsChanged());
    QCOMPARE(editor->SaveWord(), 0);
    QCOMPARE(Fixture::Stored(0).example, std::string("one\ntwo"));
    // The text first shown, typed again after that save, is a change too.
    editor->Example(0)->setPlainText(shown);
    QVERIFY(editor->IsChanged());
    QCOMPARE(editor->SaveWord(), 0);
    QCOMPARE(WordText(Fixture::Stored(0).example), shown);
  }

  // A pronunciation stored by another way in (the tool, a data file) may hold
  // the typed notation or bytes no key types: left alone, it is no change and
  // stays as stored, and the field still takes typing.
  void aStoredPronunciationIsKeptUntilEdited_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("typed notation") << QByteArray("kaet");
    QTest::newRow("a control byte") << QByteArray("k\x01t");
  }
  void aStoredPronunciationIsKeptUntilEdited() {
    QFETCH(QByteArray, stored);
    Fixture f;
    CNorlVoca word;
    QCOMPARE(word.Load(0), WordIo::kOk);
    word.pronunciation = stored.toStdString();
    word.store = kMainStore;
    QCOMPARE(word.Save(), WordIo::kOk);
    CWordEditor* editor = f.Open("apple");
    QVERIFY(!editor->IsChanged());
    // With automatic saving off, a change would bring up the question. The empty list of texts
    // shows that the odd pronunciation was not taken for one.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!f.windows.editor);
    QVERIFY(f.ui.Texts().empty());

    editor = f.Open("apple");
    Fixture::Type(editor->Field(2), "Latin");  // origin
    QCOMPARE(editor->SaveWord(), 0);
    QCOMPARE(Fixture::Stored(0).pronunciation, stored.toStdString());
    QLineEdit* pronunciation = editor->Field(1);
    pronunciation->setFocus();
    pronunciation->end(false);
    QTest::keyClicks(pronunciation, "s");
    // The field holds the stored characters as they are, even the control byte, and the new key is
    // added at the end.
    QCOMPARE(pronunciation->text(), QString::fromLatin1(stored + "s"));
    QVERIFY(editor->IsChanged());
    QCOMPARE(editor->SaveWord(), 0);
    // Once edited, the whole text is converted, not only the letter added: the expected value is
    // the conversion of "kaets" in the first row.
    QCOMPARE(Fixture::Stored(0).pronunciation, ConvertPronunciation(stored.toStdString() + "s"));
  }

  // A data file may leave a tab at the end of a spelling: the untouched word
  // is no change; a spelling typed is trimmed.
  void aStoredSpellingIsKeptUntilEdited() {
    Fixture f({"apple", "plum\t"});
    // Opened by number with an empty spelling, so the tab plays no part in finding the word.
    CWordEditor* editor = f.Open("", 1);
    QVERIFY(!editor->IsChanged());
    Fixture::Type(editor->Field(2), "Latin");  // origin
    QCOMPARE(editor->SaveWord(), 0);
    QCOMPARE(Fixture::Stored(1).spelling, std::string("plum\t"));
    QVERIFY(!editor->IsChanged());
    // Differs from the stored spelling only in the character at its end, a blank for the tab. It
    // counts as a change, and the save then trims it to "plum".
    editor->Field(0)->setText("plum ");
    QVERIFY(editor->IsChanged());
    QCOMPARE(editor->SaveWord(), 0);
    QCOMPARE(Fixture::Stored(1).spelling, std::string("plum"));
    QCOMPARE(FindWord("plum"), 1);
  }

  // A Korean meaning taken in from a file of another code page holds bytes
  // that form no character: they are shown and saved back as they are.
  void bytesOutsideTheCodePageAreKeptWhenAnotherFieldIsSaved() {
    const std::string hangul = FromUtf8("한", CodePage::kCp949).value();
    Fixture f({hangul}, kKorean);
    CNorlVoca word;
    QCOMPARE(word.Load(0), WordIo::kOk);
    // Three ways for bytes to form no character in code page 949: E9 is a lead byte followed by a
    // blank, 80 is not a lead byte, and C7 stands at the end without a second byte. The valid
    // syllable between them must come through as well.
    const std::string meaning = "caf\xE9 \x80 " + hangul + " \xC7";
    word.meaning = meaning;
    word.store = kMainStore;
    QCOMPARE(word.Save(), WordIo::kOk);
    CWordEditor* editor = f.Open(hangul);
    QVERIFY(editor->Field(3)->text().startsWith("caf"));
    Fixture::Type(editor->Field(2), "Latin");  // origin
    QCOMPARE(editor->SaveWord(), 0);
    const CNorlVoca stored = Fixture::Stored(0);
    QCOMPARE(stored.origin, std::string("Latin"));
    // The comparison is byte for byte, so a replacement character for even one of the odd bytes
    // would fail it.
    QCOMPARE(stored.meaning, meaning);
  }

  void aFullDictionaryOpensWordZeroForANewWord() {
    Fixture f({"apple"});
    // Takes the remaining numbers up to kMaxWords - 1, so none is free for a new word. The headers
    // are written directly, without RegisterWord, and can therefore share the spelling "w"; only
    // their numbers matter here.
    for (WordNumber n = 1; n < kMaxWords; ++n) {
      CNorlVoca word;
      word.number = n;
      word.store = kMainStore;
      word.spelling = "w";
      QCOMPARE(word.SaveHeader(), WordIo::kOk);
    }
    CWordEditor* editor = f.Open("pear");
    QCOMPARE(f.ui.LastText(), MessageText(msg::kDictionaryFull));
    // With no number left the editor falls back to an existing word, apple at 0, and must not
    // present it as new, or a save would treat it as a word to be added.
    QVERIFY(!editor->IsNewWord());
    QCOMPARE(editor->Record().number, 0u);
    QCOMPARE(editor->Field(0)->text(), QString("apple"));
  }
};

}  // namespace tallomere

// Supplies main with a QApplication, which the widgets need, and runs the private slots as tests.
// Because the Q_OBJECT class is defined in a source file, the moc output has to be included below
// it.
QTEST_MAIN(tallomere::WordEditorTest)
#include "word_editor_test.moc"
