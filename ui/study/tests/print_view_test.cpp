/*
 * Qt tests that drive the Study screen as a user would, with keys, clicks, commands and bar
 * buttons, and check what follows from it. Apart from the options dialog test, they build a
 * StudyShelf from a few spellings and open a Screen on it, which runs the options step and leaves
 * the view ready. Results are read from three sides: the view's labels, bar and session, the
 * shelf's document and files, and the calls recorded by the shelf's windows, sounds and messages.
 * Document fields that the screen should find on entry are set before the Screen is made. Slide
 * show ticks are called directly, so no test waits for the timer.
 */
#include "ui/study/print_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "base/command_ids.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "study/study_actions.h"
#include "testing/qt/reference_picture.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/word_label.h"
#include "ui/study/study_bar.h"
#include "ui/study/study_options_dialog.h"
#include "ui/study/tests/study_shelf.h"
#include "voice/voice_store.h"

namespace tallomere {

using testing::Spellings;
using testing::StudyShelf;

namespace {

const std::string kEmptyMessage = MessageText(msg::kStudyWordlistEmpty);

// The Study screen in a window of its own, entered with the options the
// runner chooses (by default the dialog's items as they open, with OK).
struct Screen {
  // Qt parent of the view, which is therefore deleted with it. The view works on the shelf's
  // document and windows, so a test has to declare its shelf before its Screen, so that the shelf
  // is destroyed last.
  QWidget host;
  CPrintView* view = nullptr;

  // A runner that returns true stands for OK and may change the items first; one that returns
  // false stands for Cancel.
  explicit Screen(
      StudyShelf& shelf,
      std::function<bool(StudyOptionsItems&)> runner = [](StudyOptionsItems&) { return true; }) {
    host.resize(720, 520);
    view = new CPrintView(shelf.doc, shelf.windows, &host);
    view->setGeometry(0, 0, 720, 520);
    // Has to be set before the events are processed below, as the options step runs there. When
    // the constructor returns, the wordlist is built or, after a Cancel, still empty.
    view->SetOptionsRunner(std::move(runner));
    host.show();
    // The options dialog opens once the screen is in place.
    QCoreApplication::processEvents();
  }
  QString Word() const { return view->WordLabel()->Text(); }
  int Position() const { return view->Session().Position(); }
};

// Registers a tone as the word's voice; the tone's samples as they are played.
std::string RegisterTone(StudyShelf& shelf, const std::string& spelling) {
  // The wave file holds these samples as they are or in their stored form, depending on the voice
  // format in use. The plain samples are returned in both cases, because tests compare their size
  // with what the audio device played.
  const std::string plain = testing::SampleBytes(testing::ToneSamples(2000));
  shelf.folder.WriteFile(
      "v.wav", testing::WaveFile(CurrentVoiceFormat(),
                                 OldVoiceFormatActive() ? plain : testing::Stored(plain)));
  // QVERIFY leaves the function with a plain return, which a function returning a string cannot
  // do, so a failure here ends the whole run.
  if (RegisterVoiceFromWave(spelling, shelf.folder.Path() + "v.wav") != 0)
    qFatal("the voice of %s could not be registered", spelling.c_str());
  return plain;
}

int Count(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

}  // namespace

// QTest runs the private slots one by one and calls a slot once for each row of the slot with the
// same name and "_data". There is no shared setup or cleanup, so a test that opens something
// reached by free functions, such as the voice store, has to close it itself.
class PrintViewTest : public QObject {
  Q_OBJECT

 private slots:
  void optionsDialogOpensWithItsRules() {
    // A word with every bit set that the dialog shows.
    const StudyOptionsItems items = StudyOptionsDialogItems(0xC7FF, 7, 12);
    // The dialog is never shown or run; its controls can be read and set without that.
    CStudyOptionsDialog dialog(items, nullptr);
    QVERIFY(dialog.negativeIndices->isChecked() && dialog.indexZero->isChecked());
    QVERIFY(dialog.uppercase->isChecked() && dialog.duplicates->isChecked());
    QVERIFY(dialog.original->isChecked());  // the stored order is never shown
    QVERIFY(!dialog.maximumChecked->isChecked());
    QCOMPARE(dialog.maximumBox->value(), 100);
    QVERIFY(!dialog.maximumBox->isEnabled());
    // The tick alone enables the number box, through the connection made in the dialog's
    // constructor.
    dialog.maximumChecked->setChecked(true);
    QVERIFY(dialog.maximumBox->isEnabled());
    QCOMPARE(dialog.repeat->value(), 7);
    QCOMPARE(dialog.interval->value(), 12);
    QCOMPARE(dialog.repeat->minimum(), 1);
    QCOMPARE(dialog.repeat->maximum(), 30);
    QCOMPARE(dialog.interval->minimum(), 0);
    QCOMPARE(dialog.interval->maximum(), 50);
    // The captions have no member in the dialog, so they are found among its child labels.
    QStringList captions;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) captions << label->text();
    for (const char* caption : {"Repeat", "Interval"})
      QVERIFY2(captions.contains(QLatin1String(caption)), caption);
    dialog.random->setChecked(true);
    dialog.indexZero->setChecked(false);
    // The maximum is ticked too by now. The word read back differs from the opening 0xC7FF in two
    // bits, 0x0200 and 0x0008; the others survive the way through the dialog and back.
    QCOMPARE(StudyOptionsWord(dialog.Items()), 0xC5F7u);
  }

  void nothingIsBuiltUntilOk() {
    StudyShelf shelf({"apple", "pear"});
    // Cancel on entry: the screen is open, but it has no wordlist and the document is untouched.
    Screen screen(shelf, [](StudyOptionsItems&) { return false; });
    QVERIFY(screen.view->Session().Empty());
    QCOMPARE(screen.view->Bar()->countBox->text(), QStringLiteral("0"));
    QVERIFY(screen.view->WordLabel()->isHidden());
    QVERIFY(!shelf.doc.IsModified());
    // The next move tells why nothing is shown.
    QTest::keyClick(screen.view, Qt::Key_Right);
    QCOMPARE(shelf.ui.LastText(), kEmptyMessage);
  }

  void okStoresTheOptionsAndShowsTheFirstWord() {
    StudyShelf shelf({"pear", "apple", "plum"});
    // The runner plays the user: it changes the items in place and returns true for OK.
    Screen screen(shelf, [](StudyOptionsItems& items) {
      items.order = StudyOrder::kAlphabet;
      items.uppercase = true;
      items.maximumChecked = true;
      items.maximumBox = 2;
      items.repeat = 3;
      items.interval = 9;
      return true;
    });
    // Three words are on the shelf, and the maximum of 2 cuts the list.
    QCOMPARE(screen.view->Session().Count(), 2);
    QCOMPARE(screen.Word(), QStringLiteral("APPLE"));
    QCOMPARE(screen.view->Bar()->countBox->text(), QStringLiteral("2"));
    QCOMPARE(shelf.doc.studyOptions, 0x42FFu);
    QCOMPARE(shelf.doc.voiceRepeat, 3);
    QCOMPARE(shelf.doc.voiceInterval, 9);
    QVERIFY(shelf.doc.IsModified());
    // The desk keeps the word's dictionary number, not its place in the list. The first word shown
    // is apple, the second spelling given to the shelf, hence numbers[1].
    QCOMPARE(shelf.doc.desk.currentWord, shelf.numbers[1]);
    QVERIFY(screen.view->HasCurrentWord());
    QCOMPARE(screen.view->CurrentWord(), shelf.numbers[1]);
  }

  void aWordIsLaidOutItemUnderItem() {
    StudyShelf shelf({"apple"});
    Screen screen(shelf);
    CPrintView& v = *screen.view;
    QCOMPARE(v.NumberLabel()->pos(), QPoint(10, 16));
    QCOMPARE(v.NumberLabel()->Text(), QStringLiteral("1"));
    QCOMPARE(v.WordLabel()->pos(), QPoint(50, 16));
    QCOMPARE(v.ItemLabel(CPrintView::kOriginPart)->Text(), QStringLiteral("n.v.  Old apple"));
    QCOMPARE(v.ItemLabel(CPrintView::kReference)->Text(), QStringLiteral("reference of apple"));
    const QRect word = v.WordLabel()->geometry();
    const QRect pron = v.PronunciationRect();
    QVERIFY(!pron.isEmpty());
    // QRect::right() is the last pixel inside the rectangle, so right() + 1 is the first one past
    // it, and the 70 pixels are counted from there. bottom() works the same way in the checks
    // below.
    QCOMPARE(pron.left(), word.right() + 1 + 70);
    QCOMPARE(pron.bottom(), word.bottom());
    // Each item in a box from x 50 to the client width - 20, with its gaps.
    const int right = v.width() - v.ScrollBar()->width() - 20;
    struct Gap {
      CPrintView::Item item;
      int below;  // pixels from the bottom of the item before
    };
    // In screen order, because each distance counts from the item before. An item at y 100 that is
    // 20 high has bottom() 119, so with a gap of 15 the next one starts at 119 + 1 + 15 = 135.
    const Gap gaps[] = {{CPrintView::kMeaning, 15},
                        {CPrintView::kMeaning2, 13},
                        {CPrintView::kExample, 20},
                        {CPrintView::kExample2, 7},
                        {CPrintView::kReference, 13}};
    QCOMPARE(v.ItemLabel(CPrintView::kOriginPart)->y(), word.bottom() + 1 + 24);
    CWordLabel* before = v.ItemLabel(CPrintView::kOriginPart);
    for (const Gap& gap : gaps) {
      CWordLabel* label = v.ItemLabel(gap.item);
      QVERIFY(!label->isHidden());
      QCOMPARE(label->x(), 50);
      QCOMPARE(label->width(), right - 50);
      QCOMPARE(label->y(), before->geometry().bottom() + 1 + gap.below);
      // The next distance is measured from this item, so the chain has to move on with each round.
      before = label;
    }
    // Without origin the meaning starts 36 pixels below the word.
    v.ToggleItem(display_item::kOriginPart);
    // ToggleItem inverts the item's switch. The origin was showing above, so one call hides it,
    // and the meaning has to move up to its own distance from the word.
    QVERIFY(v.ItemLabel(CPrintView::kOriginPart)->isHidden());
    QCOMPARE(v.ItemLabel(CPrintView::kMeaning)->y(), word.bottom() + 1 + 36);
    // The 7 pixels between the meanings and the examples stay without a 2nd
    // meaning.
    v.ToggleItem(display_item::kMeaning2);
    QVERIFY(v.ItemLabel(CPrintView::kMeaning2)->isHidden());
    // 13 + 7 is 20, the same distance the example kept from the 2nd meaning while that was
    // showing.
    QCOMPARE(v.ItemLabel(CPrintView::kExample)->y(),
             v.ItemLabel(CPrintView::kMeaning)->geometry().bottom() + 1 + 13 + 7);
  }

  void newFontsAreTakenAndLaidOut() {
    StudyShelf shelf({"apple"});
    Screen screen(shelf);
    const int before = screen.view->WordLabel()->height();
    // The document is changed directly, so the view has to be told with FontsChanged(). The
    // negative height of -60 comes out as a font of 60 pixels.
    shelf.doc.fonts[16].height = -60;           // "(Study) Word"
    shelf.doc.fonts[19].colour = Rgb(1, 2, 3);  // "(Study) Meaning"
    screen.view->FontsChanged();
    QCOMPARE(screen.view->WordLabel()->TextFont().pixelSize(), 60);
    QVERIFY(screen.view->WordLabel()->height() > before);
    QCOMPARE(screen.view->ItemLabel(CPrintView::kMeaning)->TextColour(), QColor(1, 2, 3));
    // The 24 pixels are kept from the bottom of the word as it is now, so the items below have
    // moved down with the taller word.
    QCOMPARE(screen.view->ItemLabel(CPrintView::kOriginPart)->y(),
             screen.view->WordLabel()->geometry().bottom() + 1 + 24);
  }

  // A word wider than the screen and items reaching below it stay behind the
  // scroll bar and the study bar, which take the clicks there.
  void theBarsCoverTheItemsThatReachThem() {
    StudyShelf shelf({"pneumonoultramicroscopicsilicovolcanoconiosis"});
    Screen screen(shelf);
    CPrintView& v = *screen.view;
    // Enlarges the fonts of the study items together, so that the items reach below the study
    // bar's top edge and the word runs past the scroll bar.
    for (int item = 16; item < 24; ++item) shelf.doc.fonts[item].height = -60;
    v.FontsChanged();
    const auto* bar = v.findChild<QWidget*>(QStringLiteral("StudyBar"));
    // These two checks make sure the labels really reach under the bars. Without an overlap the
    // loops below would pass whatever the stacking order.
    QVERIFY(v.WordLabel()->geometry().right() > v.ScrollBar()->x());
    QVERIFY(v.ItemLabel(CPrintView::kReference)->geometry().bottom() > bar->y());
    for (int x = 0; x < v.width(); x += 20) {
      // childAt gives the topmost visible child at a point, so it would return a label if one lay
      // above the bar. The answer may also be a control inside the bar, hence the second
      // condition.
      const QWidget* atBar = v.childAt(x, bar->y() + 2);
      QVERIFY2(atBar == bar || bar->isAncestorOf(atBar), qPrintable(QString::number(x)));
    }
    for (int y = 0; y < bar->y(); y += 20)
      QCOMPARE(v.childAt(v.ScrollBar()->x() + 2, y), v.ScrollBar());
  }

  void keysAndMouseStep_data() {
    // The input is the name of a mouse action that the test knows, or else a key name as
    // QKeySequence reads it. The places count from 0 in a list of four words, so 3 is the last:
    // Left from 0 goes to 3 and Right from 3 goes to 0.
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addRow("right") << "Right" << 1 << 2;
    QTest::addRow("space") << "Space" << 1 << 2;
    QTest::addRow("enter") << "Return" << 1 << 2;
    QTest::addRow("down") << "Down" << 1 << 2;
    QTest::addRow("left") << "Left" << 1 << 0;
    QTest::addRow("left_wraps_to_last") << "Left" << 0 << 3;
    QTest::addRow("right_wraps_to_first") << "Right" << 3 << 0;
    QTest::addRow("home") << "Home" << 2 << 0;
    QTest::addRow("end") << "End" << 1 << 3;
    QTest::addRow("right_click") << "RightClick" << 1 << 2;
    QTest::addRow("left_click") << "LeftClick" << 2 << 1;
    // A double click is a press and then this event: each steps back once.
    QTest::addRow("double_click_event") << "DoubleClick" << 3 << 2;
    // The study bar keeps its own clicks, between its controls and on them.
    QTest::addRow("left_click_on_the_bar") << "BarLeftClick" << 2 << 2;
    // If the bar let a click through, the screen would step from 2 to 3 on a right click and to 1
    // on a left click. The expected 2 shows that neither happens.
    QTest::addRow("right_click_on_the_bar") << "BarRightClick" << 2 << 2;
    QTest::addRow("double_click_on_the_bar") << "BarDoubleClick" << 2 << 2;
    QTest::addRow("right_click_on_a_switch") << "SwitchRightClick" << 2 << 2;
  }
  void keysAndMouseStep() {
    QFETCH(QString, input);
    QFETCH(int, from);
    QFETCH(int, to);
    StudyShelf shelf({"a1", "a2", "a3", "a4"});
    // In delay mode the first press shows the meanings and does not step, which would upset the
    // expected places.
    shelf.doc.displaySwitches &= ~display_item::kDelay;
    Screen screen(shelf);
    screen.view->ShowWordAt(from);
    // A click on an item may pick a word in place of stepping. The point also lies above the study
    // bar, which starts at y 480 in a view 520 pixels high.
    const QPoint empty(600, 400);  // no item there
    if (input == "RightClick")
      QTest::mouseClick(screen.view, Qt::RightButton, {}, empty);
    else if (input == "LeftClick")
      QTest::mouseClick(screen.view, Qt::LeftButton, {}, empty);
    else if (input == "DoubleClick")
      QTest::mouseDClick(screen.view, Qt::LeftButton, {}, empty);
    else if (input.startsWith("Bar")) {
      // In the bar's own coordinates, half way down its 40 pixels.
      const QPoint between(660, 20);  // right of "bc"
      CStudyBar* bar = screen.view->Bar();
      if (input == "BarLeftClick")
        QTest::mouseClick(bar, Qt::LeftButton, {}, between);
      else if (input == "BarRightClick")
        QTest::mouseClick(bar, Qt::RightButton, {}, between);
      else
        QTest::mouseDClick(bar, Qt::LeftButton, {}, between);
    } else if (input == "SwitchRightClick")
      QTest::mouseClick(screen.view->Bar()->delaySwitch, Qt::RightButton, {}, QPoint(5, 5));
    else
      QTest::keyClick(screen.view, QKeySequence::fromString(input)[0].key());
    // Session, scroll bar and number label have to agree after a step. The label counts from 1, so
    // place 3 reads "4".
    QCOMPARE(screen.Position(), to);
    QCOMPARE(screen.view->ScrollBar()->value(), to);
    QCOMPARE(screen.view->NumberLabel()->Text(), QString::number(to + 1));
  }

  void scrollBarMovesByLinesAndPages() {
    StudyShelf shelf(Spellings(25));
    Screen screen(shelf);
    QScrollBar* bar = screen.view->ScrollBar();
    QCOMPARE(bar->maximum(), 24);
    QCOMPARE(bar->pageStep(), 3);
    // Slider actions move the bar without a mouse, so the test does not depend on how the style
    // draws its arrows and thumb. From place 0 a page of 3 leads to place 3, the fourth word.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(screen.Position(), 3);
    QCOMPARE(screen.Word(), QStringLiteral("word04"));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(screen.Position(), 4);
    // From place 4 the first page back gives 1 and the second would give -2, which is held at 0.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(screen.Position(), 0);  // held at the first word, no wrap
    // Stands for dragging the thumb to place 20.
    bar->setSliderPosition(20);
    bar->triggerAction(QAbstractSlider::SliderMove);
    QCOMPARE(screen.Position(), 20);
  }

  void delayModeShowsTheMeaningsOnTheFirstPress() {
    StudyShelf shelf({"apple", "pear"});
    shelf.doc.displaySwitches |= display_item::kDelay;
    Screen screen(shelf);
    CWordLabel* meaning = screen.view->ItemLabel(CPrintView::kMeaning);
    QVERIFY(meaning->isHidden());
    QVERIFY(!screen.view->ItemLabel(CPrintView::kOriginPart)->isHidden());
    QTest::keyClick(screen.view, Qt::Key_Right);
    // Each word takes two presses: at place 0 the first shows the meanings, and the second moves
    // to place 1 with its meanings hidden again.
    QCOMPARE(screen.Position(), 0);
    QVERIFY(!meaning->isHidden());
    QTest::keyClick(screen.view, Qt::Key_Right);
    QCOMPARE(screen.Position(), 1);
    QVERIFY(meaning->isHidden());
  }

  // A word that takes the place of one whose meanings were showing comes
  // without its meanings too.
  void delayModeStartsEveryWordHidden_data() {
    QTest::addColumn<QString>("how");
    QTest::addRow("dropped") << "drop";
    QTest::addRow("master_marked") << "master";
    QTest::addRow("deleted_from_the_dictionary") << "delete";
    QTest::addRow("inserted") << "insert";
  }
  void delayModeStartsEveryWordHidden() {
    QFETCH(QString, how);
    StudyShelf shelf({"apple", "pear", "plum"});
    shelf.doc.displaySwitches |= display_item::kDelay;
    Screen screen(shelf);
    CWordLabel* meaning = screen.view->ItemLabel(CPrintView::kMeaning);
    // The meanings have to be showing before the word is replaced; otherwise they would be hidden
    // afterwards in any case and the test would prove nothing.
    QTest::keyClick(screen.view, Qt::Key_Right);
    QVERIFY(!meaning->isHidden());
    if (how == "drop") {
      QTest::keyClick(screen.view, Qt::Key_Delete);
    } else if (how == "master") {
      screen.view->OnCommand(cmd::kMasterMark);
    } else if (how == "delete") {
      QCOMPARE(DeleteWord(shelf.numbers[0], "apple"), 0);
      // The dictionary was changed behind the view's back, so the view has to be told which word
      // number to look at again.
      screen.view->WordChanged(shelf.numbers[0]);
    } else {
      screen.view->InsertWord(shelf.numbers[2]);  // before the current word
    }
    // When apple leaves, pear moves into its place. The inserted plum takes that place itself and
    // becomes the word shown.
    QCOMPARE(screen.Word(), how == "insert" ? QStringLiteral("plum") : QStringLiteral("pear"));
    QVERIFY(meaning->isHidden());
    // The next press has to show the new word's meanings and stay on it. That proves the delay
    // itself began again, not just that the label was hidden.
    QTest::keyClick(screen.view, Qt::Key_Right);
    QVERIFY(!meaning->isHidden());
    QCOMPARE(screen.Word(), how == "insert" ? QStringLiteral("plum") : QStringLiteral("pear"));
  }

  void meaningSwitchedOffNeverAppears() {
    // The switch has to win in both modes: without delay, where a new word shows its meanings at
    // once, and with delay, where a press or a tick brings them out.
    for (const bool delay : {false, true}) {
      StudyShelf shelf({"apple", "pear"});
      if (delay) shelf.doc.displaySwitches |= display_item::kDelay;
      shelf.doc.displaySwitches &= ~display_item::kMeaning;
      Screen screen(shelf);
      CWordLabel* meaning = screen.view->ItemLabel(CPrintView::kMeaning);
      // With delay, the three presses show the meanings of apple, step to pear and show the
      // meanings there, so both kinds of press are covered.
      for (int press = 0; press < 3; ++press) {
        QVERIFY(meaning->isHidden());
        QTest::keyClick(screen.view, Qt::Key_Right);
      }
      screen.view->ToggleSlideShow();
      for (int tick = 0; tick < 3; ++tick) screen.view->SlideShowTick();
      QVERIFY(meaning->isHidden());
      // The 2nd meaning has its own switch, which is still on. It is showing here, so the first
      // meaning is hidden by its switch and not by the delay.
      QVERIFY(!screen.view->ItemLabel(CPrintView::kMeaning2)->isHidden());
    }
  }

  void switchesAndPeriodsAreStoredInTheProfile() {
    StudyShelf shelf({"apple"});
    // Set before the screen is made, so the first text of the bar has to come from the document.
    // The show period is the shorter one on purpose, for the delay switch to raise it.
    shelf.doc.showPeriod = 10;
    shelf.doc.showPeriod2 = 14;
    shelf.doc.displaySwitches = 0x067F & ~display_item::kDelay;
    Screen screen(shelf);
    CStudyBar* bar = screen.view->Bar();
    QCOMPARE(bar->showPeriodBox->text(), QStringLiteral("10"));
    // Delay on raises the shorter show period to the 2nd period.
    bar->delaySwitch->click();
    QVERIFY(shelf.doc.displaySwitches & display_item::kDelay);
    QVERIFY(bar->delaySwitch->Toggle());
    QCOMPARE(shelf.doc.showPeriod, 14);
    QCOMPARE(bar->showPeriodBox->text(), QStringLiteral("14"));
    bar->delaySwitch->click();
    QVERIFY(!(shelf.doc.displaySwitches & display_item::kDelay));
    // The period buttons step by 2 within 4..200.
    for (int i = 0; i < 10; ++i) bar->showPeriodDown->click();
    QCOMPARE(shelf.doc.showPeriod, 4);
    // The button has to start from the document's value: 198 goes to 200 with the first click, and
    // the second leaves it at 200.
    shelf.doc.showPeriod2 = 198;
    bar->secondPeriodUp->click();
    bar->secondPeriodUp->click();
    QCOMPARE(shelf.doc.showPeriod2, 200);
    QCOMPARE(bar->secondPeriodBox->text(), QStringLiteral("200"));
    // An item switch inverts its bit and shows it.
    bar->itemSwitches[0]->click();  // "p"
    QVERIFY(!(shelf.doc.displaySwitches & display_item::kPronunciation));
    QVERIFY(!bar->itemSwitches[0]->Toggle());
    // An empty rectangle is how the view tells that the pronunciation is not shown.
    QVERIFY(screen.view->PronunciationRect().isEmpty());
    QVERIFY(shelf.doc.IsModified());
  }

  void slideShowRunsOnOneTimer() {
    StudyShelf shelf({"a1", "a2", "a3"});
    shelf.doc.showPeriod = 4;
    shelf.doc.showPeriod2 = 14;
    shelf.doc.displaySwitches &= ~display_item::kDelay;
    Screen screen(shelf);
    CPrintView& v = *screen.view;
    v.ToggleSlideShow();
    QVERIFY(v.SlideShowRunning());
    QCOMPARE(v.Bar()->autoButton->text(), QStringLiteral("Stop"));
    // Starting the show steps to the next word at once, without waiting for a first tick.
    QCOMPARE(screen.Position(), 1);
    QCOMPARE(Count(shelf.events.sounds, "PAUSE"), 1);
    // Period 4 still waits half a second.
    QVERIFY(v.SlideTimer()->isActive());
    // Periods are in tenths of a second, so 4 would be 400 milliseconds; the timer is held at 500
    // as the least.
    QCOMPARE(v.SlideTimer()->interval(), 500);
    v.SlideShowTick();
    QCOMPARE(screen.Position(), 2);

    // Delay mode: the 2nd period alone, then the show period with the meanings.
    v.ToggleDelay();
    // Turning the delay on raises the show period from 4 to the 2nd period of 14, as the switch on
    // the bar does.
    QCOMPARE(shelf.doc.showPeriod, 14);
    // The show steps on from the last word, so place 2 wraps to 0. The new word comes without its
    // meanings and waits 14 tenths, 1400 milliseconds.
    v.SlideShowTick();
    QCOMPARE(screen.Position(), 0);
    QCOMPARE(v.SlideTimer()->interval(), 1400);
    QVERIFY(v.ItemLabel(CPrintView::kMeaning)->isHidden());
    // The second tick of a word keeps the place and brings the meanings. The wait is now the show
    // period, which was raised to 14 above and so gives 1400 again.
    v.SlideShowTick();
    QCOMPARE(screen.Position(), 0);
    QVERIFY(!v.ItemLabel(CPrintView::kMeaning)->isHidden());
    QCOMPARE(v.SlideTimer()->interval(), 1400);

    // Dialogs stop it.
    v.SetColourChooser([](const QColor&) { return QColor(); });
    v.ChangeBackgroundColour();
    QVERIFY(!v.SlideShowRunning());
    QVERIFY(!v.SlideTimer()->isActive());
    QCOMPARE(v.Bar()->autoButton->text(), QStringLiteral("Auto"));
    // The show is off at this point, so the toggle starts it again, to be stopped by the next
    // command. The same goes for the toggle before the study options.
    v.ToggleSlideShow();
    v.OnCommand(cmd::kWordEditor);
    QVERIFY(!v.SlideShowRunning());
    v.ToggleSlideShow();
    v.RunStudyOptions();
    QVERIFY(!v.SlideShowRunning());
  }

  void nextStopsTheShowBesideTheDictionaryWindow() {
    StudyShelf shelf({"a1", "a2", "a3"});
    shelf.doc.displaySwitches &= ~display_item::kDelay;
    Screen screen(shelf);
    screen.view->ToggleSlideShow();
    QTest::keyClick(screen.view, Qt::Key_Right);  // no dictionary window: on it goes
    QVERIFY(screen.view->SlideShowRunning());
    // Starting the show went from 0 to 1 and the key to 2.
    QCOMPARE(screen.Position(), 2);
    // From here on the shelf's windows report a dictionary window as shown, the one condition that
    // changes between the two key presses.
    shelf.windows.dictionaryShown = true;
    QTest::keyClick(screen.view, Qt::Key_Right);
    QVERIFY(!screen.view->SlideShowRunning());
    // The key that stops the show still steps, from the last place round to the first.
    QCOMPARE(screen.Position(), 0);
    screen.view->ToggleSlideShow();
    screen.view->Bar()->previousButton->click();
    QVERIFY(!screen.view->SlideShowRunning());
  }

  void nextOnAOneWordListShowsThatWordAgain() {
    StudyShelf shelf({"apple"});
    testing::VoiceTestEnvironment env;
    // The store has to be open before a voice can be registered in it.
    QCOMPARE(OpenVoiceStore(), 0);
    const std::string plain = RegisterTone(shelf, "apple");
    // No pause between the plays, so running until idle covers them all.
    shelf.doc.voiceInterval = 0;
    shelf.doc.displaySwitches &= ~display_item::kDelay;
    {
      // The screen lives in a block of its own, so that it is gone before the playback and the
      // voice store are closed below.
      Screen screen(shelf);
      env.RunUntilIdle();
      // Showing the first word on entry has already played its voice once. The number of samples'
      // bytes played tells how many plays there were.
      QCOMPARE(env.Audio().Played().size(), plain.size());
      QVERIFY(screen.view->IsCommandEnabled(cmd::kPlayVoice));
      QTest::keyClick(screen.view, Qt::Key_Right);
      env.RunUntilIdle();
      QCOMPARE(screen.Position(), 0);
      QCOMPARE(screen.Word(), QStringLiteral("apple"));
      // The played bytes were not cleared since the entry, so the step onto the same word adds a
      // second play to the first.
      QCOMPARE(env.Audio().Played().size(), 2 * plain.size());

      // Voice repeats: three plays, one after the other.
      shelf.doc.voiceRepeat = 3;
      env.Audio().ClearPlayed();
      // One press gives three plays, as the document's new repeat count is used without entering
      // the screen again.
      QTest::keyClick(screen.view, Qt::Key_Up);
      env.RunUntilIdle();
      QCOMPARE(env.Audio().Played().size(), 3 * plain.size());
      QCOMPARE(screen.view->VoiceRepeatCount(), 3);

      // Sounds off: nothing is played and the voice command is disabled.
      shelf.doc.soundOn = false;
      env.Audio().ClearPlayed();
      QTest::keyClick(screen.view, Qt::Key_Right);
      env.RunUntilIdle();
      QVERIFY(env.Audio().Played().empty());
      QVERIFY(!screen.view->IsCommandEnabled(cmd::kPlayVoice));
    }
    // Playback, voice store and play interval are reached through free functions and do not end
    // with the screen or the shelf. They are put back here for the tests that follow.
    VoiceDevice().ClosePlayback();
    CloseVoiceStore();
    SetVoicePlayInterval(0);
  }

  // "Uppercase Word" writes café as CAFÉ; a click on it plays café's voice
  // (voices are found by their ASCII letters lowered, so CAFÉ has none).
  void aWordInCapitalsPlaysItsOwnVoiceWhenClicked() {
    // One byte per letter, as the dictionary spells it: \xE9 is é in Latin-1. The label is
    // compared as Unicode, where É is U+00C9.
    const std::string cafe = "caf\xE9";
    StudyShelf shelf({cafe});
    testing::VoiceTestEnvironment env;
    QCOMPARE(OpenVoiceStore(), 0);
    const std::string plain = RegisterTone(shelf, cafe);
    shelf.doc.voiceInterval = 0;
    {
      Screen screen(shelf, [](StudyOptionsItems& items) {
        items.uppercase = true;
        return true;
      });
      QCOMPARE(screen.Word(), QStringLiteral("CAF\u00C9"));
      env.RunUntilIdle();
      // The play that came with showing the word is finished and forgotten first, so what is
      // counted below comes from the click alone.
      env.Audio().ClearPlayed();
      QTest::mouseClick(screen.view->WordLabel(), Qt::LeftButton, {}, QPoint(3, 3));
      env.RunUntilIdle();
      // As many bytes as the tone registered for the lower-case spelling, so it was found from the
      // word in capitals and played once.
      QCOMPARE(env.Audio().Played().size(), plain.size());
    }
    VoiceDevice().ClosePlayback();
    CloseVoiceStore();
    SetVoicePlayInterval(0);
  }

  void marksAndDropping() {
    StudyShelf shelf({"a1", "a2", "a3"});
    Screen screen(shelf);
    CPrintView& v = *screen.view;
    // Insert toggles the check mark: "(i)" in the check colour.
    QTest::keyClick(&v, Qt::Key_Insert);
    // Read from the study records, not from the screen, so the mark has been stored and not just
    // drawn.
    QVERIFY(ReadStudyRecord(shelf.doc.StudyRecords(), shelf.numbers[0]).checkMark);
    QCOMPARE(v.MarkLabel()->Text(), QStringLiteral("(i)"));
    QCOMPARE(v.NumberLabel()->TextColour(), QColor(127, 255, 255));
    // The plus key of the number pad takes the mark off again, and the number goes back to its
    // plain colour.
    QTest::keyClick(&v, Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(v.MarkLabel()->isHidden());
    QCOMPARE(v.NumberLabel()->TextColour(), QColor(255, 255, 255));

    // Delete drops the word with "DECCNT"; the next word takes its place.
    QTest::keyClick(&v, Qt::Key_Delete);
    QCOMPARE(v.Session().Count(), 2);
    // The place stays 0 and a2 moves up into it.
    QCOMPARE(screen.Word(), QStringLiteral("a2"));
    QCOMPARE(v.Bar()->countBox->text(), QStringLiteral("2"));
    QCOMPARE(Count(shelf.events.sounds, "DECCNT"), 1);

    // A master mark removes the word without the sound.
    v.OnCommand(cmd::kMasterMark);
    // a2 was the word shown, hence numbers[1]. The mark is stored in its record, and the word
    // leaves the list.
    QVERIFY(ReadStudyRecord(shelf.doc.StudyRecords(), shelf.numbers[1]).masterMark);
    QCOMPARE(v.Session().Count(), 1);
    QCOMPARE(screen.Word(), QStringLiteral("a3"));
    QCOMPARE(Count(shelf.events.sounds, "DECCNT"), 1);
    // The scroll bar runs from 0 to the number of words less one, so a single word leaves it
    // nothing to move.
    QCOMPARE(v.ScrollBar()->maximum(), 0);

    // The last master mark empties the list; the next move says so.
    v.OnCommand(cmd::kMasterMark);
    QVERIFY(v.Session().Empty());
    QVERIFY(v.WordLabel()->isHidden());
    QVERIFY(!v.IsCommandEnabled(cmd::kCheckMark));
    QVERIFY(!v.IsCommandEnabled(cmd::kPrintWordlist));
    // Cleared so that the count at the end takes in just the two messages that follow, one from
    // the key and one from the slide show, which refuses to start on an empty list.
    shelf.ui.ClearTexts();
    QTest::keyClick(&v, Qt::Key_Right);
    QCOMPARE(shelf.ui.LastText(), kEmptyMessage);
    v.ToggleSlideShow();
    QVERIFY(!v.SlideShowRunning());
    QCOMPARE(Count(shelf.ui.Texts(), kEmptyMessage), 2);
  }

  void wordsChangedElsewhereAreShownAgainOrLeave() {
    StudyShelf shelf({"a1", "a2", "a3"});
    Screen screen(shelf);
    // Makes a2 the word shown, with a1 before it and a3 after it, so that a deletion before the
    // current word and one of the word itself can both be tried.
    QTest::keyClick(screen.view, Qt::Key_Right);
    CNorlVoca changed;
    QCOMPARE(changed.Load(shelf.numbers[1]), WordIo::kOk);
    // Copied before the change: with a new meaning but the same spelling, the word must not be
    // handed to the recorder a second time.
    const std::vector<std::string> shown = shelf.windows.studyWordsShown;
    changed.meaning = "a new meaning";
    QCOMPARE(changed.Save(), WordIo::kOk);
    screen.view->WordChanged(shelf.numbers[1]);
    QCOMPARE(screen.view->ItemLabel(CPrintView::kMeaning)->Text(), QStringLiteral("a new meaning"));
    QCOMPARE(shelf.windows.studyWordsShown, shown);
    // Respelt, it is handed again to an open voice recorder, which would else
    // register its recording for a spelling no word has.
    changed.spelling = "a2b";
    // The word is saved under its new spelling, with the old one passed along to tell what
    // changed.
    QCOMPARE(SaveChangedWord(changed, "a2"), ChangeResult::kSaved);
    screen.view->WordChanged(shelf.numbers[1]);
    QCOMPARE(screen.Word(), QStringLiteral("a2b"));
    QCOMPARE(shelf.windows.studyWordsShown.size(), shown.size() + 1);
    QCOMPARE(shelf.windows.studyWordsShown.back(), std::string("a2b"));
    // Deleted from the dictionary: an earlier word goes quietly, the current
    // one like a dropped word.
    QCOMPARE(DeleteWord(shelf.numbers[0], "a1"), 0);
    screen.view->WordChanged(shelf.numbers[0]);
    QCOMPARE(screen.view->Session().Count(), 2);
    QCOMPARE(screen.Word(), QStringLiteral("a2b"));
    // With a1 gone the same word is first in the list, so its number goes from 2 to 1 while the
    // word on the screen stays.
    QCOMPARE(screen.view->NumberLabel()->Text(), QStringLiteral("1"));
    // Deleted under its new spelling, as a2 no longer exists. The word after it takes its place.
    QCOMPARE(DeleteWord(shelf.numbers[1], "a2b"), 0);
    screen.view->WordChanged(shelf.numbers[1]);
    QCOMPARE(screen.Word(), QStringLiteral("a3"));
    QCOMPARE(screen.view->Bar()->countBox->text(), QStringLiteral("1"));
  }

  void editorAndRecorderGetTheCurrentWord() {
    StudyShelf shelf({"apple", "pear"});
    Screen screen(shelf);
    QTest::keyClick(screen.view, Qt::Key_Right);
    screen.view->OnCommand(cmd::kWordEditor);
    screen.view->OnCommand(cmd::kVoiceRecorder);
    // The editor gets the spelling with the dictionary number, the recorder the spelling alone.
    QCOMPARE(shelf.windows.wordEditors,
             (std::vector<std::pair<std::string, std::uint32_t>>{{"pear", shelf.numbers[1]}}));
    QCOMPARE(shelf.windows.recorderWords, std::vector<std::string>{"pear"});
    // The recorder's "Next" moves the screen on; every word shown is offered
    // to an open recorder.
    screen.view->StepToNextWord();
    QCOMPARE(screen.Word(), QStringLiteral("apple"));
    // One entry for each word shown: apple on entry, pear after the key, and apple again when the
    // step wraps round. Opening the editor and the recorder adds none.
    QCOMPARE(shelf.windows.studyWordsShown, (std::vector<std::string>{"apple", "pear", "apple"}));
  }

  void backgroundColourIsChosenAndPainted() {
    StudyShelf shelf({"apple"});
    Screen screen(shelf);
    QColor offered;
    // Takes the place of the colour dialog: it keeps the colour it is offered, which should be the
    // one in use, and returns a fixed choice.
    screen.view->SetColourChooser([&](const QColor& current) {
      offered = current;
      return QColor(10, 120, 30);
    });
    screen.view->Bar()->backgroundButton->click();
    QCOMPARE(offered, QColor(0, 0, 64));
    QCOMPARE(shelf.doc.backgroundColour, Rgb(10, 120, 30));
    const QImage picture = screen.view->grab().toImage();
    // The point is bare background: left of the number label, which starts at x 10, and above the
    // study bar, which starts at y 480.
    QCOMPARE(QColor(picture.pixel(5, 470)), QColor(10, 120, 30));
    // Cancel keeps the colour.
    screen.view->SetColourChooser([](const QColor&) { return QColor(); });
    screen.view->ChangeBackgroundColour();
    QCOMPARE(shelf.doc.backgroundColour, Rgb(10, 120, 30));
  }

  void saveWordlistWritesTheListAndOpensIt() {
    StudyShelf shelf({"pear", "apple"});
    Screen screen(shelf);
    const std::string path = shelf.folder.Path() + "saved.wlf";
    QString folder;
    // Takes the place of the file dialog: it keeps the folder it is told to start in and returns
    // the path to save to.
    screen.view->SetSaveFileChooser([&](const QString& start) {
      folder = start;
      return QString::fromStdString(path);
    });
    screen.view->OnCommand(cmd::kSaveWordlist);
    QCOMPARE(folder.toStdString(), shelf.folder.LanguagePath());  // the Bookstand's root
    // The words stand in the order of the study list, one to a line, and every line, the last one
    // too, ends with CR and LF.
    QCOMPARE(testing::ReadBytes(path), std::string("pear\r\napple\r\n"));
    QCOMPARE(shelf.windows.editedLists, std::vector<std::string>{path});
    // A file that cannot be made: nothing written, nothing said, no editor.
    shelf.ui.ClearTexts();
    screen.view->SetSaveFileChooser([&](const QString&) {
      // The folder "missing" does not exist, so the file cannot be opened for writing.
      return QString::fromStdString(shelf.folder.Path() + "missing/x.wlf");
    });
    screen.view->SaveWordlist();
    QVERIFY(shelf.ui.Texts().empty());
    // Still the one list from the first save, so no further editor was opened.
    QCOMPARE(shelf.windows.editedLists.size(), std::size_t{1});
    // One whose writing fails (a full disk) is said, naming it; no editor.
    const std::string full = shelf.folder.Path() + "full.wlf";
    // Linux's /dev/full can be opened, but each write to it fails for want of space. The link
    // gives it a name in the test's folder, so the failure comes while writing and not while
    // opening.
    std::filesystem::create_symlink("/dev/full", full);
    screen.view->SetSaveFileChooser([&](const QString&) { return QString::fromStdString(full); });
    screen.view->SaveWordlist();
    QCOMPARE(shelf.ui.LastText(), MessageWith(msg::kCantWriteData, full));
    QCOMPARE(shelf.windows.editedLists.size(), std::size_t{1});
    // A name the Bookstand could not show is refused before anything is written.
    const std::string foreign = shelf.folder.LanguagePath() + "\u65E5\u672C.wlf";
    screen.view->SetSaveFileChooser(
        [&](const QString&) { return QString::fromStdString(foreign); });
    screen.view->SaveWordlist();
    QCOMPARE(shelf.ui.LastText(), MessageWith(msg::kNameBookstandCannotShow, foreign));
    // The refusal has to come before the file is opened, or an empty file would be left in the
    // folder.
    QVERIFY(!std::filesystem::exists(foreign));
    QCOMPARE(shelf.windows.editedLists.size(), std::size_t{1});
  }

  // Written over the Desk's wordlist, the list is what the Desk holds now: its
  // pools (and the statistic panel) count the words saved, not those before.
  void saveWordlistOverTheDesksWordlistRebuildsTheDesk() {
    StudyShelf shelf({"pear", "apple", "plum"});
    // The maximum of 2 makes the study list shorter than the desk's own wordlist of three, so the
    // save really changes what the desk holds.
    Screen screen(shelf, [](StudyOptionsItems& items) {
      items.maximumChecked = true;
      items.maximumBox = 2;
      return true;
    });
    QCOMPARE(shelf.doc.desk.wordCount, 3);
    const std::string desk = shelf.folder.LanguagePath() + "study.wlf";
    screen.view->SetSaveFileChooser([&](const QString&) { return QString::fromStdString(desk); });
    screen.view->SaveWordlist();
    QCOMPARE(testing::ReadBytes(desk), std::string("pear\r\napple\r\n"));
    QCOMPARE(shelf.doc.desk.wordCount, 2);
    // plum, the third word, is gone from the desk, as it was cut from the list that was saved.
    QCOMPARE(shelf.doc.desk.pools[3],
             (std::vector<WordNumber>{shelf.numbers[0], shelf.numbers[1]}));
    QCOMPARE(shelf.doc.desk.currentWord, shelf.numbers[0]);  // still the word shown
    QCOMPARE(shelf.windows.editedLists, std::vector<std::string>{desk});
  }

  void rightClickOnAWordLooksItUp() {
    StudyShelf shelf({"apple", "pear"});
    Screen screen(shelf);
    CWordLabel* meaning = screen.view->ItemLabel(CPrintView::kMeaning);
    // x 3 lies within the first word of the text, so that word is the one looked up.
    QTest::mouseClick(meaning, Qt::RightButton, {}, QPoint(3, meaning->height() / 2));
    QCOMPARE(shelf.windows.lookUps, std::vector<std::string>{"meaning"});
    // A click that picks a word is used up by the label; if it also reached the screen, the place
    // would be 1.
    QCOMPARE(screen.Position(), 0);  // picked: no step
    // Nothing to pick (the number label): the click steps on.
    QTest::mouseClick(screen.view->NumberLabel(), Qt::RightButton, {}, QPoint(2, 2));
    QCOMPARE(screen.Position(), 1);
  }

  void popupTicksTheMarksOfTheCurrentWord() {
    StudyShelf shelf({"apple"});
    Screen screen(shelf);
    std::vector<std::uint16_t> run;
    // The popup gets two functions: one that receives the command of a chosen entry, which here
    // just notes it, and one that gives the screen whose marks are to be ticked.
    QMenu* popup = MakeStudyPopup(
        &screen.host, [&](std::uint16_t c) { run.push_back(c); },
        [&]() -> IScreen* { return screen.view; });
    QStringList texts;
    for (QAction* a : popup->actions())
      if (!a->isSeparator()) texts << a->text();
    QCOMPARE(texts,
             QStringList({"&Check Mark\tCtrl+Ins", "&Master Mark\tCtrl+Del",
                          "&Study Options...\tAlt+O", "&Print Wordlist...", "Sa&ve Wordlist..."}));
    screen.view->ToggleCheckMark();
    // The ticks are set when the popup is about to open. It is never opened here, so the signal is
    // sent by hand.
    emit popup->aboutToShow();
    QVERIFY(popup->actions().at(0)->isChecked());
    QVERIFY(!popup->actions().at(1)->isChecked());
    // The command is noted in run and goes no further, so choosing the entry does not change the
    // mark in this test.
    popup->actions().at(0)->trigger();
    QCOMPARE(run, std::vector<std::uint16_t>{cmd::kCheckMark});
  }

  // The Study screen with a word shown, against its reference picture.
  void referencePicture() {
    StudyShelf shelf({"apple"});
    Screen screen(shelf);
    // No layout ties the view to its host, so both are brought to the size of the picture, 640 x
    // 420, by hand.
    screen.host.resize(640, 420);
    screen.view->setGeometry(0, 0, 640, 420);
    // An empty text means the pictures match; otherwise it says what is wrong and becomes the
    // failure message.
    const QString wrong = CompareWithReference(screen.view->grab().toImage(),
                                               QFINDTESTDATA("reference") + "/study_screen.png");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }
};

}  // namespace tallomere

// Makes the main function that runs the slots under a Qt application. The class with Q_OBJECT is
// defined in a source file and not in a header, so its generated moc code has to be included below
// the class.
QTEST_MAIN(tallomere::PrintViewTest)
#include "print_view_test.moc"
