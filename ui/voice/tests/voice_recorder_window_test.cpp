/*
 * Drives a real recorder window against virtual sound devices and checks what the user would see,
 * hear and find stored. Each test builds a Fixture, which opens the language and the voice store,
 * then a FakeWindows and a window opened on a word. Clicks and keys go to the real widgets, while
 * recording and playback move on as the test runs the environment's own time, so sound lengths
 * come out exact. Results are read from the widgets, the voice store, the recording and the bytes
 * played. The fixture is declared first in a test so that a window on the stack is gone before the
 * stores close.
 */
#include "ui/voice/voice_recorder_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <vector>

#include "base/language.h"
#include "base/settings_store.h"
#include "base/string_table.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/startup.h"
#include "testing/qt/reference_picture.h"
#include "testing/scripted_user_interface.h"
#include "testing/supplied_voices.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/skin_button.h"
#include "voice/voice_store.h"
#include "voice/wave_device.h"

namespace tallomere {

using std::chrono::milliseconds;

namespace {

// The main window as the recorder sees it.
struct FakeWindows final : IProgramWindows {
  void OpenWordEditor(const std::string&, std::uint32_t, QWidget*) override {}
  void OpenVoiceRecorder(const std::string&, QWidget*) override {}
  void OpenWordlistEditor(const std::string&) override {}
  void LookUpWord(const std::string&, const QPoint&, int) override {}
  bool AddWordMemo(const std::string&) override { return true; }
  // Keeps the numbers in call order, so a test can tell one report from two and see that a refused
  // command made none.
  void WordChanged(std::uint32_t number) override { changed.push_back(number); }
  // Calling an empty std::function throws, so the check lets a test leave onStep unset.
  void StepStudyScreen() override {
    if (onStep) onStep();
  }
  std::vector<std::uint32_t> changed;
  std::function<void()> onStep;
};

// A program folder with a dictionary, the voice store and the virtual devices.
struct Fixture {
  // Members are destroyed in reverse order: the folder, declared first, goes last, and the
  // destructor's body still finds all three alive.
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  testing::VoiceTestEnvironment env;

  Fixture() {
    if (!OpenLanguageData(kEnglish)) qFatal("the language could not be opened");
    // OpenVoiceStore returns 0 on success. qFatal ends the whole run, because no check after a
    // failed opening would mean anything.
    if (OpenVoiceStore() != 0) qFatal("the voice store could not be opened");
  }
  // Sound ends before the stores close, whatever state a test left behind: the Alt key test, for
  // one, returns in the middle of a recording.
  ~Fixture() {
    VoiceDevice().ClosePlayback();
    VoiceDevice().StopRecording();
    CloseVoiceStore();
    CloseDictionary(true);
  }
  // RegisterWord answers with the word's number or a negative value for a failure, so the sign is
  // tested before the cast to unsigned would hide it.
  static std::uint32_t Register(const std::string& spelling) {
    CNorlVoca word;
    word.spelling = spelling;
    const std::int64_t number = RegisterWord(word);
    if (number < 0) qFatal("could not register %s", spelling.c_str());
    return static_cast<std::uint32_t>(number);
  }
  // Returns a copy, so a test can keep one sound, clear the device and compare a later sound with
  // it.
  std::string Played() {
    return std::string(env.Audio().Played().begin(), env.Audio().Played().end());
  }
};

// Finds a button by the object name the window gave it. A wrong name ends the run with qFatal,
// since QVERIFY returns without a value and cannot be used in a function that has a result.
CSkinButton* Button(QWidget& window, const char* name) {
  auto* button = window.findChild<CSkinButton*>(QString::fromLatin1(name));
  if (!button) qFatal("no button %s", name);
  return button;
}

// The data size of a finished recording.
std::uint32_t RecordedBytes(const std::string& path) {
  // A wave device of its own opens the file, apart from the one the program records with. A file
  // that is not accepted gives 0, so a result above 0 means both a valid wave file and some sound
  // in it.
  CWaveDevice check;
  if (check.CheckWaveFile(path) != WaveCheck::kAccepted) return 0;
  const std::uint32_t size = check.DataSize();
  check.CloseFile();
  return size;
}

}  // namespace

// Qt Test runs every private slot as a test of its own, so each one starts from a new folder and
// new stores.
class VoiceRecorderWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theControlsOfTheWindow() {
    Fixture f;
    FakeWindows windows;
    CVoiceRecorderWindow window(windows, nullptr);
    window.Open("apple", RecorderOpener::kDictionaryWindow, nullptr);
    // A child widget counts as visible only once its window is shown, so without this call the
    // check that Next is hidden would prove nothing.
    window.show();
    QCOMPARE(window.size(), QSize(290, 200));
    QCOMPARE(window.windowTitle(), QStringLiteral("apple - Voice Recorder"));
    QCOMPARE(Button(window, "Record")->text(), QStringLiteral("&1 Rec"));
    QCOMPARE(Button(window, "PlayNew")->text(), QStringLiteral("&2 Play"));
    QCOMPARE(Button(window, "Register")->text(), QStringLiteral("&3 Reg"));
    QVERIFY(!Button(window, "Next")->isVisible());  // only for the Study screen
    // The new folder holds no voice for "apple", so there is nothing to play or delete.
    QVERIFY(!Button(window, "PlayRegistered")->isEnabled());
    QVERIFY(!Button(window, "DeleteRegistered")->isEnabled());
    auto* spin = window.findChild<QSpinBox*>(QStringLiteral("TimeLimit"));
    // The test writes no setting beforehand, so 3 is the limit a user starts with.
    QCOMPARE(spin->value(), 3);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 20);
    QStringList texts;
    for (QAction* action : window.Menu()->actions()) texts << action->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("&Refresh Voice Dictionary..."),
                                 QStringLiteral("&Import Voice Data File (*.VDF)..."),
                                 QStringLiteral("&Close")}));
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("NoInputDevice"))->isVisible());
    // Tab goes row by row: M ends the top row, the time limit comes last.
    QStringList order;
    // The focus chain is a ring that comes back to the window. The filter drops the hidden Next
    // button and widgets inside other widgets, such as the spin box's own edit field. It does not
    // look at the enabled state, so the disabled buttons still appear in the expected order.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
      if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
          w->parentWidget() == &window)
        order << w->objectName();
    QCOMPARE(order, (QStringList{"PlayRegistered", "DeleteRegistered", "MenuButton", "Record",
                                 "PlayNew", "Register", "TimeLimit"}));
    // An empty string means the pictures match; any other text says how they differ and becomes
    // the failure message.
    const QString difference = CompareWithReference(
        window.grab().toImage(), QFINDTESTDATA("reference") + "/voice_recorder.png");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void theTimeLimitStopsARecordingAndTheMeterShowsTheInput() {
    Fixture f;
    // The function supplies single bytes: even ones are 0 and odd ones 0x20, so each 16-bit
    // little-endian sample is 0x2000. That is 8192 of 32768, or 25 percent of full scale, the
    // value the meter must show.
    f.env.Audio().SetInputSignal([](std::uint64_t i) -> std::uint8_t { return i % 2 ? 0x20 : 0; });
    FakeWindows windows;
    CVoiceRecorderWindow window(windows, nullptr);
    window.Open("apple", RecorderOpener::kDictionaryWindow, nullptr);
    window.show();
    window.findChild<QSpinBox*>(QStringLiteral("TimeLimit"))->setValue(1);
    // The spin box's change went through the recorder into the settings. Reading with a default of
    // 0 shows that the key was really written.
    QCOMPARE(Settings().ReadInt("Record", "MaxSec", 0), 1);

    auto* meter = window.findChild<QProgressBar*>(QStringLiteral("InputLevel"));
    QVERIFY(!Button(window, "Register")->isEnabled());  // nothing recorded for the word yet
    QTest::mouseClick(Button(window, "Record"), Qt::LeftButton);
    QCOMPARE(Button(window, "Record")->text(), QStringLiteral("&1 Stop"));
    f.env.Run(milliseconds(500));
    QCOMPARE(meter->value(), 25);  // samples of 0x2000
    // This brings the total to 1.5 seconds, past the limit of 1. Playback of the recording starts
    // at the stop and lasts about a second, so it is still going on when IsPlaying is checked
    // below.
    f.env.Run(milliseconds(1000));
    QVERIFY(!window.Recorder().IsRecording());
    QCOMPARE(Button(window, "Record")->text(), QStringLiteral("&1 Rec"));
    QCOMPARE(meter->value(), 0);
    QVERIFY(Button(window, "Register")->isEnabled());
    // Ten buffers of 2,204 bytes fit in one second (22,050 bytes), an eleventh not.
    QCOMPARE(RecordedBytes(window.Recorder().TemporaryPath()), 10u * 2204);
    // The recording is heard at once.
    QVERIFY(window.Recorder().IsPlaying());
    QCOMPARE(Button(window, "PlayNew")->text(), QStringLiteral("&2 Stop"));
    f.env.RunUntilIdle();
    QCOMPARE(Button(window, "PlayNew")->text(), QStringLiteral("&2 Play"));
    QCOMPARE(f.Played().size(), std::size_t{10 * 2204});
  }

  void registeringGivesTheWordAVoiceAndDeletingBringsTheSuppliedOneBack() {
    Fixture f;
    const testing::SuppliedVoices supplied = testing::InstallSuppliedVoices(1, 900);
    const std::string word = supplied.words[0];
    // The word must be in the dictionary, because the window reports a changed voice only for a
    // word that has a number there.
    const std::uint32_t number = Fixture::Register(word);
    FakeWindows windows;
    CVoiceRecorderWindow window(windows, nullptr);
    window.Open(word, RecorderOpener::kDictionaryWindow, nullptr);
    QVERIFY(Button(window, "PlayRegistered")->isEnabled());  // the supplied voice

    // The supplied voice, as "&Play" plays it.
    QTest::mouseClick(Button(window, "PlayRegistered"), Qt::LeftButton);
    f.env.RunUntilIdle();
    // Kept for the end of the test, where the same bytes must be heard again.
    const std::string suppliedSound = f.Played();
    QVERIFY(!suppliedSound.empty());

    // Deleting a supplied voice is refused.
    QTest::mouseClick(Button(window, "DeleteRegistered"), Qt::LeftButton);
    QCOMPARE(f.ui.LastText(), std::string(MessageText(msg::kCantDeleteSuppliedVoice)));
    // Voice 0 is the supplied one here, and it is still found after the refusal; a voice the user
    // registers gets kFirstUserVoice.
    QCOMPARE(FindPlayableVoice(word), std::int64_t{0});

    QTest::mouseClick(Button(window, "Record"), Qt::LeftButton);
    f.env.Run(milliseconds(520));
    // The same button stops the recording, well before the time limit.
    QTest::mouseClick(Button(window, "Record"), Qt::LeftButton);
    f.env.RunUntilIdle();  // the recording plays back
    const std::uint32_t recorded = RecordedBytes(window.Recorder().TemporaryPath());
    QVERIFY(recorded > 0);

    // Drops the supplied voice and the playback of the recording, so that the size compared below
    // is that of the registered voice alone.
    f.env.Audio().ClearPlayed();
    QTest::mouseClick(Button(window, "Register"), Qt::LeftButton);
    QCOMPARE(FindPlayableVoice(word), std::int64_t{kFirstUserVoice});
    // Exactly one report: the refused deletion before it left the voice as it was and told nobody.
    QCOMPARE(windows.changed, std::vector<std::uint32_t>{number});
    f.env.RunUntilIdle();
    QCOMPARE(f.Played().size(), std::size_t{recorded});  // the new voice is heard

    // The answer is queued before the click, because the question is asked while the click is
    // still being handled.
    f.ui.QueueAnswers({Answer::kYes});
    QTest::mouseClick(Button(window, "DeleteRegistered"), Qt::LeftButton);
    QCOMPARE(f.ui.LastText(), std::string(MessageText(msg::kAskDeleteRegisteredVoice)));
    QCOMPARE(FindPlayableVoice(word), std::int64_t{0});
    // The second report comes from the deletion, which took the playable voice from
    // kFirstUserVoice back to 0.
    QCOMPARE(windows.changed.size(), std::size_t{2});
    f.env.Audio().ClearPlayed();
    QTest::mouseClick(Button(window, "PlayRegistered"), Qt::LeftButton);
    f.env.RunUntilIdle();
    QVERIFY(f.Played() == suppliedSound);
  }

  void nextStepsTheStudyScreenAndTheRecorderFollows() {
    Fixture f;
    const std::vector<std::string> words{"one", "two", "three"};
    std::size_t shown = 0;
    FakeWindows windows;
    CVoiceRecorderWindow window(windows, nullptr);
    // Set after the window is built, since the function opens the next word on it. A click on Next
    // reaches this function through the window's StepStudyScreen, so Open runs again while the
    // click is still being handled. The index wraps: from 2, (2 + 1) % 3 gives 0, which is "one".
    windows.onStep = [&] {
      shown = (shown + 1) % words.size();
      window.Open(words[shown], RecorderOpener::kStudyScreen, nullptr);
    };
    window.Open(words[0], RecorderOpener::kStudyScreen, nullptr);
    window.show();
    QVERIFY(Button(window, "Next")->isVisible());
    QCOMPARE(Button(window, "Next")->text(), QStringLiteral("&4 Next"));
    for (const char* expected : {"two", "three", "one"}) {
      QTest::mouseClick(Button(window, "Next"), Qt::LeftButton);
      QCOMPARE(window.windowTitle(), QString::fromLatin1(expected) + " - Voice Recorder");
      QCOMPARE(window.Recorder().Word(), std::string(expected));
    }
  }

  void theButtonsAnswerTheirAltKeysAndEnter() {
    Fixture f;
    FakeWindows windows;
    CVoiceRecorderWindow window(windows, nullptr);
    window.Open("apple", RecorderOpener::kDictionaryWindow, nullptr);
    window.show();
    window.activateWindow();
    // Alt keys reach the buttons only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A button's Alt key clicks it with a short animation.
    QTest::keyClick(&window, Qt::Key_1, Qt::AltModifier);
    // The animated click finishes on a real timer, so the check is repeated while Qt's events run.
    QTRY_VERIFY(window.Recorder().IsRecording());
    f.env.Run(milliseconds(300));
    QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);  // stops, then plays
    // QTRY_VERIFY runs Qt's events but not the virtual sound time, so each try also moves that on
    // by 10 milliseconds.
    const auto playing = [&] {
      f.env.Run(milliseconds(10));  // the stop is posted to the sound's event loop
      return window.Recorder().IsPlaying();
    };
    QTRY_VERIFY(playing());
    QVERIFY(!window.Recorder().IsRecording());
    f.env.RunUntilIdle();
    QTest::keyClick(&window, Qt::Key_3, Qt::AltModifier);
    // "apple" was never put in the dictionary, yet it gets a voice: voices are found by spelling.
    QTRY_COMPARE(FindPlayableVoice("apple"), std::int64_t{kFirstUserVoice});
    // Enter presses the button that has the focus (Tab, or a failed start, put it there).
    CSkinButton* record = Button(window, "Record");
    record->setFocus();
    QTest::keyClick(record, Qt::Key_Return);
    QTRY_VERIFY(window.Recorder().IsRecording());
  }

  void withoutAnInputDeviceTheWindowSaysSoOnOpening() {
    Fixture f;
    f.env.Audio().SetInputAvailable(false);
    FakeWindows windows;
    CVoiceRecorderWindow window(windows, nullptr);
    window.Open("apple", RecorderOpener::kTestScreen, nullptr);
    window.show();
    auto* message = window.findChild<QLabel*>(QStringLiteral("NoInputDevice"));
    QVERIFY(message->isVisible());
    QVERIFY(message->text().contains(QStringLiteral("No input device")));
    // The label is the only notice; a message appears only when a command fails.
    QVERIFY(f.ui.Texts().empty());  // nothing failed yet
  }

  void closingWhileRecordingLeavesTheVoicesAsTheyWere() {
    Fixture f;
    // The voice "pear" has before the window opens. Its size is compared at the end to show that
    // the abandoned recording did not replace it.
    const std::string plain = testing::SampleBytes(testing::ToneSamples(600));
    f.folder.WriteFile("old.wav", testing::WaveFile(NormalVoiceFormat(), plain));
    QCOMPARE(RegisterVoiceFromWave("pear", f.folder.Path() + "old.wav"), 0);
    QLineEdit opener;  // the word editor's field, say
    opener.show();
    FakeWindows windows;
    // Created with new, because the window deletes itself when closed. The QPointer turns null at
    // that moment and shows it.
    auto* window = new CVoiceRecorderWindow(windows, nullptr);
    QPointer<CVoiceRecorderWindow> alive(window);
    window->Open("pear", RecorderOpener::kWordEditor, &opener);
    window->show();
    f.env.RunUntilIdle();
    QTest::mouseClick(Button(*window, "Record"), Qt::LeftButton);
    f.env.Run(milliseconds(300));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!alive);             // closed and deleted
    QTRY_VERIFY(opener.hasFocus());  // the opener is back in front
    QVERIFY(!VoiceDevice().IsRecording());
    QVERIFY(RecordedBytes(f.folder.Path() + "_temp.wav") > 0);  // a complete file
    QCOMPARE(FindPlayableVoice("pear"), std::int64_t{kFirstUserVoice});
    f.env.Audio().ClearPlayed();
    PlayWordVoice("pear", 0);
    f.env.RunUntilIdle();
    QCOMPARE(f.Played().size(), plain.size());  // the old voice still plays
  }
};

}  // namespace tallomere

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it is included
// here, after the class.
QTEST_MAIN(tallomere::VoiceRecorderWindowTest)
#include "voice_recorder_window_test.moc"
