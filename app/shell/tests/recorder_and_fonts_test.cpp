#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "app/shell/main_actions.h"
#include "app/shell/main_frame.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "ui/controls/font_faces.h"
#include "ui/controls/screen.h"
#include "ui/fonts/font_setup_dialog.h"
#include "ui/voice/voice_recorder_window.h"
#include "voice/voice_store.h"

namespace tallomere {

namespace {

// A Study screen reduced to what the recorder and Font Setup reach: its words
// in order, Ctrl+W, its next word, and a label drawn with the meaning font.
class StudyScreenStandIn final : public IScreen {
 public:
  StudyScreenStandIn(CNorlDoc& doc, IProgramWindows& windows, QWidget* parent)
      : doc_(doc), windows_(windows), widget_(new QWidget(parent)), label_(new QLabel(widget_)) {
    label_->setFont(DisplayFont(doc_.fonts[19]));
  }
  ~StudyScreenStandIn() override { delete widget_; }
  std::uint16_t ScreenCommand() const override { return cmd::kStudy; }
  QWidget* Widget() override { return widget_; }
  bool IsCommandEnabled(std::uint16_t) const override { return true; }
  bool OnCommand(std::uint16_t command) override {
    if (command == cmd::kNextStudyWord) shown_ = (shown_ + 1) % kWords.size();
    if (command != cmd::kNextStudyWord && command != cmd::kVoiceRecorder) return false;
    windows_.OpenVoiceRecorder(kWords[shown_], widget_);
    return true;
  }
  void FontsChanged() override {
    label_->setFont(DisplayFont(doc_.fonts[19]));
    ++fontChanges;
  }

  inline static const std::vector<std::string> kWords{"apple", "pear", "plum"};
  inline static int fontChanges = 0;
  static QLabel* Label(QWidget* screen) { return screen->findChild<QLabel*>(); }

 private:
  CNorlDoc& doc_;
  IProgramWindows& windows_;
  QPointer<QWidget> widget_;
  QLabel* label_;
  std::size_t shown_ = 0;
};

// A language folder with three words on the Desk, the voice store and the
// virtual sound devices.
struct StudyFolder {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  testing::VoiceTestEnvironment env;
  CNorlDoc doc;

  StudyFolder() {
    if (!OpenLanguageData(kEnglish) || !doc.Open(ProfilePath()) || OpenVoiceStore() != 0)
      qFatal("the program folder could not be opened");
    for (const std::string& spelling : StudyScreenStandIn::kWords) {
      CNorlVoca word;
      word.spelling = spelling;
      if (RegisterWord(word) < 0) qFatal("could not register a word");
    }
    folder.WriteFile("English/fruit.wlf", "apple\r\npear\r\nplum\r\n");
    doc.desk.entries = {"English\\fruit.wlf"};
  }
  ~StudyFolder() {
    VoiceDevice().ClosePlayback();
    VoiceDevice().StopRecording();
    CloseVoiceStore();
    CloseDictionary(true);
  }
};

void RegisterStandIn(CMainFrame& frame) {
  frame.RegisterScreen(
      cmd::kStudy,
      [](CNorlDoc& doc, IProgramWindows& windows, QWidget* parent) {
        return std::make_unique<StudyScreenStandIn>(doc, windows, parent);
      },
      nullptr);
}

}  // namespace

class RecorderAndFontsTest : public QObject {
  Q_OBJECT

 private slots:
  void theStudyScreensRecorderStepsWithItAndCloses() {
    StudyFolder p;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    RegisterStandIn(frame);
    frame.show();
    frame.OpenVoiceRecorder("", nullptr);  // nothing for an empty word
    QVERIFY(!frame.RecorderWindow());

    frame.OnCommand(cmd::kStudy);
    QCOMPARE(frame.CurrentScreen(), cmd::kStudy);
    frame.OnCommand(cmd::kVoiceRecorder);
    QPointer<CVoiceRecorderWindow> recorder = frame.RecorderWindow();
    QVERIFY(recorder && recorder->isVisible());
    QCOMPARE(recorder->windowTitle(), QStringLiteral("apple - Voice Recorder"));
    auto* next = recorder->findChild<QWidget*>(QStringLiteral("Next"));
    QVERIFY(next->isVisible());  // the Study screen opened it

    // "&4 Next" moves the Study screen, which keeps the one recorder on its word.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(frame.RecorderWindow(), recorder.data());
    QCOMPARE(recorder->windowTitle(), QStringLiteral("pear - Voice Recorder"));
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(recorder->windowTitle(), QStringLiteral("plum - Voice Recorder"));

    // A window that names itself the dictionary window gets no "&4 Next".
    QWidget dictionary;
    dictionary.setProperty(kRecorderOpenerProperty,
                           static_cast<int>(RecorderOpener::kDictionaryWindow));
    frame.OpenVoiceRecorder("apple", &dictionary);
    QCOMPARE(frame.RecorderWindow(), recorder.data());
    QVERIFY(!next->isVisible());

    frame.OnCommand(cmd::kDesk);  // leaving the screen closes the recorder
    QVERIFY(!frame.RecorderWindow());
    QTRY_VERIFY(!recorder);
  }

  void fontSetupChangesOneItemAndTheScreenShowsIt() {
    StudyFolder p;
    StudyScreenStandIn::fontChanges = 0;
    CMainFrame frame;
    frame.SetDocument(&p.doc);
    RegisterStandIn(frame);
    frame.OnCommand(cmd::kStudy);
    QVERIFY(frame.Actions()[cmd::kFonts]->isEnabled());

    CFontObject chosen = p.doc.fonts[19];
    chosen.SetFaceName("Liberation Sans");
    chosen.weight = 700;
    chosen.height = -27;
    chosen.pointSize = 200;
    chosen.colour = Rgb(10, 20, 30);
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<CFontSetupDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->SetFontChooser([&](const CFontObject&, QWidget*) { return chosen; });
      dialog->List()->setCurrentItem(dialog->List()->topLevelItem(19));
      dialog->Change();
      dialog->accept();
    });
    frame.OnCommand(cmd::kFonts);

    QCOMPARE(StudyScreenStandIn::fontChanges, 1);
    const QFont shown = StudyScreenStandIn::Label(frame.Screen()->Widget())->font();
    QCOMPARE(shown.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(shown.pixelSize(), 27);
    QCOMPARE(shown.weight(), QFont::Bold);

    QVERIFY(p.doc.IsModified());
    QVERIFY(p.doc.Save());
    CNorlDoc saved;
    QVERIFY(saved.Open(ProfilePath()));
    for (int item = 0; item < kDisplayFontCount; ++item) {
      const CFontObject expected = item == 19 ? chosen : DefaultDisplayFont(item);
      QVERIFY2(saved.fonts[static_cast<std::size_t>(item)] == expected,
               qPrintable(QString::number(item)));
    }
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::RecorderAndFontsTest)
#include "recorder_and_fonts_test.moc"
