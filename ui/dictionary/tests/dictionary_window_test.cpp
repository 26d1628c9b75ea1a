#include "ui/dictionary/dictionary_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "study/study_actions.h"
#include "testing/qt/item_tooltip.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/qt/reference_picture.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/word_texts.h"

namespace tallomere {

using testing::ScriptedUserInterface;
using testing::TempProgramFolder;

namespace {

// A dictionary of the given spellings, numbered in order, and the window on it.
struct Fixture {
  // The window keeps references to doc and windows, so both are declared before it and outlive it.
  // The folder comes first and is therefore destroyed last.
  TempProgramFolder folder;
  ScriptedUserInterface ui;
  CNorlDoc doc;
  testing::RecordingProgramWindows windows;
  // Held by pointer because the window can be made only after the words and the profile are there,
  // and must go before the dictionary is closed.
  std::unique_ptr<CDictionaryWindow> window;

  explicit Fixture(const std::vector<std::string>& spellings, int language = kEnglish)
      : folder(language) {
    if (!OpenLanguageData(language)) qFatal("the language could not be opened");
    for (const std::string& spelling : spellings) {
      CNorlVoca word;
      word.spelling = spelling;
      if (RegisterWord(word) < 0) qFatal("could not register a word");
    }
    if (!doc.Open(ProfilePath())) qFatal("the profile could not be opened");
    // Keeps showing a word from reaching for its voice while the tests run.
    doc.soundOn = false;
    window = std::make_unique<CDictionaryWindow>(doc, windows, nullptr);
  }
  ~Fixture() {
    // The window goes first, so it never exists on a closed dictionary.
    window.reset();
    CloseDictionary(true);
  }
  // Goes through the line edit and the Enter key instead of calling the window's Find, so the key
  // handling is tested along with the search.
  void Find(const QString& text) {
    window->FindBox()->lineEdit()->setText(text);
    QTest::keyClick(window->FindBox()->lineEdit(), Qt::Key_Return);
  }
  QStringList Listed() const {
    QStringList out;
    for (int i = 0; i < window->WordList()->count(); ++i)
      out << window->WordList()->item(i)->text();
    return out;
  }
};

// Two digits make the order of spellings the order of numbers: w02 comes before w10. This holds up
// to 100 words, since w100 would sort between w10 and w11.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(QString::asprintf("w%02d", i).toStdString());
  return out;
}

}  // namespace

// Each test builds its own Fixture, so word numbers start at 0 again in every one of them.
class DictionaryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void findingAnUnregisteredSpellingListsAroundItAndSelectsNothing() {
    Fixture f(Numbered(60));
    // w105 would stand between w10 and w11. The list starts five words before that place, at w06,
    // and runs to w59, which makes 54 entries with w11 at index 5.
    f.Find("w105");
    QCOMPARE(f.Listed().size(), 54);
    QCOMPARE(f.Listed().first(), QString("w06"));
    QCOMPARE(f.Listed().at(5), QString("w11"));
    // Row -1 means no selection, since no entry has this spelling.
    QCOMPARE(f.window->WordList()->currentRow(), -1);
    // A text that finds nothing enters the history all the same.
    QCOMPARE(f.window->FindBox()->itemText(0), QString("w105"));
  }

  void findingTheFirstWordListsNoneBeforeAndShowsIt() {
    Fixture f(Numbered(10));
    // The blanks around the text must be dropped, or the word would not be found.
    f.Find("  w00 ");
    QCOMPARE(f.Listed().first(), QString("w00"));
    QCOMPARE(f.window->WordList()->currentRow(), 0);
    QCOMPARE(f.window->ShownWord().spelling, std::string("w00"));
  }

  void ofCaseTwinsTheOneRegisteredLastIsSelected() {
    Fixture f({"polish", "Polish"});
    f.Find("Polish");
    // The twin registered last, number 1, is listed first. Both searches end on it, whichever case
    // is typed.
    QCOMPARE(f.Listed(), QStringList({"Polish", "polish"}));
    QCOMPARE(f.window->ShownWord().number, 1u);
    f.Find("polish");
    QCOMPARE(f.window->ShownWord().number, 1u);
  }

  void aSpellingChangedBehindTheListIsRepaired() {
    Fixture f({"apple", "pear", "plum"});
    f.Find("apple");
    CNorlVoca pear;
    QCOMPARE(pear.Load(1), WordIo::kOk);
    pear.spelling = "quince";  // the header changes, the index entry stays
    QCOMPARE(pear.SaveHeader(), WordIo::kOk);
    // Selecting the entry loads word 1, whose spelling is now "quince" and no longer fits the
    // entry "pear". The window reports this, takes the entry out and keeps showing apple.
    f.window->WordList()->setCurrentRow(1);
    QCOMPARE(f.ui.LastText(), MessageText(msg::kRegistrationNotNormal));
    QCOMPARE(f.Listed(), QStringList({"apple", "plum"}));
    QCOMPARE(f.window->ShownWord().spelling, std::string("apple"));
  }

  void aListedWordChangedElsewhereIsListedAgain() {
    Fixture f({"apple", "pear", "plum"});
    f.window->ShowFor(0);
    CNorlVoca pear;
    QCOMPARE(pear.Load(1), WordIo::kOk);
    const std::string stored = pear.spelling;
    pear.spelling = "quince";
    // Unlike a bare SaveHeader, this is given the old spelling as well, so the index entry moves
    // along with the record.
    QCOMPARE(SaveChangedWord(pear, stored), ChangeResult::kSaved);
    // The list does not notice the change by itself. This call makes it fill again, with quince
    // now after plum.
    f.window->WordChanged(1);
    QCOMPARE(f.Listed(), QStringList({"apple", "plum", "quince"}));
    f.window->WordList()->setCurrentRow(2);
    QVERIFY(f.ui.Texts().empty());  // no repair message
    QCOMPARE(f.window->ShownWord().spelling, std::string("quince"));
  }

  // A word registered elsewhere (the word editor's new word, a mini-dictionary
  // entry copied in) whose place is inside the list joins it there; the entry
  // selected stays the shown word's. It was left out, so the list skipped it.
  void aWordRegisteredElsewhereJoinsTheList_data() {
    // The column names must match the names fetched in the test, because QFETCH looks them up by
    // name.
    QTest::addColumn<QString>("found");
    QTest::addColumn<int>("selected");
    QTest::newRow("the list at the shown word") << "apple" << 0;
    QTest::newRow("the list at an unregistered find text") << "kiwi" << -1;
  }
  void aWordRegisteredElsewhereJoinsTheList() {
    QFETCH(QString, found);
    QFETCH(int, selected);
    Fixture f({"apple", "pear", "plum"});
    // Makes apple the shown word and the window visible. The search for kiwi finds nothing, so
    // apple stays shown in the second row as well.
    f.window->ShowFor(0);
    f.Find(found);
    CNorlVoca kiwi;
    kiwi.spelling = "kiwi";
    // Three words are there already, numbered 0 to 2, so the new one gets 3.
    QCOMPARE(RegisterWord(kiwi), 3);
    f.window->WordChanged(3);
    QCOMPARE(f.Listed(), QStringList({"apple", "kiwi", "pear", "plum"}));
    QCOMPARE(f.window->WordList()->currentRow(), selected);
    QCOMPARE(f.window->ShownWord().spelling, std::string("apple"));
    // Proves that the new entry is bound to its word and is not just a line of text.
    f.window->WordList()->setCurrentRow(1);
    QCOMPARE(f.window->ShownWord().spelling, std::string("kiwi"));
  }

  void showingFromTheDeskShowsWordZero() {
    Fixture f({"apple", "pear"});
    // Word 1 is shown first, so that word 0 afterwards is a real change and not the state the
    // window started in.
    f.window->ShowWord(1);
    f.window->ShowFor(kNoWord);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.window->ShownWord().number, 0u);
    QCOMPARE(f.window->FindBox()->currentText(), QString("apple"));
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    QVERIFY(!f.window->isVisible());
  }

  void theMarksFollowTheStudyRecordAndNeedASpelling() {
    Fixture f({"apple", "pear"});
    // The number remains but has no spelling any more, so there is nothing to mark and both
    // buttons must be disabled.
    QCOMPARE(DeleteWord(1, "pear"), 0);
    f.window->ShowWord(1);
    QVERIFY(!f.window->Button('i')->isEnabled());
    QVERIFY(!f.window->Button('m')->isEnabled());
    f.window->ShowWord(0);
    QVERIFY(f.window->Button('i')->isEnabled());
    QVERIFY(!f.window->Button('i')->Toggle());
    QTest::mouseClick(f.window->Button('i'), Qt::LeftButton);
    QVERIFY(f.window->Button('i')->Toggle());
    // Read from the profile's study records, so the click must have reached the record and not
    // just the button.
    QCOMPARE(ReadStudyRecord(f.doc.StudyRecords(), 0).checkMark, 1);
    QTest::mouseClick(f.window->Button('m'), Qt::LeftButton);
    // The two marks never stay set together.
    QCOMPARE(ReadStudyRecord(f.doc.StudyRecords(), 0).masterMark, 1);
    // The button is compared with the record, so it must have been drawn anew after the other mark
    // was clicked.
    QCOMPARE(f.window->Button('i')->Toggle(),
             ReadStudyRecord(f.doc.StudyRecords(), 0).checkMark == 1);
  }

  // Tab goes through the find box, the list and the three boxes and round
  // again; Enter finds the find text wherever the focus is.
  void theKeyboardReachesEveryPartOfTheWindow() {
    Fixture f(Numbered(30));
    // Without the extended size the examples and the reference are hidden, and Tab could not reach
    // them.
    f.window->SetExtendedSize(true);
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.window->FindBox()->setFocus();
    QStringList order;
    // Five stops and a sixth step, which must be back at the find box.
    for (int i = 0; i < 6; ++i) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      // The focus may lie in an unnamed child, such as the line edit of a combo box. Its parent's
      // name then stands for it.
      order << (focus->objectName().isEmpty() ? focus->parentWidget()->objectName()
                                              : focus->objectName());
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(order, QStringList({"FindBox", "WordList", "MeaningsBox", "ExamplesBox",
                                 "ReferenceBox", "FindBox"}));
    QVERIFY(f.window->MeaningsBox()->toPlainText().isEmpty());  // no tab typed into it

    for (QWidget* focus :
         std::initializer_list<QWidget*>{f.window->WordList(), f.window->ReferenceBox()}) {
      // A different word for each box, so the second pass cannot succeed on what the first one has
      // left shown.
      const QString wanted = focus == f.window->WordList() ? "w20" : "w25";
      f.window->FindBox()->lineEdit()->setText(wanted);
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_Return);
      QCOMPARE(WordText(f.window->ShownWord().spelling), wanted);
    }
  }

  void theButtonsReachTheMainWindow() {
    Fixture f({"apple", "pear"});
    f.Find("pear");
    // Only typed, not looked up, so the find text and the shown word differ: R and * must take
    // "banana" without its blanks, while E must take pear.
    f.window->FindBox()->lineEdit()->setText(" banana ");
    QTest::mouseClick(f.window->Button('R'), Qt::LeftButton);
    QTest::mouseClick(f.window->Button('*'), Qt::LeftButton);
    QTest::mouseClick(f.window->Button('E'), Qt::LeftButton);
    QListWidget* list = f.window->WordList();
    const QPoint first = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, first);
    using Opened = std::pair<std::string, std::uint32_t>;
    // The plain double click opens apple, and the clicks with Shift add no editor. Those give a
    // single entry for the recorder instead.
    QCOMPARE(f.windows.wordEditors,
             std::vector<Opened>({{"banana", kNoWord}, {"pear", 1}, {"apple", 0}}));
    QCOMPARE(f.windows.memos, std::vector<std::string>({"banana"}));
    QCOMPARE(f.windows.recorderWords, std::vector<std::string>({"apple"}));
    QCOMPARE(f.windows.wordEditorCallers.front(), f.window.get());
  }

  void romajiStillPendingInTheFindBoxGoWithTheButtons() {
    Fixture f({}, kJapanese);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QLineEdit* find = f.window->FindBox()->lineEdit();
    find->setFocus();
    QTRY_VERIFY(find->hasFocus());
    find->clear();
    QTest::keyClick(find, Qt::Key_H, Qt::ControlModifier);  // hiragana
    // こ is still pending at each click.
    QTest::keyClicks(find, "neko");
    // The click has to complete the pending kana before the text is read, or the last syllable
    // would be missing or still in Latin letters.
    QTest::mouseClick(f.window->Button('R'), Qt::LeftButton);
    // The second button gets a fresh start, with the focus back in the box and the first text
    // cleared, so it has its own pending kana to complete.
    find->setFocus();
    find->clear();
    QTest::keyClicks(find, "neko");
    QTest::mouseClick(f.window->Button('*'), Qt::LeftButton);
    // The recorded texts are in code page 949 even with the Japanese language, so the UTF-8
    // literal is converted before comparing.
    const std::string neko = FromUtf8("ねこ", CodePage::kCp949).value();
    QCOMPARE(f.windows.wordEditors.at(0).first, neko);
    QCOMPARE(f.windows.memos, std::vector<std::string>({neko}));
  }

  void theBoxesAndTheExtendedSize() {
    Fixture f({});
    CNorlVoca word;
    word.spelling = "run";
    word.meaning = "go fast";
    word.meaning2 = "manage";
    word.example2 = "run a shop";
    word.reference = "see walk";
    QCOMPARE(RegisterWord(word), 0);
    f.window->ShowWord(0);
    // Each meaning gets its own line, in the order of the fields.
    QCOMPARE(f.window->MeaningsBox()->toPlainText(), QString("go fast\nmanage"));
    QCOMPARE(f.window->ExamplesBox()->toPlainText(), QString("run a shop\n"));
    QCOMPARE(f.window->ReferenceBox()->text(), QString("see walk"));
    QCOMPARE(f.window->height(), CDictionaryWindow::kShortHeight);
    f.window->SetExtendedSize(true);
    QCOMPARE(f.window->height(), CDictionaryWindow::kExtendedHeight);
    // The size is also noted in the profile, not just applied to the window.
    QVERIFY(f.doc.dictionaryExtended);
  }

  void theHistoryKeepsEachSpellingOnceAtTheTop() {
    Fixture f({"apple", "pear"});
    f.Find("pear");
    f.Find("APPLE");
    f.Find("Pear");
    QStringList history;
    for (int i = 0; i < f.window->FindBox()->count(); ++i)
      history << f.window->FindBox()->itemText(i);
    // "Pear" is the same entry as "pear", so it moves to the top and is not added again. The
    // entries carry the registered spelling, not the case that was typed.
    QCOMPARE(history, QStringList({"pear", "apple"}));
  }

  void refreshingTheDictionaryShowsTheWordAgain() {
    Fixture f({"apple", "pear"});
    f.window->ShowDictionaryWord(1);
    // The command asks before it starts, so the answer must be waiting when the menu entry is
    // triggered.
    f.ui.QueueAnswers({Answer::kOk});
    f.window->WindowMenu()->actions().at(1)->trigger();  // "&Refresh Dictionary(DB)..."
    QCOMPARE(f.ui.Progress().front().title, std::string("Arranging dictionary..."));
    QCOMPARE(f.window->ShownWord().spelling, std::string("pear"));
    QCOMPARE(f.Listed(), QStringList({"apple", "pear"}));
    QVERIFY(CheckDictionary().empty());
  }

  // A spelling or origin wider than the word area is cut there, and the area
  // then shows both whole as its tooltip; a word that fits has none.
  void aWordTooLongForItsAreaShowsWholeAsItsTooltip() {
    Fixture f({});
    CNorlVoca word;
    word.spelling = std::string(kMaxSpellingLength, 'w');
    word.origin = "Old English";
    // The same object is registered again with other texts. Word 1 has a short spelling and a wide
    // origin, and word 2 fits in both.
    QCOMPARE(RegisterWord(word), 0);
    word.spelling = "fig";
    word.origin = std::string(80, 'o');
    QCOMPARE(RegisterWord(word), 1);
    word.origin = "Latin";
    word.spelling = "kiwi";
    QCOMPARE(RegisterWord(word), 2);
    const auto* area = f.window->findChild<QWidget*>(QStringLiteral("WordArea"));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->ShowDictionaryWord(0);
    // The tooltip holds spelling and origin on two lines, even though only the spelling is too
    // wide here.
    QCOMPARE(area->toolTip(), QString::fromStdString(std::string(51, 'w') + "\nOld English"));
    // The word list, too narrow for it, shows it whole on a hover.
    QListWidget* list = f.window->WordList();
    // The list follows the index order, so word 0 with its 51 letters comes last, at row 2.
    QCOMPARE(f.Listed(), QStringList({"fig", "kiwi", QString(51, 'w')}));
    QCOMPARE(testing::ItemToolTip(list, list->model()->index(2, 0)), QString(51, 'w'));
    QCOMPARE(testing::ItemToolTip(list, list->model()->index(0, 0)), QString());
    f.window->ShowDictionaryWord(1);
    QCOMPARE(area->toolTip(), QString::fromStdString("fig\n" + std::string(80, 'o')));
    f.window->ShowDictionaryWord(2);
    // The tooltip of the word shown before must be taken away again, not just left unset.
    QCOMPARE(area->toolTip(), QString());
  }

  void drawsTheWordAsItsPicture() {
    Fixture f({});
    CNorlVoca word;
    word.spelling = "apple";
    word.pronunciation = "'Ap@l";
    word.origin = "Old English";
    word.meaning = "a round fruit";
    word.partBits = kNoun | kVerb;
    QCOMPARE(RegisterWord(word), 0);
    f.window->ShowDictionaryWord(0);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // The result is a description of the difference, empty when the picture matches, and is
    // printed as it is when the check fails.
    const QString problem = CompareWithReference(
        f.window->grab().toImage(), QFINDTESTDATA("reference") + "/dictionary_window.png", 0.03);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::DictionaryWindowTest)
#include "dictionary_window_test.moc"
