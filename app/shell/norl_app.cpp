#include "app/shell/norl_app.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTimer>
#include <iostream>

#include "app/platform/program_folder.h"
#include "app/shell/close_after_first_paint.h"
#include "app/shell/desk_gathering.h"
#include "app/shell/instance_guard.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_icon.h"
#include "app/shell/start_preloader.h"
#include "app/shell/termination_signals.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "base/scratch_folder.h"
#include "base/settings_store.h"
#include "dictionary/mini_dictionary.h"
#include "dictionary/word_store.h"
#include "profile/starter_words.h"
#include "profile/supplied_data.h"
#include "ui/controls/screen_fit.h"
#include "voice/spoken_word.h"
#include "voice/supplied_voice_records.h"
#include "voice/voice_data_file.h"
#include "voice/voice_store.h"
#include "voice/wave_device.h"

namespace tallomere {

namespace {

// How often a start that was asked to end looks for a message to close.
constexpr int kMessageCloseMs = 50;

}  // namespace

CNorlApp::CNorlApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QString::fromUtf8(kApplicationTitle.data(),
                                       static_cast<qsizetype>(kApplicationTitle.size())));
  setOrganizationName("Kestrane");
  setWindowIcon(ProgramIcon());
  arguments_.assign(argv, argv + argc);
}

CNorlApp::~CNorlApp() {
  SetUserInterface(nullptr);
  SetSettingsStore(nullptr);
}

bool CNorlApp::Start(int& exitCode) {
  exitCode = 1;
  std::vector<std::string> args;
  if (!arguments_.empty()) args.assign(arguments_.begin() + 1, arguments_.end());
  std::vector<std::string> rest;
  std::string error;
  if (!ParseStartOptions(args, options_, rest, error) ||
      !TakeSeedFromEnvironment(options_, error)) {
    std::cerr << "tallomere: " << error << '\n';
    exitCode = 2;
    return false;
  }

  // The program folder first: the running-instance check is per folder.
  Program().programFolder = ResolveProgramFolder(options_.home);
  guard_ = new InstanceGuard(QString::fromStdString(Program().programFolder), this);
  if (guard_->HandOverToRunningInstance()) {
    exitCode = 0;
    return false;
  }
  guard_->Listen();
  // A new program folder starts complete: what it lacks of the supplied files
  // comes from the folder the program was installed with.
  const std::string supplied = SuppliedDataSource();
  CopyMissingSuppliedData(supplied, Program().programFolder);
  preloader_ = std::make_unique<StartPreloader>(Program().programFolder + "Pronun.ttf");

  // A termination signal closes the main window the normal way, saving the
  // profile. One that comes while the start still runs (a message of the
  // start, or its progress window, runs the loop) is kept until the window is
  // shown, and until then every message the start waits on is closed.
  signals_ = new TerminationSignals(this);
  connect(signals_, &TerminationSignals::terminationRequested, this, [this] {
    if (shown_) {
      // One that comes while a language switch closes the window (its
      // question is up) ends the program instead of starting it again.
      restartLanguage_ = -1;
      mainFrame_->close();
    } else if (!terminationPending_) {
      terminationPending_ = true;
      auto* closer = new QTimer(this);
      connect(closer, &QTimer::timeout, this, [this, closer] {
        if (shown_)
          closer->deleteLater();
        else if (QWidget* message = QApplication::activeModalWidget())
          message->close();
      });
      closer->start(kMessageCloseMs);
    }
  });

  SetUserInterface(&ui_);
  KeepWindowsOnScreen(*this);
  settings_ = std::make_unique<QtSettingsStore>();
  SetSettingsStore(settings_.get());
  settings_->CheckWritable();

  // The voice store is needed (its failure was shown); the mini dictionary is
  // optional: without it the pop-up never appears. While a tool command works
  // on the program folder, the start ends with a message.
  if (!HoldProgramFolder() || OpenVoiceStore() != 0) return false;
  MergeSuppliedVoices(supplied);
  SetSpeakingWordsWithoutVoice(Settings().ReadInt(kSpeechSettingSection, kSpeechSettingKey, 1) !=
                               0);
  SetShiftKeyQuery(
      [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); });
  OpenMiniDic();

  ApplyStartOptions(options_);

  const bool zoomed = Settings().ReadInt("Main Frame", "IsZoomed", 0) == 1;
  const int language = ChooseLanguage(options_, Settings().ReadInt("Language", "Idx", 0), error);
  if (language < 0) {
    std::cerr << "tallomere: " << error << '\n';
    exitCode = 2;
    return false;
  }
  if (!OpenUserProfile(language)) return false;

  connect(guard_, &InstanceGuard::raiseRequested, mainFrame_.get(), &CMainFrame::BringToFront);
  connect(mainFrame_.get(), &CMainFrame::languageChosen, this, &CNorlApp::SwitchLanguage,
          Qt::QueuedConnection);
  if (zoomed)
    mainFrame_->showMaximized();
  else
    mainFrame_->show();
  if (options_.closeAfterMs >= 0) new CloseAfterFirstPaint(mainFrame_.get(), options_.closeAfterMs);
  shown_ = true;
  if (terminationPending_) QTimer::singleShot(0, mainFrame_.get(), &QWidget::close);
  exitCode = 0;
  return true;
}

bool CNorlApp::OpenUserProfile(int languageIndex) {
  // The first start of a new English folder (no profile, no dictionary)
  // brings the starter words and their wordbook on the Bookstand; when a start
  // ended before they were in place, the next one finishes it.
  const bool starterWords = languageIndex == kEnglish && !options_.noStarter;
  if (!OpenLanguageData(languageIndex, starterWords)) return false;
  if (starterWords && StarterWordsPending() && HasStarterWords(StarterFolder()))
    InstallStarterWords(StarterFolder());
  // A damaged profile is kept aside (defaults); only a profile path that is no
  // file, or a study-record file that cannot be opened, stops the start, with
  // a message naming it.
  if (!document_.Open(ProfilePath())) return false;
  SetVoicePlayInterval(document_.voiceInterval);
  // The Desk's words are gathered on a thread of their own while this one
  // builds the main window; the Desk & Bookstand screen then finds them in
  // place.
  DeskGathering desk(document_.desk, document_.StudyRecords());
  pronunciationFontId_ = preloader_->WaitForFonts();
  mainFrame_ = std::make_unique<CMainFrame>();
  if (desk.Finish()) document_.SetModified();
  ui_.SetMainWindow(mainFrame_.get());
  // The frame builds the Desk & Bookstand screen on the document; closing it
  // saves the profile without asking (a failed save keeps the window open).
  mainFrame_->SetDocument(&document_);
  mainFrame_->SetTitlePictureAtStart(true);
  return true;
}

void CNorlApp::SwitchLanguage(int languageIndex) {
  if (!mainFrame_ || languageIndex == Program().languageIndex) return;
  // The window closes the normal way (the profile is saved; a failed save
  // keeps it open and nothing changes); the program then starts again on the
  // new language once everything is closed.
  restartLanguage_ = languageIndex;
  if (!mainFrame_->close()) restartLanguage_ = -1;
}

std::vector<std::string> CNorlApp::RestartArguments() const {
  if (restartLanguage_ < 0) return {};
  std::vector<std::string> args;
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    if (arguments_[i] == "--language") {
      ++i;  // with its value
      continue;
    }
    args.push_back(arguments_[i]);
  }
  args.push_back("--language");
  args.push_back(LanguageName(restartLanguage_));
  return args;
}

void CNorlApp::Exit() {
  mainFrame_.reset();
  if (preloader_) pronunciationFontId_ = preloader_->WaitForFonts();
  preloader_.reset();
  if (pronunciationFontId_ >= 0) QFontDatabase::removeApplicationFont(pronunciationFontId_);
  CloseMiniDic();
  CloseDictionary(true);
  VoiceDevice().ClosePlayback();
  VoiceDevice().StopRecording();
  CloseVoiceStore();
  // The program ends without the exit handlers that would remove it.
  RemoveScratchFolder();
}

}  // namespace tallomere
