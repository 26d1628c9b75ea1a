/*
 * Checks the window, skin, button, tree, panel, title and edit controls by driving real widgets
 * and reading back their geometry, colours, text and signals. Functions ending in _data supply
 * rows that QtTest feeds one by one to the test of the same name. A settings store held in memory
 * is installed before the first test, so positions written by one panel can be read by the next.
 * Where a control answers through the event loop, the test waits for the result instead of reading
 * it at once.
 */
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "base/settings_store.h"
#include "ui/controls/badge_label.h"
#include "ui/controls/command_edit.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/qt_user_interface.h"
#include "ui/controls/screen_fit.h"
#include "ui/controls/skin.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/title_picture.h"
#include "ui/desk/bookstand_tree.h"
#include "ui/desk/statistic_panel.h"

namespace tallomere {

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void windowsAreFittedIntoTheScreen_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("fitted");
    const QRect area(0, 0, 1280, 1024);
    QTest::addRow("inside") << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
    // Too large both ways: the size is cut to 1280 x 1024, and the corner then has to be 0, 0.
    QTest::addRow("twice the scale") << QRect(100, 50, 1600, 1200) << QRect(0, 0, 1280, 1024);
    // The right edge would be at 1000 + 800 = 1800, so the left edge moves back to 1280 - 800 =
    // 480 and the size is kept.
    QTest::addRow("past the right edge") << QRect(1000, 50, 800, 600) << QRect(480, 50, 800, 600);
    QTest::addRow("above and left") << QRect(-300, -20, 800, 600) << QRect(0, 0, 800, 600);
  }

  void windowsAreFittedIntoTheScreen() {
    QFETCH(QRect, rect);
    QFETCH(QRect, fitted);
    QCOMPARE(FitIntoArea(rect, QRect(0, 0, 1280, 1024)), fitted);
  }

  void aShownDialogLargerThanTheScreenFitsIt() {
    KeepWindowsOnScreen(*qApp);
    QDialog dialog;
    dialog.setGeometry(-50, -50, 4000, 3000);
    dialog.show();
    // The frame is measured as well, so fitting only the inside of the dialog to the screen would
    // fail here.
    QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
  }

  void messageBoxesAreWideEnoughForTheirTitle() {
    const auto box =
        QtUserInterface::MakeMessageBox(MessageIcon::kQuestion, "Go?", QMessageBox::Ok, nullptr);
    const int title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                          .horizontalAdvance(QString("Tallomere 6.7"));
    QCOMPARE(box->windowTitle(), QString("Tallomere 6.7"));
    // The title's width is taken with the title bar's own font, since a long title does not widen
    // a message box by itself.
    QVERIFY2(box->sizeHint().width() >= title + 140,
             qPrintable(QString("%1 for a title of %2").arg(box->sizeHint().width()).arg(title)));
  }

  // QtTest calls this once before the first test and cleanupTestCase once after the last, so the
  // global pointer is cleared while settings_ still exists.
  void initTestCase() { SetSettingsStore(&settings_); }
  void cleanupTestCase() { SetSettingsStore(nullptr); }

  void skinIsLoadedWithItsPaper() {
    QCOMPARE(Skin().size(), QSize(500, 200));
    QVERIFY(!LoadProgramPicture("TOOLBARHI").isNull());
    QCOMPARE(LoadProgramPicture("TOOLBARHI").size(), QSize(12 * 43, 44));
    QCOMPARE(LoadProgramPicture("title").size(), QSize(350, 215));
  }

  void skinButtonCutsItsStateImage_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QRect>("source");
    // The piece at (100, 10), 20 x 10.
    QTest::addRow("row_up") << 0 << false << false << true << QRect(100, 10, 20, 10);
    QTest::addRow("row_pressed") << 0 << false << true << true << QRect(120, 10, 20, 10);
    // Style 3 has no disabled image, so a disabled button keeps showing the normal one.
    QTest::addRow("row_disabled") << 3 << false << false << false << QRect(100, 10, 20, 10);
    // Toggled on and not pressed is the third image of the row: 100 + 2 * 20 = 140.
    QTest::addRow("toggle_on_up") << 1 << true << false << true << QRect(140, 10, 20, 10);
    QTest::addRow("toggle_on_pressed") << 1 << true << true << true << QRect(160, 10, 20, 10);
    QTest::addRow("single_pressed") << 2 << false << true << true << QRect(100, 10, 20, 10);
    QTest::addRow("column_pressed") << 4 << false << true << true << QRect(100, 20, 20, 10);
    QTest::addRow("column_toggled") << 4 << true << false << true << QRect(100, 20, 20, 10);
    // A column steps downwards, so the third image starts at 10 + 2 * 10 = 30 with x unchanged.
    QTest::addRow("column_disabled") << 4 << false << false << false << QRect(100, 30, 20, 10);
  }
  void skinButtonCutsItsStateImage() {
    QFETCH(int, style);
    QFETCH(bool, toggle);
    QFETCH(bool, down);
    QFETCH(bool, enabled);
    QFETCH(QRect, source);
    CSkinButton button("x", nullptr);
    button.move(5, 6);
    button.SetSkin(100, 10, 20, 10, style, 0);
    QCOMPARE(button.geometry(), QRect(5, 6, 20, 10));  // resized, not moved
    button.SetToggle(toggle);
    button.setDown(down);
    button.setEnabled(enabled);
    QCOMPARE(button.SourceRect(), source);
  }

  void disabledCaptionGreysOnlyOnBlueFaces() {
    CSkinButton yellow("Go", nullptr);
    CSkinButton blue("Go", nullptr);
    // Face 1 belongs to the yellow set and face 4 to the blue one; only the second may turn grey
    // when disabled.
    yellow.SetSkin(0, 0, 56, 40, 0, 1);
    blue.SetSkin(0, 40, 56, 40, 0, 4);
    yellow.setEnabled(false);
    blue.setEnabled(false);
    QCOMPARE(yellow.CaptionColour(), QColor(102, 0, 0));
    QCOMPARE(blue.CaptionColour(), QColor(128, 128, 128));
    blue.setEnabled(true);
    QCOMPARE(blue.CaptionColour(), QColor(0, 0, 102));
  }

  void treePathsAndMarks() {
    CBookstandTree tree;
    QTreeWidgetItem* root = tree.AddItem(nullptr, "English", CBookstandTree::kRoot);
    QTreeWidgetItem* book = tree.AddItem(root, "Verbs", CBookstandTree::kClosedBook);
    QTreeWidgetItem* list = tree.AddItem(book, "Irregular", CBookstandTree::kWordlist);
    // The parts are joined with backslashes from the root down, and only a wordlist gets the .wlf
    // ending.
    QCOMPARE(CBookstandTree::GetItemPath(list), QString("English\\Verbs\\Irregular.wlf"));
    QCOMPARE(CBookstandTree::GetItemPath(book), QString("English\\Verbs"));
    QVERIFY(CBookstandTree::IsWordlist(list));
    QVERIFY(!CBookstandTree::IsWordlist(book));
    tree.ToggleMark(book);
    // A marked book is image 3 when closed and 5 when open, so expanding has to keep the mark
    // while changing the picture.
    QCOMPARE(CBookstandTree::ItemImage(book), 3);
    root->setExpanded(true);
    book->setExpanded(true);  // opening keeps the mark
    QCOMPARE(CBookstandTree::ItemImage(book), 5);
    book->setExpanded(false);
    QCOMPARE(CBookstandTree::ItemImage(book), 3);
    // Marking twice returns the wordlist to its unmarked image.
    tree.ToggleMark(list);
    tree.ToggleMark(list);
    QCOMPARE(CBookstandTree::ItemImage(list), 6);
    tree.ToggleMark(root);  // the root is not marked
    QCOMPARE(CBookstandTree::ItemImage(root), 0);
  }

  void panelDigits_data() {
    QTest::addColumn<unsigned>("number");
    QTest::addColumn<QString>("shown");
    QTest::addRow("zero") << 0u << "    0";
    QTest::addRow("ten") << 10u << "   10";
    QTest::addRow("thousands") << 1234u << " 1234";
    QTest::addRow("five_digits") << 20000u << "20000";
    // The display has five places, so higher digits are dropped: 123456 shows 23456.
    QTest::addRow("last_five_digits") << 123456u << "23456";
  }
  void panelDigits() {
    QFETCH(unsigned, number);
    QFETCH(QString, shown);
    QString text;
    // Glyph 10 is the blank used in front of a number; the others are the digits themselves.
    for (int g : CStatisticPanel::DigitGlyphs(number))
      text += g == 10 ? QChar(' ') : QChar('0' + g);
    QCOMPARE(text, shown);
  }

  void panelShowsNothingBeforeTheDeskAndLightsTheCurrentRows() {
    CStatisticPanel panel(nullptr);
    panel.UpdateStatisticPanel(0, nullptr);
    QVERIFY(!panel.HasPools());
    QCOMPARE(panel.RowText(3), QString());
    DeskState desk;
    desk.pools[5] = {1, 2};
    desk.pools[7] = {1};
    desk.wordCount = 2;
    // The value is 0x80 + 0x20 = 0xA0: bit 5 lights lamp 5 and bit 7 lights lamp 7, while bit 8 is
    // clear and lamp 8 stays dark.
    panel.UpdateStatisticPanel(0x0080 | (1 << 5), &desk);  // check-marked at level 5
    QCOMPARE(panel.RowText(5), QString("    2"));
    // Row 9 shows the desk's word count, which happens to equal the size of pool 5 here.
    QCOMPARE(panel.RowText(9), QString("    2"));
    QVERIFY(panel.LampLit(5) && panel.LampLit(7));
    QVERIFY(!panel.LampLit(8));
    panel.UpdateStatisticPanel(0x0100, nullptr);  // master mark: the M lamp only
    QVERIFY(panel.LampLit(8) && !panel.LampLit(5) && !panel.LampLit(7));
    QCOMPARE(CStatisticPanel::DisplayY(0), 86);
    QCOMPARE(CStatisticPanel::DisplayY(6), 8);
    QCOMPARE(CStatisticPanel::DisplayY(9), 135);
  }

  void panelPositionIsKeptAndCheckedAgainstTheScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    settings_.WriteInt("Statistic Panel", "LEFT", 40);
    settings_.WriteInt("Statistic Panel", "TOP", 30);
    {
      // The block ends the panel's life before the settings are read, because the moved position
      // must be stored by then.
      CStatisticPanel panel(nullptr);
      QCOMPARE(panel.pos(), QPoint(40, 30));
      panel.move(60, 70);
    }
    QCOMPARE(settings_.ReadInt("Statistic Panel", "LEFT", 0), 60);
    QCOMPARE(settings_.ReadInt("Statistic Panel", "TOP", 0), 70);
    // Both stored values lie outside the screen, so the panel falls back to its default place,
    // worked out from the screen size.
    settings_.WriteInt("Statistic Panel", "LEFT", screen.width() + 5);
    settings_.WriteInt("Statistic Panel", "TOP", -1);
    CStatisticPanel panel(nullptr);
    QCOMPARE(panel.pos(), QPoint(screen.width() - 108, screen.height() / 3));
  }

  void titlePictureEatsAKeyAndCloses() {
    QMainWindow owner;
    auto* edit = new QLineEdit(&owner);
    owner.setCentralWidget(edit);
    owner.show();
    CTitlePicture* picture = CTitlePicture::ShowTitlePicture(&owner);
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(350, 215));
    QVERIFY(!CTitlePicture::ShowTitlePicture(&owner));  // one at a time
    // The key is sent to the edit, not to the picture, so this shows that the picture catches keys
    // meant for its owner's fields.
    QTest::keyClick(edit, Qt::Key_A);
    QCOMPARE(edit->text(), QString());  // eaten
    // Closing may finish only in the event loop; the second key must wait for it or it would be
    // eaten too.
    QTRY_VERIFY(!CTitlePicture::Current());
    QTest::keyClick(edit, Qt::Key_B);
    QCOMPARE(edit->text(), QString("b"));
  }

  void commandEditPostsItsCommandOnEnter() {
    CCommandEdit edit(824);
    QSignalSpy posted(&edit, &CCommandEdit::commandPosted);
    QTest::keyClicks(&edit, "word");
    QTest::keyClick(&edit, Qt::Key_Return);
    // The command is posted, so the test lets the event loop run before it counts.
    QTRY_COMPARE(posted.count(), 1);
    QCOMPARE(posted.at(0).at(0).value<std::uint16_t>(), std::uint16_t(824));
    QCOMPARE(edit.text(), QString("word"));
  }

  void badgeFitsItsTextAndReportsClicks() {
    QWidget owner;
    CBadgeLabel label(2, &owner);
    label.SetTextAndFit(10, 20, "Noun");
    const QFontMetrics metrics(FaceFont("Arial", 14, QFont::Bold));
    QCOMPARE(label.geometry(),
             QRect(10, 20, metrics.horizontalAdvance("Noun") + 20, metrics.height()));
    QSignalSpy notices(&label, &CBadgeLabel::notice);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toInt(), CBadgeLabel::kCodeClicked);
    CBadgeLabel mark(3, &owner);
    mark.SetMark(-1);
    QCOMPARE(mark.Mark(), -1);
  }

 private:
  // Shared by the tests of this class; a test that depends on a stored value has to write it
  // first.
  MemorySettingsStore settings_;
};

}  // namespace tallomere

QTEST_MAIN(tallomere::ControlsTest)
#include "controls_test.moc"
