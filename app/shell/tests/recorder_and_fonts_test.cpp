// The voice recorder and Font Setup reached through the main window, with the
// real Study screen.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "app/shell/main_actions.h"
#include "app/shell/main_frame.h"
#include "app/shell/tests/study_frame.h"
#include "base/command_ids.h"
#include "dictionary/dictionary_index.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/word_label.h"
#include "ui/dictionary/dictionary_window.h"
#include "ui/dictionary/word_editor.h"
#include "ui/fonts/font_setup_dialog.h"
#include "ui/study/print_view.h"
#include "ui/study/tests/study_shelf.h"
#include "ui/voice/voice_recorder_window.h"
#include "voice/voice_store.h"

namespace tallomere {

namespace {

// Three words on the Desk, the voice store and the virtual sound devices.
struct StudyDesk {
  // Declared before the sound devices, so the words and their folder are built first and destroyed
  // last, after the devices are gone.
  testing::StudyShelf shelf{{"apple", "pear", "plum"}};
  testing::VoiceTestEnvironment sound;

  StudyDesk() {
    // Both members are already built here, so the store opens with its folder and devices in
    // place. A failure ends the process, and no test body runs on a closed store.
    if (OpenVoiceStore() != 0) qFatal("the voice store could not be opened");
  }
  // Each test declares the desk before its main window, so this runs once the window is gone.
  // Playback and recording stop before the store closes, and the members are destroyed only after
  // this body.
  ~StudyDesk() {
    VoiceDevice().ClosePlayback();
    VoiceDevice().StopRecording();
    CloseVoiceStore();
  }
};

}  // namespace

// Each test builds its own words, sound devices and main window on the stack, the window after the
// rest so that it is destroyed first.
class RecorderAndFontsTest : public QObject {
  Q_OBJECT

 private slots:
  void theStudyScreensRecorderStepsWithItAndCloses() {
    StudyDesk desk;
    CMainFrame frame;
    CPrintView* study = testing::EnterStudy(frame, desk.shelf.doc);
    QVERIFY(study);
    frame.OpenVoiceRecorder("", study);  // nothing for an empty word
    QVERIFY(!frame.RecorderWindow());

    frame.OnCommand(cmd::kVoiceRecorder);  // Ctrl+W
    // A QPointer turns null when the window is deleted, which lets the end of the test wait for
    // the deletion without touching a dead object.
    QPointer<CVoiceRecorderWindow> recorder = frame.RecorderWindow();
    QVERIFY(recorder && recorder->isVisible());
    QCOMPARE(recorder->windowTitle(), QStringLiteral("apple - Voice Recorder"));
    auto* next = recorder->findChild<QWidget*>(QStringLiteral("Next"));
    QVERIFY(next->isVisible());  // the Study screen opened it

    // "&4 Next" moves the Study screen, and the one recorder follows it.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(study->WordLabel()->Text(), QStringLiteral("pear"));
    // The same pointer as before: the open recorder was given the new word, not replaced by a
    // second window.
    QCOMPARE(frame.RecorderWindow(), recorder.data());
    QCOMPARE(recorder->windowTitle(), QStringLiteral("pear - Voice Recorder"));
    // So does any other step of the screen.
    study->Advance();
    QCOMPARE(study->WordLabel()->Text(), QStringLiteral("plum"));
    QCOMPARE(recorder->windowTitle(), QStringLiteral("plum - Voice Recorder"));

    // A window that names itself the dictionary window gets no "&4 Next".
    QWidget dictionary;
    // The opener is recognised by this dynamic property, so a plain widget can play the part. The
    // enum is stored as an int.
    dictionary.setProperty(kRecorderOpenerProperty,
                           static_cast<int>(RecorderOpener::kDictionaryWindow));
    frame.OpenVoiceRecorder("apple", &dictionary);
    QCOMPARE(frame.RecorderWindow(), recorder.data());
    QVERIFY(!next->isVisible());

    frame.OnCommand(cmd::kDesk);  // leaving the screen closes the recorder
    QVERIFY(!frame.RecorderWindow());
    // The frame lets go of the recorder at once, but the object may go only when events run, so
    // this check spins the event loop until the pointer is null.
    QTRY_VERIFY(!recorder);
    QVERIFY(frame.close());
  }

  void theTestScreensRecorderTakesTheQuestionWordWithoutNext() {
    testing::StudyShelf shelf{{"apple", "pear", "plum", "cherry", "lemon"}};
    testing::VoiceTestEnvironment sound;
    QCOMPARE(OpenVoiceStore(), 0);
    {
      // The inner block destroys the main window before playback and the voice store are closed
      // below.
      CMainFrame frame;
      frame.SetDocument(&shelf.doc);
      frame.show();
      frame.OnCommand(cmd::kTest);  // its options dialog opens first
      // Queued once the command has returned. The wait below runs the event loop, the dialog opens
      // in it with a loop of its own, and this timer fires there to accept it.
      QTimer::singleShot(0, [] {
        if (auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
          options->accept();
      });
      QTRY_VERIFY(frame.Actions()[cmd::kVoiceRecorder]->isEnabled());  // a question is shown
      frame.OnCommand(cmd::kVoiceRecorder);                            // Ctrl+W
      CVoiceRecorderWindow* recorder = frame.RecorderWindow();
      QVERIFY(recorder);
      // Which of the five words is asked is not fixed here, so only the end of the title is
      // compared.
      QVERIFY(recorder->windowTitle().endsWith(QStringLiteral(" - Voice Recorder")));
      QVERIFY(!recorder->findChild<QWidget*>(QStringLiteral("Next"))->isVisible());
      QVERIFY(frame.close());
    }
    VoiceDevice().ClosePlayback();
    CloseVoiceStore();
  }

  void theDictionaryWindowsRecorderIsSilentAndGivesTheFindBoxTheFocusBack() {
    StudyDesk desk;
    desk.shelf.folder.WriteFile("apple.wav",
                                testing::WaveFile(NormalVoiceFormat(), std::string(2000, '\x11')));
    // The word needs a registered voice, or the silence checked further down would prove nothing.
    QCOMPARE(RegisterVoiceFromWave("apple", desk.shelf.folder.Path() + "apple.wav"), 0);
    CMainFrame frame;
    frame.SetDocument(&desk.shelf.doc);
    frame.show();
    frame.OnCommand(cmd::kDictionary);  // Ctrl+D
    CDictionaryWindow* dictionary = frame.DictionaryWindow();
    QVERIFY(dictionary && dictionary->isVisible());
    // Lets any sound from opening the dictionary finish, then empties the list, so that what is
    // found in it later can come only from the recorder.
    desk.sound.RunUntilIdle();
    desk.sound.Audio().ClearPlayed();

    frame.OpenVoiceRecorder("apple", dictionary->FindBox());  // as Shift+V does
    QPointer<CVoiceRecorderWindow> recorder = frame.RecorderWindow();
    QVERIFY(recorder);
    QVERIFY(!recorder->findChild<QWidget*>(QStringLiteral("Next"))->isVisible());
    desk.sound.RunUntilIdle();
    QVERIFY(desk.sound.Audio().Played().empty());  // nothing played on opening

    recorder->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(recorder));
    QTest::keyClick(recorder, Qt::Key_Escape);
    QTRY_VERIFY(!recorder);
    // A widget has the focus only while its window is the active one, and activation arrives
    // through events, hence the retry.
    QTRY_VERIFY(dictionary->FindBox()->hasFocus());
    QVERIFY(frame.close());
  }

  // A voice data file imported from the recorder's menu gives a voice to the
  // word the dictionary window shows, another than the recorder's: its voice
  // button comes on at once.
  void aVoiceImportEnablesTheDictionaryWindowsVoiceButton() {
    StudyDesk desk;
    desk.shelf.doc.soundOn = true;
    desk.shelf.folder.WriteFile("pear.wav",
                                testing::WaveFile(NormalVoiceFormat(), std::string(2000, '\x11')));
    desk.shelf.folder.WriteFile("pear.vdf", "pear\n0\n0\n1998\n\n");
    CMainFrame frame;
    frame.SetDocument(&desk.shelf.doc);
    frame.show();
    frame.ShowInDictionary(desk.shelf.numbers[1]);
    CDictionaryWindow* dictionary = frame.DictionaryWindow();
    QVERIFY(dictionary && dictionary->isVisible());
    QCOMPARE(dictionary->ShownWord().spelling, "pear");
    // Off before the import, so finding it on at the end shows that the import changed it.
    QVERIFY(!dictionary->Button('V')->isEnabled());
    frame.OpenVoiceRecorder("apple", dictionary->FindBox());
    CVoiceRecorderWindow* recorder = frame.RecorderWindow();
    QVERIFY(recorder);

    const QString vdf = QString::fromStdString(desk.shelf.folder.Path() + "pear.vdf");
    // Must be queued before the action is triggered: the trigger does not return until the modal
    // file dialog closes. The path is captured by value.
    QTimer::singleShot(0, [vdf] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->selectFile(vdf);
      // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so
      // the file dialog's own version still runs.
      static_cast<QDialog*>(dialog)->accept();
    });
    QAction* import = nullptr;
    for (QMenu* menu : recorder->findChildren<QMenu*>())
      for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("&Import Voice Data File (*.VDF)...")) import = action;
    QVERIFY(import);
    import->trigger();
    QCOMPARE(desk.shelf.ui.LastText(), "Total 1 items have been processed.");
    QVERIFY(FindPlayableVoice("pear") >= 0);
    QVERIFY(dictionary->Button('V')->isEnabled());
    QVERIFY(frame.close());
  }

  // The recorder opened from the Word Editor stays on the word the editor
  // respells, its recording with it: left on the old spelling, Register put the
  // recording under a spelling no word has.
  void aWordRespeltInTheWordEditorKeepsItsRecorderAndRecording() {
    StudyDesk desk;
    CMainFrame frame;
    frame.SetDocument(&desk.shelf.doc);
    frame.show();
    // No word number is given, so the editor has to find the existing word by its spelling; the
    // next check confirms that it did.
    frame.OpenWordEditor("pear", kNoWord, nullptr);
    CWordEditor* editor = frame.WordEditor();
    QVERIFY(editor && !editor->IsNewWord());
    QTest::mouseClick(editor->Button("&Voice"), Qt::LeftButton);
    QPointer<CVoiceRecorderWindow> recorder = frame.RecorderWindow();
    QVERIFY(recorder);
    auto* record = recorder->findChild<QWidget*>(QStringLiteral("Record"));
    // The same button starts and stops the recording, and the run between the clicks moves the
    // virtual devices on by 520 ms.
    QTest::mouseClick(record, Qt::LeftButton);
    desk.sound.Run(std::chrono::milliseconds(520));
    QTest::mouseClick(record, Qt::LeftButton);
    desk.sound.RunUntilIdle();  // the recording plays back

    editor->Field(0)->setText(QStringLiteral("pears"));
    QTest::mouseClick(editor->Button("&Save"), Qt::LeftButton);
    // The number is still that of "pear": the word was respelt in place, not saved as a new one
    // beside it.
    QCOMPARE(FindWord("pears"), std::int64_t{desk.shelf.numbers[1]});
    QCOMPARE(recorder->windowTitle(), QStringLiteral("pears - Voice Recorder"));
    QTest::mouseClick(recorder->findChild<QWidget*>(QStringLiteral("Register")), Qt::LeftButton);
    QCOMPARE(FindPlayableVoice("pears"), std::int64_t{kFirstUserVoice});
    QCOMPARE(FindPlayableVoice("pear"), std::int64_t{-1});
    desk.sound.RunUntilIdle();
    QVERIFY(frame.close());
  }

  void fontSetupChangesOneItemAndTheScreenShowsIt() {
    StudyDesk desk;
    CNorlDoc& doc = desk.shelf.doc;
    CMainFrame frame;
    CPrintView* study = testing::EnterStudy(frame, doc);
    QVERIFY(study);
    QVERIFY(frame.Actions()[cmd::kFonts]->isEnabled());

    // One index serves twice: as the position in the document's fonts and as the row in the
    // dialog's list.
    constexpr int kStudyMeaning = 19;
    CFontObject chosen = doc.fonts[kStudyMeaning];
    chosen.SetFaceName("Liberation Sans");
    chosen.weight = 700;
    // A negative height gives the character size in pixels, so -27 must come out as a pixel size
    // of 27 below.
    chosen.height = -27;
    chosen.pointSize = 200;
    chosen.colour = Rgb(10, 20, 30);
    // Capturing by reference works because the command below stays in the modal dialog, and so in
    // this function, until the dialog is accepted.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<CFontSetupDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->SetFontChooser([&](const CFontObject&, QWidget*) { return chosen; });
      dialog->List()->setCurrentItem(dialog->List()->topLevelItem(kStudyMeaning));
      dialog->Change();
      dialog->accept();
    });
    frame.OnCommand(cmd::kFonts);

    const QFont shown = study->ItemLabel(CPrintView::kMeaning)->TextFont();
    QCOMPARE(shown.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(shown.pixelSize(), 27);
    QCOMPARE(shown.weight(), QFont::Bold);

    QVERIFY(doc.IsModified());
    QVERIFY(doc.Save());
    // A second document read back from the profile shows that the font reached the disk and not
    // just the open document.
    CNorlDoc saved;
    QVERIFY(saved.Open(ProfilePath()));
    // Item 19 must equal the chosen font and every other item its default, so a change that
    // spilled into item 18, say, fails with "18" as the message.
    for (int item = 0; item < kDisplayFontCount; ++item) {
      const CFontObject expected = item == kStudyMeaning ? chosen : DefaultDisplayFont(item);
      QVERIFY2(saved.fonts[static_cast<std::size_t>(item)] == expected,
               qPrintable(QString::number(item)));
    }
    QVERIFY(frame.close());
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::RecorderAndFontsTest)
#include "recorder_and_fonts_test.moc"
