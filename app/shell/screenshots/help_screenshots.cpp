// Takes the manual's pictures from the real windows, offscreen, on a fresh
// program folder with a few words: the main window with the Desk, Font Setup,
// the Study and Test screens, and the voice recorder while it records.
// scripts/make-help-screenshots.sh runs it into resources/help/images/.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>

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
#include "ui/fonts/font_setup_dialog.h"
#include "ui/study/print_view.h"
#include "ui/voice/voice_recorder_window.h"
#include "voice/voice_store.h"

namespace tallomere {
namespace {

// Handles pending events first, so that layout and repaint requests take effect before the grab.
// The image format follows from the suffix of the name.
bool Save(QWidget& widget, const QString& folder, const char* name) {
  QApplication::processEvents();
  const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
  if (widget.grab().save(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// Returns 0 when every picture was written and 1 otherwise. Failed preparation ends the run at
// once, while a picture that cannot be saved only changes the result and the later ones are still
// taken.
int TakePictures(const QString& folder) {
  if (!QDir().mkpath(folder)) return 1;
  testing::TempProgramFolder programFolder;
  testing::ScriptedUserInterface ui;
  testing::VoiceTestEnvironment sound;
  CNorlDoc doc;
  // Evaluated left to right, so ProfilePath() is asked for only once the language is open. The
  // voice store reports success as 0.
  if (!OpenLanguageData(kEnglish) || !doc.Open(ProfilePath()) || OpenVoiceStore() != 0) {
    std::fprintf(stderr, "cannot open a fresh program folder\n");
    return 1;
  }
  const char* const words[][2] = {{"apple", "a round fruit"},
                                  {"pear", "a sweet fruit narrow at the stalk"},
                                  {"plum", "a small stone fruit"},
                                  {"cherry", "a small red fruit on a long stalk"},
                                  {"lemon", "a sour yellow fruit"}};
  for (const auto& [spelling, meaning] : words) {
    CNorlVoca word;
    word.spelling = spelling;
    word.meaning = meaning;
    word.origin = "Old English";
    word.partBits = kNoun;
    if (RegisterWord(word) < 0) {
      std::fprintf(stderr, "cannot register %s\n", spelling);
      return 1;
    }
  }
  programFolder.WriteFile("English/Fruit/fruit.wlf",
                          "apple\r\npear\r\nplum\r\ncherry\r\nlemon\r\n");
  programFolder.WriteFile("English/verbs.wlf", "");
  // Names the fruit list written above, with backslashes where WriteFile was given forward
  // slashes.
  doc.desk.entries = {"English\\Fruit\\fruit.wlf"};

  bool ok = true;
  {
    // The inner block destroys the frame, which was given doc, before the voice store and
    // dictionary are closed below.
    CMainFrame frame;
    frame.SetDocument(&doc);
    frame.resize(640, 490);
    frame.show();
    // Save stands left of && so that it runs even when ok is already false.
    ok = Save(frame, folder, "main_window.png") && ok;

    CFontSetupDialog fonts(doc, &frame);
    fonts.show();
    fonts.List()->setCurrentItem(fonts.List()->topLevelItem(19));
    ok = Save(fonts, folder, "font_setup.png") && ok;
    fonts.close();

    // The Study screen on its first word.
    frame.RegisterScreen(
        cmd::kStudy,
        [&frame](CNorlDoc& d, IProgramWindows& windows,
                 QWidget* parent) -> std::unique_ptr<IScreen> {
          auto view = std::make_unique<CPrintView>(d, windows, parent);
          // Returns true straight away and leaves the options untouched, so nobody has to answer a
          // dialog.
          view->SetOptionsRunner([](StudyOptionsItems&) { return true; });
          QObject::connect(view.get(), &CPrintView::commandsChanged, &frame,
                           &CMainFrame::RefreshCommandUi);
          return view;
        },
        MakeStudyPopup(
            &frame, [&](std::uint16_t c) { frame.OnCommand(c); }, [&] { return frame.Screen(); }));
    frame.OnCommand(cmd::kStudy);
    ok = Save(frame, folder, "study_screen.png") && ok;

    // The Test screen on its first question, its options taken as they are.
    frame.OnCommand(cmd::kTest);
    // The zero timer fires once events are processed below, also inside a modal dialog's own loop,
    // and accepts the dialog there. With no modal dialog up, the cast yields null and nothing
    // happens.
    QTimer::singleShot(0, [] {
      if (auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        options->accept();
    });
    // One pass handles what is pending at that moment; further passes reach work queued by earlier
    // ones.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ok = Save(frame, folder, "test_screen.png") && ok;

    // A voice half a second into its recording, the meter showing the input.
    sound.Audio().SetInputSignal([](std::uint64_t i) -> std::uint8_t {
      // Even samples are 0 and odd ones step down from 0x58 to 0x52, then repeat: i = 1 gives
      // 0x58, i = 13 gives 0x52 and i = 15 gives 0x58 again.
      return i % 2 ? static_cast<std::uint8_t>(0x58 - (i / 2) % 7) : 0;
    });
    frame.OpenVoiceRecorder("apple", nullptr);
    CVoiceRecorderWindow* recorder = frame.RecorderWindow();
    recorder->Recorder().Record();
    sound.Run(std::chrono::milliseconds(450));
    ok = Save(*recorder, folder, "recorder.png") && ok;
    recorder->close();
    frame.close();
  }
  CloseVoiceStore();
  CloseDictionary(true);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace tallomere

int main(int argc, char** argv) {
  // QApplication removes the options Qt understands, such as -platform, from argc and argv, so the
  // count below sees only what is left.
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: help_screenshots FOLDER\n");
    return 2;
  }
  return tallomere::TakePictures(QString::fromLocal8Bit(argv[1]));
}
