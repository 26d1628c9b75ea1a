/*
 * Drives a CStudyView with synthetic keys, mouse clicks and commands, then checks what its user
 * would see and what was stored. A test builds a Screen, which opens a small dictionary, a profile
 * and a voice store around one view, and applies test options so that a question is asked.
 * Expected values are worked out from the question on screen, since the words drawn are not fixed
 * in the tests. Dictionary, voice store, random source and question walk are shared by the whole
 * process, so a Screen sets them up in a fixed order and closes what it opened before the next one
 * starts.
 */
#include "ui/quiz/study_view.h"
#include "testing/qt/recording_program_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <set>

#include "base/language.h"
#include "base/random_source.h"
#include "base/string_table.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "quiz/quiz_files.h"
#include "study/study_actions.h"
#include "testing/qt/reference_picture.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "ui/controls/badge_label.h"
#include "ui/controls/kana_edit.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/word_label.h"
#include "ui/quiz/print_test_file_dialog.h"
#include "ui/quiz/test_options_dialog.h"
#include "voice/pcm_format.h"
#include "voice/voice_store.h"

namespace tallomere {

namespace fs = std::filesystem;
using testing::ScriptedUserInterface;
using testing::TempProgramFolder;
using testing::VoiceTestEnvironment;

namespace {

// A plain aggregate of literal pointers, which lets the table below be constexpr. The Screen
// constructor copies the texts into a dictionary word. An empty origin is allowed and changes the
// Test1 layout, because the origin line is then left out.
struct Fruit {
  const char* spelling;
  const char* meaning;
  const char* meaning2;
  const char* pronunciation;
  const char* origin;
  const char* example;
};
// Eight nouns with every text; "apple" has a recorded voice.
constexpr Fruit kFruits[] = {
    {"apple", "a round fruit", "the tree of it", "ap@l", "Old English", "An apple a day."},
    {"pear", "a sweet fruit", "its tree", "per", "Latin", "A ripe pear."},
    {"plum", "a stone fruit", "a good thing", "pl^m", "", "Plum jam."},
    {"fig", "a soft fruit", "a trifle", "fig", "Latin", "Not a fig."},
    {"kiwi", "a hairy fruit", "a bird", "kiwi", "Maori", "Kiwi slices."},
    {"lime", "a green fruit", "a mineral", "laim", "", "Lime juice."},
    {"date", "a palm fruit", "a day", "deit", "Greek", "Dates and figs."},
    {"quince", "a hard fruit", "its tree", "kwins", "", "Quince paste."},
};

// A dictionary of the fruits, all on the Desk, the profile and a voice store
// with the virtual sound devices. In Japanese the fruits are spelt in kana,
// hiragana and katakana by turns.
struct Screen {
  // Members are destroyed in reverse order after the destructor's body has run, so the folder
  // outlives the profile, the voices and the view. The view is built on doc and windows and has to
  // be declared after both.
  int language;
  TempProgramFolder folder;
  ScriptedUserInterface ui;
  VoiceTestEnvironment voices;
  CNorlDoc doc;
  // Stands in for the program's other windows and notes what the view asks them to show. Tests
  // read its lists of dictionary words, word editors and recorder words.
  testing::RecordingProgramWindows windows;
  std::unique_ptr<CStudyView> view;

  // Builds the whole environment in dependency order: language data, words, list file, profile,
  // desk, voice store, voice, random state, view. Failures end the run with qFatal, because
  // QVERIFY would only return from the constructor and leave the test running on a half-built
  // Screen.
  explicit Screen(int languageIndex = kEnglish) : language(languageIndex), folder(languageIndex) {
    if (!OpenLanguageData(language)) qFatal("the language could not be opened");
    std::string list;
    for (const Fruit& f : kFruits) {
      CNorlVoca word;
      word.spelling = f.spelling;
      if (language == kJapanese) {
        // The loop variable is a reference into kFruits, so the pointer difference is the fruit's
        // index, 0 to 7. A copy in the loop would break this.
        const auto i = static_cast<char>(&f - kFruits);
        const char row = i % 2 ? '\xAB' : '\xAA';
        // Four bytes, two per kana. The second byte steps by two with the index, which keeps the
        // eight words different: fruit 3 gives AB A8 AB A4. The sum is an int, so the cast back to
        // char is needed inside the braces.
        word.spelling = {row, static_cast<char>('\xA2' + 2 * i), row, '\xA4'};
      }
      word.meaning = f.meaning;
      word.meaning2 = f.meaning2;
      word.pronunciation = f.pronunciation;
      word.origin = f.origin;
      word.example = f.example;
      word.reference = std::string("see ") + f.spelling;
      word.partBits = 1;
      // RegisterWord reports failure by a negative result; zero and above count as success.
      if (RegisterWord(word) < 0) qFatal("could not register %s", f.spelling);
      // The list holds the spelling as registered, so a Japanese Screen lists the kana words and
      // not the English names.
      list += word.spelling + "\r\n";
    }
    const std::string name = LanguageName(language);
    // The list file has to be on disk, and the desk entry has to name it, before RebuildDeskWords
    // gathers the words to ask.
    folder.WriteFile(name + "/fruit.wlf", list);
    if (!doc.Open(ProfilePath())) qFatal("the profile could not be opened");
    doc.desk.entries = {name + "\\fruit.wlf"};
    doc.RebuildDeskWords();
    if (OpenVoiceStore() != 0) qFatal("the voice store could not be opened");
    // The wave is made in the format the voice store currently uses, so the store has to be open
    // by now. The name is "apple" in Japanese too, where no word is spelt that way: AskUntil(true)
    // would find nothing there.
    folder.WriteFile("apple.wav",
                     testing::WaveFile(CurrentVoiceFormat(), std::string(400, '\x10')));
    if (RegisterVoiceFromWave("apple", folder.Path() + "apple.wav", false) != 0)
      qFatal("could not record apple");
    // Both states are global to the process. Without this reset the questions of a test would
    // depend on the tests run before it.
    Random().Seed(7);
    ProgramQuestionWalk() = QuestionWalk{};
    view = std::make_unique<CStudyView>(doc, windows);
    view->resize(620, 560);
    view->show();
    // The tests ask for visibility and keyboard focus, so the constructor does not return before
    // the window is on screen.
    if (!QTest::qWaitForWindowExposed(view.get())) qFatal("the screen was not shown");
  }
  ~Screen() {
    // The view goes first because it still refers to the profile and the windows. Playback is
    // closed before the voice store, and the dictionary last.
    view.reset();
    VoiceDevice().ClosePlayback();
    CloseVoiceStore();
    CloseDictionary(true);
  }

  // Asks a new question by applying options. All options but style and display keep their present
  // values; display falls back to both meanings when not given, which undoes a display chosen by
  // an earlier call.
  void Ask(TestStyle style, MeaningDisplay display = MeaningDisplay::kBoth) {
    QuizOptions o = view->Session().Options();
    o.style = style;
    o.display = display;
    view->ApplyTestOptions(o);
  }
  // Returns a reference to the session's current question, so it follows the view to the next one.
  // Tests that compare across questions copy the word number first.
  const Question& Q() const { return view->Session().Current(); }
  StudyRecord Record(WordNumber n) { return ReadStudyRecord(doc.StudyRecords(), n); }
  // Asks until the question word has (or lacks) a voice.
  void AskUntil(bool withVoice) {
    // Draws at most 50 more questions, and none if the present one already fits. With withVoice
    // true, "pear" gives false != true and is drawn over, while "apple" ends the loop. The test is
    // repeated afterwards because the loop may also end by running out of tries.
    for (int i = 0; i < 50 && (Q().answerWord == "apple") != withVoice; ++i) view->NewQuestion();
    if ((Q().answerWord == "apple") != withVoice) qFatal("no such question came up");
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Focus may be in the answer or exercise box. It is taken back first, and the key goes to the
    // view itself, so the view's own key handling is what gets tested.
    view->setFocus();
    QTest::keyClick(view.get(), static_cast<Qt::Key>(key), modifiers);
  }
};

// The rectangle in the parent's coordinates. Hidden widgets keep their geometry, which lets the
// layout be checked before anything is revealed.
QRect At(const QWidget* w) { return w->geometry(); }
// Where a sign belongs beside a button: a button at (30, 42) has its 22 x 22 sign at (5, 43),
// which leaves 3 free pixels between them.
QRect SignRect(const QWidget* button) { return QRect(button->x() - 25, button->y() + 1, 22, 22); }

}  // namespace

// Qt Test runs the private slots one by one; a slot whose name ends in _data supplies the rows for
// its namesake. The class has no fields, so nothing passes from one test to the next through it.
class StudyViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test function and every data row, so none of them starts with
  // an active window left by the one before.
  void init() { QApplication::setActiveWindow(nullptr); }

  // Every control of each style where the layout rules put it, from the items
  // above it.
  void layoutOfEachStyle() {
    Screen s;
    CStudyView& v = *s.view;
    const int right = v.viewport()->width() - 10;
    struct Row {
      const char* control;
      // Where a text's size depends on the font, both sides get an empty QSize, so that just the
      // position is compared.
      QRect got, want;
    };
    // Geometry is copied into the rows as they are pushed. The later Ask calls move the same
    // widgets, and the comparison waits until the end.
    std::vector<Row> rows;
    rows.push_back({"Q", At(v.qButton), QRect(5, 8, 52, 24)});
    rows.push_back({"index box", At(v.indexBox), QRect(14, 40, 38, 15)});

    s.Ask(TestStyle::kTest1);
    {
      // The pronunciation stands on the same baseline as the word: with ascents of 30 and 18 its
      // top is at 10 + 30 - 18 = 22, and both baselines are at 40.
      const QFontMetrics word(v.DisplayFontOf(0)), pron(v.DisplayFontOf(1));
      rows.push_back(
          {"T1 word", QRect(At(v.line1).topLeft(), QSize()), QRect(QPoint(80, 10), QSize())});
      rows.push_back({"T1 click here", QRect(At(v.clickHere).topLeft(), QSize()),
                      QRect(QPoint(80, 10), QSize())});
      // QRect::right() is the last pixel inside the rectangle, so 1 is added to step past it
      // before the gap of 25. The same holds for bottom() further down.
      rows.push_back(
          {"T1 pronunciation", QRect(At(v.pronunciation).topLeft(), QSize()),
           QRect(QPoint(v.line1->geometry().right() + 1 + 25, 10 + word.ascent() - pron.ascent()),
                 QSize())});
      // From here on, bottom is the y below the last item placed, and the next item is measured
      // from it.
      int bottom = At(v.line1).bottom() + 1;
      // Plum, lime and quince have no origin. For them the choices follow the question line
      // directly.
      if (!s.Q().line2.empty()) {
        rows.push_back({"T1 origin", QRect(At(v.line2).topLeft(), QSize()),
                        QRect(QPoint(80, bottom + 7), QSize())});
        bottom = At(v.line2).bottom() + 1 + 15;
      }
      // Choices stack downwards. With bottom at 60, top is 70: the holder is at y 70, the button
      // at 92 and the meaning at 98, with the second meaning 3 pixels under the first.
      for (std::size_t k = 0; k < 4; ++k) {
        const int top = bottom + 10;
        rows.push_back({"T1 button", At(v.choiceButton[k]), QRect(30, top + 22, 35, 35)});
        rows.push_back({"T1 holder", QRect(At(v.choiceHolder[k]).topLeft(), QSize()),
                        QRect(QPoint(70, top), QSize())});
        rows.push_back({"T1 meaning", QRect(At(v.choiceLine1[k]).topLeft(), QSize()),
                        QRect(QPoint(80, top + 28), QSize())});
        rows.push_back({"T1 2nd meaning", QRect(At(v.choiceLine2[k]).topLeft(), QSize()),
                        QRect(QPoint(80, At(v.choiceLine1[k]).bottom() + 1 + 3), QSize())});
        // Long meanings must end before the 10 pixel margin on the right of the viewport.
        QVERIFY(At(v.choiceLine1[k]).right() < right);
        // The taller of button and second meaning decides where the next choice starts, and the
        // text counts 2 pixels more than the button. A button ending at row 126 gives 127, a text
        // ending at row 140 gives 143, so the next top is 153.
        bottom = std::max(At(v.choiceButton[k]).bottom() + 1, At(v.choiceLine2[k]).bottom() + 3);
      }
      // The page is as tall as its content plus 10 pixels, but never shorter than the viewport.
      QCOMPARE(v.Page()->height(), std::max(bottom + 10, v.viewport()->height()));
    }

    s.Ask(TestStyle::kTest2);
    {
      rows.push_back(
          {"T2 meaning", QRect(At(v.line1).topLeft(), QSize()), QRect(QPoint(80, 10), QSize())});
      rows.push_back({"T2 2nd meaning", QRect(At(v.line2).topLeft(), QSize()),
                      QRect(QPoint(80, At(v.line1).bottom() + 1 + 3), QSize())});
      int bottom = At(v.line2).bottom() + 1;
      for (std::size_t k = 0; k < 4; ++k) {
        // The first choice starts no higher than 50: a question ending at 36 gives max(46, 50) =
        // 50. The later choices just keep the distance of 10.
        const int top = k == 0 ? std::max(bottom + 10, 50) : bottom + 10;
        rows.push_back({"T2 button", At(v.choiceButton[k]), QRect(30, top + 22, 35, 35)});
        rows.push_back({"T2 word", QRect(At(v.choiceLine1[k]).topLeft(), QSize()),
                        QRect(QPoint(80, top + 28), QSize())});
        // Here x alone is compared, with zeros filling the other fields on both sides.
        rows.push_back({"T2 pronunciation x", QRect(At(v.choiceLine2[k]).left(), 0, 0, 0),
                        QRect(At(v.choiceLine1[k]).right() + 1 + 25, 0, 0, 0)});
        // In Test2 the button and the word count alike, without the extra pixels of Test1's second
        // meaning.
        bottom = std::max(At(v.choiceButton[k]).bottom(), At(v.choiceLine1[k]).bottom()) + 1;
      }
    }

    s.Ask(TestStyle::kTest3);
    {
      const QFontMetrics answer(v.DisplayFontOf(11));
      // "Click Here!" and the question line share one place, since one of them is shown instead of
      // the other.
      rows.push_back({"T3 click here", QRect(At(v.clickHere).topLeft(), QSize()),
                      QRect(QPoint(80, 10), QSize())});
      rows.push_back(
          {"T3 meaning", QRect(At(v.line1).topLeft(), QSize()), QRect(QPoint(80, 10), QSize())});
      rows.push_back({"T3 2nd meaning", QRect(At(v.line2).topLeft(), QSize()),
                      QRect(QPoint(80, At(v.line1).bottom() + 1 + 5), QSize())});
      const int below = At(v.line2).bottom() + 1;
      // The box grows with the answer font by a fifth of its height, in whole pixels: a height of
      // 24 with no leading gives 24 + 4 = 28.
      rows.push_back(
          {"T3 answer box", At(v.answerBox),
           QRect(140, below + 15, 270, answer.height() + answer.height() / 5 + answer.leading())});
      rows.push_back({"T3 Ans", At(v.ansButton), QRect(75, below + 20, 57, 27)});
      // These three texts are still hidden at this point, yet already have their places. Each is
      // measured from the one above it, so a taller answer word pushes the example and the
      // reference down.
      rows.push_back({"T3 answer word", QRect(At(v.answerWord).topLeft(), QSize()),
                      QRect(QPoint(80, below + 74), QSize())});
      rows.push_back({"T3 example", QRect(At(v.example).topLeft(), QSize()),
                      QRect(QPoint(80, At(v.answerWord).bottom() + 1 + 2), QSize())});
      rows.push_back({"T3 reference", QRect(At(v.reference).topLeft(), QSize()),
                      QRect(QPoint(80, At(v.example).bottom() + 1 + 2), QSize())});
    }
    // Stops at the first wrong row and names its control. A size that was not compared prints as
    // -1 x -1.
    for (const Row& row : rows)
      QVERIFY2(row.got == row.want,
               qPrintable(QStringLiteral("%1: (%2, %3, %4 x %5) instead of (%6, %7, %8 x %9)")
                              .arg(row.control)
                              .arg(row.got.x())
                              .arg(row.got.y())
                              .arg(row.got.width())
                              .arg(row.got.height())
                              .arg(row.want.x())
                              .arg(row.want.y())
                              .arg(row.want.width())
                              .arg(row.want.height())));
  }

  // Right, wrong and given up: which signs show, and where.
  void signsBesideTheirButtons() {
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(TestStyle::kTest1);
    for (CBadgeLabel* sign : v.sign) QVERIFY(!sign->isVisible());
    // The correct choice is counted from 0 and the keys from 1, so choice 2 is answered with the 3
    // key. Qt's digit keys have consecutive values, which makes the addition valid.
    const auto c = static_cast<std::size_t>(s.Q().correct);
    s.Key(Qt::Key_1 + static_cast<int>(c));
    QVERIFY(v.sign[0]->isVisible() && !v.sign[1]->isVisible() && !v.sign[2]->isVisible());
    QCOMPARE(At(v.sign[0]), SignRect(v.choiceButton[c]));
    QCOMPARE(v.sign[0]->Mark(), 1);

    v.NewQuestion();
    const auto c2 = static_cast<std::size_t>(s.Q().correct);
    // The choice after the correct one, wrapping around: 3 becomes 0. That is a wrong answer
    // whatever the question.
    const std::size_t wrong = (c2 + 1) % 4;
    s.Key(Qt::Key_1 + static_cast<int>(wrong));
    // A wrong pick shows two signs: one at the correct choice, one at the choice taken.
    QVERIFY(v.sign[0]->isVisible() && v.sign[1]->isVisible() && !v.sign[2]->isVisible());
    QCOMPARE(At(v.sign[0]), SignRect(v.choiceButton[c2]));
    QCOMPARE(At(v.sign[1]), SignRect(v.choiceButton[wrong]));
    QCOMPARE(v.sign[1]->Mark(), -1);

    // Asking anew has to clear the signs, or the old answer would mark the new question's buttons.
    v.NewQuestion();
    QVERIFY(!v.sign[0]->isVisible() && !v.sign[1]->isVisible());
    // Giving up shows its own sign, at the correct choice, in place of the other two.
    s.Key(Qt::Key_0);
    QVERIFY(!v.sign[0]->isVisible() && !v.sign[1]->isVisible() && v.sign[2]->isVisible());
    QCOMPARE(At(v.sign[2]), SignRect(v.choiceButton[static_cast<std::size_t>(s.Q().correct)]));
    QCOMPARE(v.sign[2]->Mark(), 0);

    // Test3 has no choices, so the sign for a wrong answer stands beside the Ans button.
    s.Ask(TestStyle::kTest3);
    v.answerBox->setText(QStringLiteral("nothing"));
    QTest::keyClick(v.answerBox, Qt::Key_Return);
    QVERIFY(v.sign[1]->isVisible());
    QCOMPARE(At(v.sign[1]), SignRect(v.ansButton));
  }

  // What shows before and after the answer: Test1's holders, Test3's answer
  // texts, the study index box.
  void revealsOnlyAfterTheAnswer() {
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(TestStyle::kTest1);
    for (std::size_t k = 0; k < 4; ++k) {
      QVERIFY(v.choiceButton[k]->isVisible());
      QVERIFY(v.choiceLine1[k]->isVisible() && v.choiceLine2[k]->isVisible());
      QVERIFY(!v.choiceHolder[k]->isVisible());
    }
    QVERIFY(!v.indexBox->isVisible());
    // Whether choice 1 is right does not matter here: any answer reveals the holders and the index
    // box.
    s.Key(Qt::Key_1);
    for (CWordLabel* holder : v.choiceHolder) QVERIFY(holder->isVisible());
    QVERIFY(v.indexBox->isVisible());

    s.Ask(TestStyle::kTest3);
    QVERIFY(v.line1->isVisible() && v.line2->isVisible() && v.answerBox->isVisible());
    // The controls have different classes, so the list has to spell out QWidget* as their common
    // type.
    for (QWidget* w : std::initializer_list<QWidget*>{v.answerWord, v.answerPronunciation,
                                                      v.example, v.reference, v.indexBox})
      QVERIFY(!w->isVisible());
    QVERIFY(v.answerBox->hasFocus());
    // Typed in capitals, the word still counts as right: "APPLE" answers "apple".
    v.answerBox->setText(QString::fromStdString(s.Q().answerWord).toUpper());
    QTest::keyClick(v.answerBox, Qt::Key_Return);
    QVERIFY(v.sign[0]->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{v.answerWord, v.answerPronunciation,
                                                      v.example, v.reference, v.indexBox})
      QVERIFY(w->isVisible());
    QCOMPARE(v.answerWord->Text(), QString::fromStdString(s.Q().answerWord));
  }

  // With the option on, a question passes through three stages: the question alone, the same
  // question with its choices after Enter, and then the next question, again without choices.
  void choicesLater() {
    Screen s;
    CStudyView& v = *s.view;
    QuizOptions o = v.Session().Options();
    o.choicesLater = true;
    v.ApplyTestOptions(o);
    const WordNumber first = s.Q().word;
    QVERIFY(v.line1->isVisible());
    for (CSkinButton* b : v.choiceButton) QVERIFY(!b->isVisible());
    s.Key(Qt::Key_1);  // no choices yet: nothing is scored
    QVERIFY(!s.Q().answered);
    // Enter brings up the choices without asking anew, which the unchanged word number shows.
    s.Key(Qt::Key_Return);
    QCOMPARE(s.Q().word, first);
    for (CSkinButton* b : v.choiceButton) QVERIFY(b->isVisible());
    const int counter = v.Session().QuestionCounter();
    v.qButton->click();
    QCOMPARE(v.Session().QuestionCounter(), counter + 1);
    for (CSkinButton* b : v.choiceButton) QVERIFY(!b->isVisible());
  }

  // "Voice question first" hides the question behind "Click Here!" only when
  // sounds are on and the word has a voice; the click plays it.
  void voiceQuestionFirst() {
    // Each setting gets its own Screen, and soundOn is set before the options are applied, because
    // that is when the question is laid out.
    for (const bool sound : {true, false}) {
      Screen s;
      CStudyView& v = *s.view;
      s.doc.soundOn = sound;
      QuizOptions o = v.Session().Options();
      o.voiceFirst = true;
      v.ApplyTestOptions(o);
      s.AskUntil(true);
      QCOMPARE(v.clickHere->isVisible(), sound);
      QCOMPARE(v.line1->isVisible(), !sound);
      if (!sound) continue;
      // Forgets sounds played so far, so that what is found afterwards came from the click. The
      // virtual device has to run until idle before its record is read.
      s.voices.Audio().ClearPlayed();
      QTest::mouseClick(v.clickHere, Qt::LeftButton);
      s.voices.RunUntilIdle();
      QVERIFY(!s.voices.Audio().Played().empty());
      // Giving up ends the hiding: the question text takes the place of "Click Here!".
      s.Key(Qt::Key_0);
      QVERIFY(!v.clickHere->isVisible() && v.line1->isVisible());
    }
  }

  // F5 never gives the answer away.
  void voiceKeyEnabling() {
    struct Row {
      TestStyle style;
      bool voiceFirst, answered, want;
    };
    // In Test1 the word is the question, so hearing it reveals nothing. In Test2 and Test3 it is
    // the answer and stays silent until answered, except in Test3 with voice first, where the
    // voice is the question itself.
    const Row rows[] = {
        {TestStyle::kTest1, false, false, true}, {TestStyle::kTest2, false, false, false},
        {TestStyle::kTest2, false, true, true},  {TestStyle::kTest3, false, false, false},
        {TestStyle::kTest3, true, false, true},  {TestStyle::kTest3, false, true, true},
    };
    for (const Row& row : rows) {
      Screen s;
      CStudyView& v = *s.view;
      QuizOptions o = v.Session().Options();
      o.style = row.style;
      o.voiceFirst = row.voiceFirst;
      v.ApplyTestOptions(o);
      s.AskUntil(true);
      if (row.answered) {
        // Enter in an empty answer box counts as a wrong answer, which is enough to make the
        // question answered.
        if (row.style == TestStyle::kTest3)
          QTest::keyClick(v.answerBox, Qt::Key_Return);
        else
          s.Key(Qt::Key_0);
      }
      QCOMPARE(v.IsCommandEnabled(cmd::kPlayVoice), row.want);
      s.doc.soundOn = false;
      QVERIFY(!v.IsCommandEnabled(cmd::kPlayVoice));
      // Sound is turned on again so that the next check fails or passes on the missing voice and
      // not on the sound switch.
      s.doc.soundOn = true;
      s.AskUntil(false);
      QVERIFY(!v.IsCommandEnabled(cmd::kPlayVoice));
    }
  }

  // Each way of answering moves the question word's record once, as the study
  // rules say: right +10 +10, wrong -10 -10 from a fresh record.
  void everyAnswerMovesTheRecord() {
    struct Row {
      const char* name;
      TestStyle style;
      // Takes the Screen as a parameter because each row is run on a new one, with a fresh record.
      std::function<void(Screen&)> answer;
      bool right;
    };
    // The key for the right choice or for the one after it. With choice 3 correct, the wrong key
    // is 1.
    const auto keyOf = [](Screen& s, bool right) {
      const int c = s.Q().correct;
      return Qt::Key_1 + (right ? c : (c + 1) % 4);
    };
    const Row rows[] = {
        {"right key", TestStyle::kTest1, [&](Screen& s) { s.Key(keyOf(s, true)); }, true},
        {"wrong key", TestStyle::kTest2, [&](Screen& s) { s.Key(keyOf(s, false)); }, false},
        {"0 gives up", TestStyle::kTest1, [](Screen& s) { s.Key(Qt::Key_0); }, false},
        {"button click", TestStyle::kTest2,
         [](Screen& s) {
           QTest::mouseClick(s.view->choiceButton[static_cast<std::size_t>(s.Q().correct)],
                             Qt::LeftButton);
         },
         true},
        {"typed and Enter", TestStyle::kTest3,
         [](Screen& s) {
           QTest::keyClicks(s.view->answerBox, QString::fromStdString(s.Q().answerWord));
           QTest::keyClick(s.view->answerBox, Qt::Key_Return);
         },
         true},
        {"Ans with a trailing blank", TestStyle::kTest3,
         [](Screen& s) {
           // The typed text is not trimmed: "apple " with a blank at its end is a wrong answer.
           s.view->answerBox->setText(QString::fromStdString(s.Q().answerWord + " "));
           QTest::mouseClick(s.view->ansButton, Qt::LeftButton);
         },
         false},
    };
    for (const Row& row : rows) {
      Screen s;
      s.Ask(row.style);
      // The number is noted before answering, because the second answer below may already bring up
      // another question.
      const WordNumber word = s.Q().word;
      row.answer(s);
      const StudyRecord r = s.Record(word);
      // A fresh record starts at 0, so one answer leaves 10 or -10 in both values.
      const int want = row.right ? 10 : -10;
      QVERIFY2(r.progress == want && r.streak == want, row.name);
      QCOMPARE(s.doc.desk.currentWord, word);
      // A second answer scores nothing.
      row.answer(s);
      // If the second input were scored as well, this would be 20 or -20.
      QVERIFY2(s.Record(word).progress == want, row.name);
    }
  }

  // Once a question is answered, the same inputs take on other meanings: ask anew, show a word in
  // the dictionary, or open its editor. The steps run on one Screen and build on each other, so
  // their order matters.
  void laterInputOnAnAnsweredQuestion() {
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(TestStyle::kTest3);
    const WordNumber word = s.Q().word;
    QTest::keyClicks(v.answerBox, QStringLiteral("nope"));
    QTest::keyClick(v.answerBox, Qt::Key_Return);
    QTest::keyClick(v.answerBox, Qt::Key_Return);  // still wrong: stays
    QCOMPARE(s.Q().word, word);
    QVERIFY(v.answerBox->hasFocus());
    // Shift+Enter leaves the question even though the typed answer is still wrong, and empties the
    // box for the next one.
    QTest::keyClick(v.answerBox, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(!s.Q().answered);
    QVERIFY(v.answerBox->text().isEmpty());

    // Space on an answered Test3 question acts as "Ans" without the double
    // click: answered by a click, it shows the question word in the dictionary.
    v.answerBox->setText(QStringLiteral("x"));
    QTest::mouseClick(v.ansButton, Qt::LeftButton);
    const WordNumber asked = s.Q().word;
    // The click that gives the answer must not also open the dictionary. Space afterwards does so
    // exactly once.
    QVERIFY(s.windows.dictionaryWords.empty());
    s.Key(Qt::Key_Space);
    QCOMPARE(s.Q().word, asked);
    QCOMPARE(s.windows.dictionaryWords, std::vector<std::uint32_t>({asked}));

    // A plain click on an answered choice shows its word there.
    s.Ask(TestStyle::kTest2);
    s.Key(Qt::Key_0);
    QTest::mouseClick(v.choiceButton[1], Qt::LeftButton);
    QCOMPARE(s.windows.dictionaryWords.back(), s.Q().choices[1]);
    // Looking up a choice leaves the question word as the view's current word.
    QCOMPARE(v.CurrentWord(), s.Q().word);

    // A double click on an answered choice opens the word editor on it.
    s.Ask(TestStyle::kTest1);
    s.Key(Qt::Key_0);
    QTest::mouseDClick(v.choiceButton[2], Qt::LeftButton);
    // An editor request is noted as a pair, spelling first and word number second.
    QCOMPARE(s.windows.wordEditors.back().second, s.Q().choices[2]);
    QCOMPARE(s.windows.wordEditors.back().first, s.Q().choiceWord[2]);
    // In Test3 it opens on the question word.
    s.Ask(TestStyle::kTest3);
    QTest::keyClick(v.answerBox, Qt::Key_Return);
    QTest::mouseDClick(v.ansButton, Qt::LeftButton);
    QCOMPARE(s.windows.wordEditors.back().second, s.Q().word);
    QCOMPARE(s.windows.wordEditors.back().first, s.Q().answerWord);
    // The recorder opens on the question word, not on what was typed.
    v.OnCommand(cmd::kVoiceRecorder);
    QCOMPARE(s.windows.recorderWords.back(), s.Q().answerWord);
  }

  // The exercise box beside the correct choice, sized by its word, focused;
  // typing the word and Enter asks anew.
  void exerciseBox() {
    for (const TestStyle style : {TestStyle::kTest1, TestStyle::kTest2}) {
      Screen s;
      CStudyView& v = *s.view;
      QuizOptions o = v.Session().Options();
      o.style = style;
      o.exerciseBox = true;
      v.ApplyTestOptions(o);
      QVERIFY(!v.exerciseBox->isVisible());
      s.Key(Qt::Key_0);
      const auto c = static_cast<std::size_t>(s.Q().correct);
      // The box hangs on a different control in each style: the revealed choice word in Test1, the
      // button in Test2, each with its own offset.
      const QRect anchor =
          style == TestStyle::kTest1 ? At(v.choiceHolder[c]) : At(v.choiceButton[c]);
      const QPoint offset = style == TestStyle::kTest1 ? QPoint(10, -5) : QPoint(15, -13);
      // Thirteen pixels for each byte of the word: "apple" gives 65, "quince" 78. The height stays
      // 20.
      QCOMPARE(At(v.exerciseBox), QRect(anchor.right() + 1 + offset.x(), anchor.top() + offset.y(),
                                        13 * static_cast<int>(s.Q().choiceWord[c].size()), 20));
      QVERIFY(v.exerciseBox->isVisible() && v.exerciseBox->hasFocus());
      const WordNumber word = s.Q().word;
      QTest::keyClicks(v.exerciseBox, QString::fromStdString(s.Q().answerWord));
      QTest::keyClick(v.exerciseBox, Qt::Key_Return);
      QVERIFY(!s.Q().answered);
      QVERIFY(v.exerciseBox->text().isEmpty() && !v.exerciseBox->isVisible());
      // The new question may happen to draw the same word again, so a counter above 1 is accepted
      // as proof that a question was asked.
      QVERIFY(s.Q().word != word || v.Session().QuestionCounter() > 1);
    }
  }

  void marksAndTheIndexBox() {
    Screen s;
    CStudyView& v = *s.view;
    // No question has been asked yet, so there is no word to mark.
    QVERIFY(!v.IsCommandEnabled(cmd::kCheckMark));
    s.Ask(TestStyle::kTest1);
    const WordNumber word = s.Q().word;
    s.Key(Qt::Key_Plus);
    QVERIFY(s.Record(word).checkMark);
    QVERIFY(v.IsCommandChecked(cmd::kCheckMark));
    // The box shows the study index, here 0, with an "i" after it for the check mark. The master
    // mark replaces the number altogether by "m".
    QCOMPARE(v.indexBox->text(), QStringLiteral("0i"));
    s.Key(Qt::Key_Minus);  // the master mark takes the check mark's place
    QCOMPARE(v.indexBox->text(), QStringLiteral("m"));
    QVERIFY(v.IsCommandChecked(cmd::kMasterMark) && !v.IsCommandChecked(cmd::kCheckMark));
    // The same command takes the mark off again. The check mark it had replaced does not come
    // back.
    v.OnCommand(cmd::kMasterMark);
    QCOMPARE(v.indexBox->text(), QStringLiteral("0"));
    QVERIFY(!s.Record(word).masterMark && !s.Record(word).checkMark);
  }

  void previousAndNext() {
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(TestStyle::kTest2);
    QVERIFY(!v.IsCommandEnabled(cmd::kPreviousQuestion));
    const WordNumber first = s.Q().word;
    s.Key(Qt::Key_0);
    // A right click on the page after an answer asks the next question.
    QTest::mouseClick(v.Page(), Qt::RightButton, {}, QPoint(300, 400));
    const WordNumber second = s.Q().word;
    QVERIFY(v.IsCommandEnabled(cmd::kPreviousQuestion));
    // The second question is the last of those asked, so there is nothing to go forward to.
    QVERIFY(!v.IsCommandEnabled(cmd::kNextQuestion));
    v.OnCommand(cmd::kPreviousQuestion);
    QCOMPARE(s.Q().word, first);
    s.Key(Qt::Key_0);  // scored a second time
    // A question gone back to can be answered afresh, and its score adds to the first: -10 - 10 =
    // -20.
    QCOMPARE(int{s.Record(first).progress}, -20);
    v.OnCommand(cmd::kNextQuestion);
    // Next returns to the question already asked instead of drawing a new one.
    QCOMPARE(s.Q().word, second);
  }

  // New display fonts remake the texts and lay the question out again; a word
  // deleted from the dictionary leaves the words asked.
  void fontsAndWordChanges() {
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(TestStyle::kTest1);
    const int top = v.choiceButton[0]->y();
    // A negative height gives the character size in pixels: -60 makes a font of 60 pixels, as the
    // next check confirms.
    s.doc.fonts[0].height = -60;
    // Changing the profile's fonts does nothing to the screen by itself; the view has to be told.
    v.FontsChanged();
    QCOMPARE(QFontInfo(v.line1->TextFont()).pixelSize(), 60);
    QVERIFY(v.choiceButton[0]->y() > top);

    s.Key(Qt::Key_0);
    const WordNumber asked = s.Q().word;
    QCOMPARE(v.Session().QuestionList().back(), asked);
    // Deleting takes both the number and the spelling. The view learns of it through the
    // WordChanged call that follows.
    QVERIFY(DeleteWord(asked, s.Q().answerWord) >= 0);
    v.WordChanged(asked);
    QVERIFY(std::find(v.Session().QuestionList().begin(), v.Session().QuestionList().end(),
                      asked) == v.Session().QuestionList().end());
  }

  // What shows after the answer stays clear of what is above it, however
  // large the fonts: Test1's choice words of their choice lines, Test3's
  // answer word of the answer box.
  void revealedTextsInLargeFontsStayClear() {
    Screen s;
    CStudyView& v = *s.view;
    // The sizes are set before the questions are asked, so both styles are laid out with the large
    // fonts from the start.
    s.doc.fonts[3].height = -48;   // "(Test1) Meaning", the font of the lines and the words
    s.doc.fonts[11].height = -60;  // "(Test3) Answer", of the box and the answer word
    v.FontsChanged();
    s.Ask(TestStyle::kTest1);
    s.Key(Qt::Key_1);
    for (std::size_t k = 0; k < 4; ++k) {
      QVERIFY(v.choiceHolder[k]->isVisible());
      // The holder sits above its meaning line, so it is the tall choice word that could run down
      // into it.
      QVERIFY2(!At(v.choiceHolder[k]).intersects(At(v.choiceLine1[k])),
               qPrintable(QString::number(k)));
    }
    s.Ask(TestStyle::kTest3);
    QTest::keyClick(v.answerBox, Qt::Key_Return);
    QVERIFY(v.answerWord->isVisible());
    QVERIFY(!At(v.answerWord).intersects(At(v.answerBox)));
  }

  // A question word deleted from the dictionary (from its editor, opened by
  // the dictionary window) leaves the screen: no answer or mark reaches its
  // freed number, which the next new word takes.
  void deletedQuestionWordIsNoLongerAnswered_data() {
    // One row for each kind of input that could reach the word's record: a choice, giving up, and
    // a mark. The styles travel as plain ints and are cast back in the test.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("key");
    QTest::addRow("test1 choice") << static_cast<int>(TestStyle::kTest1) << int(Qt::Key_1);
    QTest::addRow("test2 give up") << static_cast<int>(TestStyle::kTest2) << int(Qt::Key_0);
    QTest::addRow("test3 check mark") << static_cast<int>(TestStyle::kTest3) << int(Qt::Key_Plus);
  }
  void deletedQuestionWordIsNoLongerAnswered() {
    QFETCH(int, style);
    QFETCH(int, key);
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(static_cast<TestStyle>(style));
    const WordNumber asked = s.Q().word;
    QVERIFY(DeleteWord(asked, s.Q().answerWord) >= 0);
    v.WordChanged(asked);
    // After WordChanged the view holds no question, so the choices and the answer box are gone as
    // well.
    QVERIFY(!v.HasCurrentWord());
    QVERIFY(!v.choiceButton[0]->isVisible());
    QVERIFY(!v.answerBox->isVisible());
    s.Key(key);
    v.ansButton->click();
    // Neither the key nor the click on Ans may leave a trace in the record of the freed number.
    QCOMPARE(int(s.Record(asked).progress), 0);
    QVERIFY(!s.Record(asked).checkMark);
  }

  // A wrong choice deleted from the dictionary after the answer names no word
  // any more: it shows no text, and a click or double-click on it neither
  // opens the word editor nor the dictionary window on its freed number.
  void choiceDeletedAfterTheAnswerNamesNoWord() {
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(TestStyle::kTest1);
    const auto correct = static_cast<std::size_t>(s.Q().correct);
    // A wrong choice is picked on purpose: deleting the question word itself would clear the whole
    // question.
    const std::size_t gone = (correct + 1) % 4;
    s.Key(Qt::Key_1 + static_cast<int>(gone));
    const WordNumber number = s.Q().choices[gone];
    QVERIFY(DeleteWord(number, s.Q().choiceWord[gone]) >= 0);
    v.WordChanged(number);
    // The button stays in its place while its two meaning lines go.
    QVERIFY(v.choiceButton[gone]->isVisible());
    QVERIFY(!v.choiceLine1[gone]->isVisible());
    QVERIFY(!v.choiceLine2[gone]->isVisible());
    QVERIFY(v.sign[1]->isVisible());  // the wrong pick keeps its sign
    // The second argument tells a double click from a single one, so both ways of opening a word
    // are tried on the deleted choice.
    v.ClickAnswer(kFirstChoiceButton + static_cast<int>(gone), true, false);
    v.ClickAnswer(kFirstChoiceButton + static_cast<int>(gone), false, false);
    QVERIFY(s.windows.wordEditors.empty());
    QVERIFY(s.windows.dictionaryWords.empty());
    // The other choices still answer to their words.
    v.ClickAnswer(kFirstChoiceButton + static_cast<int>(correct), false, false);
    // Exactly one entry, the question word: the clicks on the deleted choice added none.
    QCOMPARE(s.windows.dictionaryWords, std::vector<std::uint32_t>{s.Q().word});
  }

  // In Japanese the answer box and the exercise box start in the kana mode of
  // the word to type: hiragana for the hiragana row, else katakana.
  void kanaModeFollowsTheWord() {
    Screen s(kJapanese);
    CStudyView& v = *s.view;
    const auto modeFor = [](const std::string& word) {
      // The cast matters where char is signed: the byte 0xAA would then be -86 and never equal
      // 0xAA.
      return static_cast<unsigned char>(word[0]) == 0xAA ? KanaMode::kHiragana
                                                         : KanaMode::kKatakana;
    };
    s.Ask(TestStyle::kTest3);
    QVERIFY(!s.Q().answerWord.empty());
    std::set<KanaMode> seen;
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(CKanaEdit::Of(v.answerBox)->Mode(), modeFor(s.Q().answerWord));
      seen.insert(modeFor(s.Q().answerWord));
      v.NewQuestion();
    }
    // The six questions must have included words of both rows, or the loop would have proved just
    // one of the modes.
    QCOMPARE(seen.size(), std::size_t{2});

    QuizOptions o = v.Session().Options();
    o.style = TestStyle::kTest1;
    o.exerciseBox = true;
    v.ApplyTestOptions(o);
    s.Key(Qt::Key_0);
    // The exercise box takes its mode from the correct choice's word, the one to be typed there.
    QCOMPARE(CKanaEdit::Of(v.exerciseBox)->Mode(),
             modeFor(s.Q().choiceWord[static_cast<std::size_t>(s.Q().correct)]));
  }

  // Previous Question comes from the toolbar, whose buttons take no focus: the
  // kana still pending in a box went into the box of the question shown then.
  void pendingKanaStayWithTheirQuestion_data() {
    QTest::addColumn<bool>("exercise");
    QTest::addRow("answer_box") << false;
    QTest::addRow("exercise_box") << true;
  }
  // Both boxes are reused from question to question, so romaji left waiting in one could end up in
  // the text of another question.
  void pendingKanaStayWithTheirQuestion() {
    QFETCH(bool, exercise);
    Screen s(kJapanese);
    CStudyView& v = *s.view;
    QuizOptions o = v.Session().Options();
    o.style = exercise ? TestStyle::kTest1 : TestStyle::kTest3;
    o.exerciseBox = exercise;
    v.ApplyTestOptions(o);
    QLineEdit* box = exercise ? v.exerciseBox : v.answerBox;
    // Answers two questions, so that there is a previous one to go back to and the exercise box is
    // on screen.
    for (int asked = 0; asked < 2; ++asked) {
      if (asked) QTest::mouseClick(v.Page(), Qt::RightButton, {}, QPoint(300, 400));
      if (exercise)
        s.Key(Qt::Key_0);
      else
        QTest::keyClick(box, Qt::Key_Return);
    }
    QVERIFY(box->isVisible());
    QTest::keyClicks(box, "ai");  // い is still pending
    QVERIFY(!CKanaEdit::Of(box)->PendingRomaji().empty());
    // Sent as a command, so the focus stays in the box and no focus change can settle the pending
    // romaji beforehand.
    v.OnCommand(cmd::kPreviousQuestion);
    QCOMPARE(box->text(), QString());
  }

  // Keys scroll 30 pixels and never past the content's edges.
  void keyScrolling() {
    Screen s;
    CStudyView& v = *s.view;
    // Small enough that the content overflows. The range must exceed 60, or the second step of 30
    // would be cut short at the end.
    v.resize(400, 200);
    s.Ask(TestStyle::kTest1);
    QScrollBar* bar = v.verticalScrollBar();
    QVERIFY(bar->maximum() > 60);
    s.Key(Qt::Key_Up);
    QCOMPARE(bar->value(), 0);
    s.Key(Qt::Key_Down);
    QCOMPARE(bar->value(), 30);
    // Page Down moves by the same 30 pixels as the arrow key.
    s.Key(Qt::Key_PageDown);
    QCOMPARE(bar->value(), 60);
    // A hundred steps ask for 3000 pixels, far beyond the content, and the bar must stop at its
    // maximum.
    for (int i = 0; i < 100; ++i) s.Key(Qt::Key_Down);
    QCOMPARE(bar->value(), bar->maximum());
    // A new question starts at the top, however far the last one was scrolled.
    v.NewQuestion();
    QCOMPARE(bar->value(), 0);
  }

  void clicksPlayVoices() {
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(TestStyle::kTest2);
    s.Key(Qt::Key_0);
    for (std::size_t k = 0; k < 4; ++k) {
      s.voices.Audio().ClearPlayed();
      QTest::mouseClick(v.choiceLine1[k], Qt::LeftButton);
      s.voices.RunUntilIdle();
      // Checked both ways: "apple" must be heard, and the words without a recording must stay
      // silent.
      QCOMPARE(!s.voices.Audio().Played().empty(), s.Q().choiceWord[k] == "apple");
    }
  }

  // The options written back to the profile; a style change resets the
  // screen and empties the list.
  void optionsGoToTheProfile() {
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(TestStyle::kTest1);
    s.Key(Qt::Key_0);
    QVERIFY(!v.Session().QuestionList().empty());
    QuizOptions o = v.Session().Options();
    o.style = TestStyle::kTest3;
    o.uppercase = true;
    o.display = MeaningDisplay::kMeaningOnly;
    v.ApplyTestOptions(o);
    // The profile keeps the style as its menu command's number, not as the TestStyle value.
    QCOMPARE(s.doc.testStyle, cmd::kTest3);
    QCOMPARE(s.doc.testFlags & kTestFlagUppercase, kTestFlagUppercase);
    QCOMPARE(s.doc.meaningDisplay, std::uint16_t{1});
    QVERIFY(s.doc.IsModified());
    // The list was emptied and then took in the question asked under the new style, hence one
    // entry and not none.
    QCOMPARE(v.Session().QuestionList().size(), std::size_t{1});
    QVERIFY(!v.line2->isVisible());
    for (CSkinButton* b : v.choiceButton) QVERIFY(!b->isVisible());
  }

  // Options whose new question cannot be made (no check-marked word) leave
  // the question shown, laid out under the new meaning display with its own
  // words' texts: the 2nd meaning lines, last laid out for an earlier
  // question, showed that question's texts where they had been.
  void aQuestionLeftByFailedOptionsShowsItsOwnTexts() {
    Screen s;
    CStudyView& v = *s.view;
    s.Ask(TestStyle::kTest1, MeaningDisplay::kBoth);
    // The first question, with both meanings, filled the second meaning lines. This one shows
    // first meanings only, so those lines still hold the earlier question's texts.
    s.Ask(TestStyle::kTest1, MeaningDisplay::kMeaningOnly);
    const WordNumber shown = s.Q().word;
    QuizOptions o = v.Session().Options();
    o.display = MeaningDisplay::kSecondOnly;
    // No word carries a check mark, so no question can be drawn and the present one stays.
    o.attribute = TestAttribute::kCheckOnly;
    v.ApplyTestOptions(o);
    QCOMPARE(s.ui.LastText(), MessageText(msg::kNoCheckMarkedWord));
    QCOMPARE(s.Q().word, shown);
    for (std::size_t k = 0; k < 4; ++k) {
      // Finds the fruit by its spelling, which gives the second meaning that belongs to the choice
      // now on screen.
      const auto fruit = std::find_if(std::begin(kFruits), std::end(kFruits), [&](const Fruit& f) {
        return s.Q().choiceWord[k] == f.spelling;
      });
      QVERIFY(fruit != std::end(kFruits));
      QVERIFY(!v.choiceLine1[k]->isVisible());
      QVERIFY(v.choiceLine2[k]->isVisible());
      QCOMPARE(v.choiceLine2[k]->Text(), QString::fromLatin1(fruit->meaning2));
      // The button is 22 below the choice's top and a meaning 28, so a button at y 82 puts the
      // text at 88. Alone on screen, the second meaning takes the first one's place.
      QCOMPARE(v.choiceLine2[k]->y(), v.choiceButton[k]->y() - 22 + 28);
    }
  }

  // Entering the screen offers "Display choices later" unchecked whatever the
  // profile says; Cancel asks nothing.
  void enteringOpensTheOptions() {
    Screen s;
    // Set before the view is made, so the profile really asks for what the dialog must not offer.
    s.doc.testFlags = kTestFlagChoicesLater;
    auto view = std::make_unique<CStudyView>(s.doc, s.windows);
    bool offered = true;
    // EnterScreen blocks in a modal dialog. The timer is queued beforehand and fires in the
    // dialog's own event loop, where it reads the check box and then clicks OK so that EnterScreen
    // can return.
    QTimer::singleShot(0, [&offered] {
      auto* dialog = qobject_cast<CTestOptionsDialog*>(QApplication::activeModalWidget());
      if (!dialog) qFatal("no options dialog");
      offered = dialog->choicesLater->isChecked();
      dialog->okButton->click();
    });
    view->EnterScreen();
    QVERIFY(!offered);
    QVERIFY(view->Session().Current().active);
    // OK writes the unchecked box back, which clears the flag in the profile.
    QCOMPARE(s.doc.testFlags & kTestFlagChoicesLater, 0);
  }

  // The test file written from the screen holds what the core's writer gives
  // for the same seed and items.
  void printedTestFilesMatchTheWriter() {
    std::string fromScreen[2], fromCore[2];
    {
      Screen s;
      CStudyView& v = *s.view;
      s.Ask(TestStyle::kTest2);
      // Ask has already drawn random numbers, so the seed and the walk are set after it, in both
      // halves alike. Any draw in between would make the files differ.
      Random().Seed(99);
      ProgramQuestionWalk() = QuestionWalk{};
      // Supplies the path without opening a file dialog, which would block the test.
      v.SetTestFileChooser([&s] { return QString::fromStdString(s.folder.Path() + "sheet.tst"); });
      QTimer::singleShot(0, [] {
        auto* list = qobject_cast<CPrintTestFileDialog*>(QApplication::activeModalWidget());
        if (!list) qFatal("no Print Test File dialog");
        QCOMPARE(list->fileName->text(), QStringLiteral("sheet.tst"));
        for (int style : {0, 2}) {
          // Queued before addButton is clicked, because that click does not return until the
          // options dialog closes. The two items are thus added one after the other, in this
          // order.
          QTimer::singleShot(0, [style] {
            auto* d = qobject_cast<CTestOptionsDialog*>(QApplication::activeModalWidget());
            d->count->setValue(4);
            d->style[static_cast<std::size_t>(style)]->setChecked(true);
            d->okButton->click();
          });
          list->addButton->click();
        }
        list->saveButton->click();
      });
      v.PrintTestFile();
      // Two items of 4 questions each make 8.
      QCOMPARE(s.ui.LastText(), "Total 8 items have been processed.");
      QVERIFY(!v.Session().Current().active);
      QVERIFY(!v.line1->isVisible());
      // The chosen name "sheet.tst" comes out in capitals, with the answers in a file of the same
      // name ending in ANS.
      fromScreen[0] = s.folder.ReadFile("SHEET.TST");
      fromScreen[1] = s.folder.ReadFile("SHEET.ANS");
    }
    {
      Screen s;
      s.Ask(TestStyle::kTest2);
      Random().Seed(99);
      ProgramQuestionWalk() = QuestionWalk{};
      std::vector<QuizOptions> items(2, PrintModeOptions());
      // The same two items as entered in the dialog: 4 questions each, the first in the style
      // PrintModeOptions gives, the second in Test3.
      items[0].questionCount = items[1].questionCount = 4;
      items[1].style = TestStyle::kTest3;
      const auto paths = TestFilePathsFor(s.folder.Path() + "core.tst");
      QVERIFY(paths);
      WriteTestFiles(s.view->Session(), *paths, items);
      fromCore[0] = s.folder.ReadFile("CORE.TST");
      fromCore[1] = s.folder.ReadFile("CORE.ANS");
    }
    // Question numbers run on through both items up to 8. This also keeps two empty files from
    // passing as equal.
    QVERIFY(fromScreen[0].find("8.\t") != std::string::npos);
    QCOMPARE(fromScreen[0], fromCore[0]);
    QCOMPARE(fromScreen[1], fromCore[1]);
  }

  // Each style with an answered question against a picture of it kept beside
  // this test, so that a broken layout or a lost picture shows. A few per cent
  // of the pixels may differ (text rendering).
  void rendersEachStyleLikeItsReferencePicture_data() {
    QTest::addColumn<int>("style");
    QTest::newRow("test1") << 0;
    QTest::newRow("test2") << 1;
    QTest::newRow("test3") << 2;
  }
  void rendersEachStyleLikeItsReferencePicture() {
    QFETCH(int, style);
    Screen s;
    CStudyView& v = *s.view;
    QuizOptions o = v.Session().Options();
    o.style = static_cast<TestStyle>(style);
    o.exerciseBox = true;
    v.ApplyTestOptions(o);
    if (o.style == TestStyle::kTest3) {
      v.answerBox->setText(QStringLiteral("wrong"));
      QTest::keyClick(v.answerBox, Qt::Key_Return);
    } else {
      // A wrong pick, so that the picture shows the signs for right and wrong and the exercise box
      // together.
      s.Key(Qt::Key_1 + (s.Q().correct + 1) % 4);
    }
    // Lets pending events be handled before the view is grabbed.
    QApplication::processEvents();
    // Style 0 is compared with reference/test1.png and so on. An empty result means that the
    // pictures agree; otherwise it holds the message to print.
    const QString wrong =
        CompareWithReference(v.grab().toImage(), QFINDTESTDATA("reference") +
                                                     QStringLiteral("/test%1.png").arg(style + 1));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }
};

}  // namespace tallomere

// Supplies main with a QApplication, which widgets need. The moc output is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tallomere::StudyViewTest)
#include "study_view_test.moc"
