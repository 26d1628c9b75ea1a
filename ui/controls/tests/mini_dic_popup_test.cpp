/*
 * Drives the mini dictionary's pop-up note with key, mouse and timer events and checks what it
 * shows, where it stands and what closes it. Each test builds a MiniFolder, which writes and opens
 * a small mini dictionary and cleans up again in its destructor. The note is shared by the whole
 * program and reached through CMiniDicPopup::Current(), so one left open would carry over into the
 * next test. Keys are mostly sent to a separate text box, because the note has to act on input
 * meant for other widgets. Its effects outside itself are read from the settings, the dictionary
 * and the recorded window calls.
 */
#include "ui/controls/mini_dic_popup.h"

#include <QAction>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "base/language.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/mini_dictionary.h"
#include "dictionary/mini_dictionary_builder.h"
#include "dictionary/norl_voca.h"
#include "profile/startup.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/text_fields.h"

namespace tallomere {

namespace {

// A program folder with an open dictionary and a mini dictionary of
// apple, banana, cherry.
struct MiniFolder {
  // Declared first, so it is destroyed last: the folder outlives the other members, and the
  // destructor's body has closed the dictionaries by then.
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  testing::RecordingProgramWindows windows;
  QWidget owner;

  // `longest` is a fourth headword, when given.
  explicit MiniFolder(const std::string& longest = {}) {
    if (!OpenLanguageData(kEnglish)) qFatal("the language could not be opened");
    MiniDictionaryBuilder builder;
    std::vector<std::string> headwords = {"apple", "banana", "cherry"};
    if (!longest.empty()) headwords.push_back(longest);
    for (const std::string& headword : headwords) {
      CDicVoca entry;
      entry.headword = headword;
      // PartsText() shows these two flags as "n.vt.".
      entry.partFlags = kMiniNoun | kMiniTransitiveVerb;
      entry.entryText = std::string("a note on ") + headword;
      builder.Add(entry);
    }
    std::string error;
    // The open is tried only after a successful write, and any result but 0 counts as failure. The
    // error text comes from the write alone, so it says nothing about a failed open.
    if (!builder.Write(folder.Path() + "ekesdic.idx", error) || OpenMiniDic() != 0)
      qFatal("the mini dictionary could not be made: %s", error.c_str());
  }
  ~MiniFolder() {
    // The note was given `windows` and `owner`, so it is closed here, while both still exist, and
    // before the dictionary it pages through.
    CMiniDicPopup::CloseMiniDicPopup();
    CloseMiniDic();
    CloseDictionary(true);
  }
  // The mini dictionary of this one entry instead.
  void MakeMiniDicOf(const CDicVoca& entry) {
    // The same file is written again below, so the open dictionary is closed first and the new one
    // opened afterwards. Without that reopening, look-ups would not be made in the new entry.
    CloseMiniDic();
    MiniDictionaryBuilder builder;
    builder.Add(entry);
    std::string error;
    if (!builder.Write(folder.Path() + "ekesdic.idx", error) || OpenMiniDic() != 0)
      qFatal("the mini dictionary could not be made: %s", error.c_str());
  }
  // Gives null when no mini dictionary is open. `lineHeight` matters when the note has to go above
  // the word: its bottom row is then anchor.y() - lineHeight - 2.
  CMiniDicPopup* Show(const std::string& word, QPoint anchor = {100, 100}, int lineHeight = 15) {
    return CMiniDicPopup::ShowMiniDicPopup(windows, &owner, word, anchor, lineHeight);
  }
};

QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

}  // namespace

// The test runner calls the private slots in the order they are declared. A slot whose name ends
// in _data supplies the rows for the slot of the same name without that ending.
class MiniDicPopupTest : public QObject {
  Q_OBJECT

 private slots:
  void opensUnderTheWordWithTheEntry() {
    MiniFolder f;
    CMiniDicPopup* popup = f.Show("Bananas");  // the letters-only and suffix fall-backs
    QVERIFY(popup);
    QCOMPARE(CMiniDicPopup::Current(), popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->Headword(), QString("banana"));
    QCOMPARE(popup->PartsText(), QString("n.vt."));
    QCOMPARE(popup->EntryText(), QString("a note on banana"));
    QCOMPARE(popup->pos(), QPoint(100, 100));
    QCOMPARE(popup->width(), CMiniDicPopup::kWidth);
    QVERIFY(popup->height() > 24);
    // The starting time is 7000 ms; other tests count from it, as when one Page Down gives "(6
    // sec.)".
    QCOMPARE(popup->DisplayTimer()->interval(), 7000);
    // A new look-up replaces the note.
    CMiniDicPopup* second = f.Show("cherry");
    QCOMPARE(CMiniDicPopup::Current(), second);
    // This reads the first note after its replacement, so a replaced note must be hidden at once
    // but may not be deleted before control returns to the event loop.
    QVERIFY(!popup->isVisible());
    CloseMiniDic();
    // With the dictionary closed the look-up fails, and the note for "cherry" must not stay behind
    // as the current one.
    QVERIFY(!f.Show("apple"));
    QVERIFY(!CMiniDicPopup::Current());
  }

  // A headword too long for the top line is cut before the buttons, which
  // show as they do beside a short one.
  void aLongHeadwordLeavesTheButtonsClear() {
    MiniFolder f("pneumonoultramicroscopicsilicovolcanoconiosis");
    // Cuts out the button row, from 3 pixels left of the Previous button to the note's right edge:
    // the start kPreviousX - 3 plus the width kWidth - kPreviousX + 3 is exactly kWidth.
    auto buttons = [](CMiniDicPopup* popup) {
      return popup->grab().toImage().copy(CMiniDicPopup::kPreviousX - 3, 0,
                                          CMiniDicPopup::kWidth - CMiniDicPopup::kPreviousX + 3,
                                          CMiniDicPopup::kButtonTop + CMiniDicPopup::kButtonSize);
    };
    // The picture is taken before the next Show, which replaces this note.
    const QImage beside = buttons(f.Show("apple"));
    CMiniDicPopup* popup = f.Show("pneumonoultramicroscopicsilicovolcanoconiosis");
    // Only the drawing is cut; Headword() still gives the whole word.
    QCOMPARE(popup->Headword(), QString("pneumonoultramicroscopicsilicovolcanoconiosis"));
    QCOMPARE(buttons(popup), beside);
  }

  void staysOnTheScreen_data() {
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("expected");  // (-1: the right or bottom edge rule)
    const QRect area = WorkArea();
    QTest::addRow("inside") << QPoint(50, 60) << QPoint(50, 60);
    // QRect::right() is the last column inside the area, hence the + 1. With columns 0 to 799 and
    // a note 200 wide, x is 600 and the note covers 600 to 799.
    QTest::addRow("right_edge") << QPoint(area.right() - 40, 60)
                                << QPoint(area.right() - CMiniDicPopup::kWidth + 1, 60);
    QTest::addRow("left_of_the_screen") << QPoint(area.left() - 30, 60) << QPoint(area.left(), 60);
    QTest::addRow("above_the_screen") << QPoint(50, area.top() - 30) << QPoint(50, area.top());
    // Five pixels above the bottom there is no room below the word. The expected y depends on the
    // note's height, so -1 tells the test to check the bottom edge instead.
    QTest::addRow("bottom_edge_goes_above_the_word")
        << QPoint(50, area.bottom() - 5) << QPoint(50, -1);
  }
  void staysOnTheScreen() {
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, expected);
    MiniFolder f;
    CMiniDicPopup* popup = f.Show("apple", anchor, 15);
    QVERIFY(popup);
    QCOMPARE(popup->x(), expected.x());
    // For an anchor at y 594, the note placed above has its bottom row at 594 - 15 - 2 = 577,
    // which leaves the word's line uncovered.
    if (expected.y() >= 0)
      QCOMPARE(popup->y(), expected.y());
    else
      QCOMPARE(popup->geometry().bottom(), anchor.y() - 15 - 2);
  }

  void aLongEntryIsDrawnToItsEndAndKeptOnTheScreen() {
    MiniFolder f;
    CDicVoca entry;
    entry.headword = "long";
    // Gives 218 words before "lastline", enough to make the note taller than 420 pixels.
    for (int i = 0; i < 109; ++i) entry.entryText += "word word ";
    entry.entryText += "lastline";
    f.MakeMiniDicOf(entry);
    CMiniDicPopup* popup = f.Show("long", QPoint(20, 20));
    QVERIFY(popup);
    QLineEdit field;
    field.show();
    QTest::keyClick(&field, Qt::Key_PageDown);  // the display time's notice ends the text
    QVERIFY(popup->EntryText().endsWith("lastline\n(6 sec.)"));
    QVERIFY(popup->height() > 420);
    // The text's last lines, below 400 pixels, are drawn: ink down to a few
    // pixels above the bottom.
    const QImage picture = popup->grab().toImage();
    // Rows are scanned downwards and each dark pixel overwrites the value, so it ends as the
    // lowest row with ink, or -1 for a blank picture.
    int lowestInk = -1;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 100) lowestInk = y;
    QVERIFY2(lowestInk > popup->height() - 12, qPrintable(QString::number(lowestInk)));

    // Under a word where the note fits neither below nor above, its top stays
    // on the screen.
    const QRect area = WorkArea();
    const int height = popup->height();
    if (2 * height + 15 < area.height()) QSKIP("the screen has room for the note above the word");
    // In an area with rows 0 to 599 and a note 450 high, the anchor is at 599 - 450 + 30 = 179.
    // Below, the note would end at row 628; above, it would need 467 rows and has 179. So it is
    // put at the top.
    popup = f.Show("long", QPoint(20, area.bottom() - height + 30), 15);
    QVERIFY(popup);
    QCOMPARE(popup->y(), area.top());
  }

  void aQuickSecondRightClickShowsTheNoteAgain() {
    MiniFolder f;
    QWidget window;
    window.resize(300, 60);
    QLineEdit* field = MakeLineField(&window);
    field->setGeometry(0, 0, 200, 24);
    field->setText(QStringLiteral("banana split"));
    // The main window shows the note for a text box's look-up.
    QObject::connect(
        CKanaEdit::Of(field), &CKanaEdit::lookUpRequested, &window,
        [&f](const QString& word, const QPoint& point) { f.Show(word.toStdString(), point); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Through the window system, which makes the second press of a quick
    // pair a double click.
    QTest::mouseDClick(window.windowHandle(), Qt::RightButton, {}, QPoint(10, 12));
    QVERIFY(CMiniDicPopup::Current());
    QCOMPARE(CMiniDicPopup::Current()->Headword(), QString("banana"));
  }

  void keysPageCloseAndGoOn() {
    MiniFolder f;
    QLineEdit field;
    field.show();
    field.setFocus();
    QVERIFY(f.Show("banana"));
    CMiniDicPopup* popup = CMiniDicPopup::Current();
    QTest::keyClick(&field, Qt::Key_Right);
    QCOMPARE(popup->Headword(), QString("cherry"));
    QTest::keyClick(&field, Qt::Key_Right);  // at the end the entry stays
    QCOMPARE(popup->Headword(), QString("cherry"));
    // Two steps back from "cherry" pass "banana" and end on "apple".
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Left);
    QCOMPARE(popup->Headword(), QString("apple"));
    QVERIFY(field.text().isEmpty());  // the paging keys are eaten
    QTest::keyClick(&field, Qt::Key_Escape);
    QVERIFY(!CMiniDicPopup::Current());
    // Any other key closes the note and reaches the text box.
    QVERIFY(f.Show("banana"));
    QTest::keyClicks(&field, "x");
    QVERIFY(!CMiniDicPopup::Current());
    QCOMPARE(field.text(), QString("x"));
    // So does a key the window has as a shortcut, which then runs.
    QAction shortcut;
    shortcut.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    field.addAction(&shortcut);
    QSignalSpy ran(&shortcut, &QAction::triggered);
    // Qt matches a window shortcut only in the active window, so the key below would not trigger
    // the action before this.
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QVERIFY(f.Show("banana"));
    QTest::keyClick(&field, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(ran.count(), 1);
    QVERIFY(!CMiniDicPopup::Current());
  }

  void buttonsAndClicks() {
    MiniFolder f;
    CMiniDicPopup* popup = f.Show("banana");
    // Four pixels inside the button, clear of its edge.
    const int y = CMiniDicPopup::kButtonTop + 4;
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(CMiniDicPopup::kNextX + 4, y));
    QCOMPARE(popup->Headword(), QString("cherry"));
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(CMiniDicPopup::kPreviousX + 4, y));
    QCOMPARE(popup->Headword(), QString("banana"));
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(20, 40));  // elsewhere: closes
    QVERIFY(!CMiniDicPopup::Current());
    QWidget other;
    other.show();
    popup = f.Show("banana");
    // The click goes to another window, yet the note must notice it and close.
    QTest::mouseClick(&other, Qt::RightButton);
    QVERIFY(!CMiniDicPopup::Current());
  }

  void timerClosesAndPageKeysChangeIt() {
    MiniFolder f;
    QLineEdit field;
    field.show();
    CMiniDicPopup* popup = f.Show("apple");
    // Each press takes off a second: five bring 7 seconds down to 2, the lower limit, and the
    // other five change nothing.
    for (int i = 0; i < 10; ++i) QTest::keyClick(&field, Qt::Key_PageDown);
    QCOMPARE(popup->DisplayTimer()->interval(), 2000);
    QVERIFY(popup->EntryText().endsWith("\n(2 sec.)"));
    // The default of 0 shows that the 2000 was really stored.
    QCOMPARE(f.folder.SettingsStore().ReadInt("MiniDic", "Timer", 0), 2000);
    QTest::keyClick(&field, Qt::Key_PageUp);
    QCOMPARE(popup->DisplayTimer()->interval(), 3000);
    // The whole text is compared, so the new notice must replace "(2 sec.)" and not follow it.
    QCOMPARE(popup->EntryText(), QString("a note on apple\n(3 sec.)"));
    // The display time runs out (the timer's event, without waiting for it).
    QVERIFY(popup->DisplayTimer()->isActive());
    // QTimer ignores an event with another id, and its id is valid only while it runs, hence the
    // isActive() check first.
    QTimerEvent elapsed(popup->DisplayTimer()->timerId());
    QCoreApplication::sendEvent(popup->DisplayTimer(), &elapsed);
    QVERIFY(!CMiniDicPopup::Current());
  }

  void starPutsOnTheMemoAndAltCopiesIntoTheDictionary() {
    MiniFolder f;
    CMiniDicPopup* popup = f.Show("cherry");
    const QPoint star(CMiniDicPopup::kStarX + 4, CMiniDicPopup::kButtonTop + 4);
    QTest::mouseClick(popup, Qt::LeftButton, {}, star);
    QCOMPARE(f.windows.memos, std::vector<std::string>{"cherry"});
    QVERIFY(f.windows.wordEditors.empty());
    // FindWord gives -1 for a word not in the dictionary: a plain click on the star only adds the
    // memo.
    QCOMPARE(FindWord("cherry"), std::int64_t{-1});
    QVERIFY(!CMiniDicPopup::Current());

    popup = f.Show("cherry");
    QTest::mouseClick(popup, Qt::LeftButton, Qt::AltModifier, star);
    const std::int64_t number = FindWord("cherry");
    // Checked before the casts below, which would turn -1 into a huge word number.
    QVERIFY(number >= 0);
    CNorlVoca word;
    word.Load(static_cast<WordNumber>(number));
    QCOMPARE(word.meaning2, std::string("a note on cherry"));
    // Alt adds to the plain click's work: a second memo is put on as well as the word being
    // copied.
    QCOMPARE(f.windows.memos.size(), std::size_t{2});
    QCOMPARE(f.windows.wordEditors, (std::vector<std::pair<std::string, std::uint32_t>>{
                                        {"cherry", static_cast<std::uint32_t>(number)}}));
    // F3 with Alt on a registered word opens it, changing nothing.
    QLineEdit field;
    field.show();
    f.Show("cherry");
    QTest::keyClick(&field, Qt::Key_F3, Qt::AltModifier);
    QCOMPARE(f.windows.wordEditors.back().second, static_cast<std::uint32_t>(number));
    // The same number as before: the word was not registered a second time.
    QCOMPARE(FindWord("cherry"), number);
  }
};

}  // namespace tallomere

// The test class is declared in a .cpp file, so its moc output has to be included here; it holds
// the meta-object through which the runner finds the slots.
QTEST_MAIN(tallomere::MiniDicPopupTest)
#include "mini_dic_popup_test.moc"
