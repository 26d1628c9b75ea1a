#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/qt_settings_store.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "ui/controls/qt_user_interface.h"
#include "voice/qt/qt_voice_backend.h"

namespace tallomere {

class CMainFrame;
class InstanceGuard;
class StartPreloader;
class TerminationSignals;

// The application object: start-up from process start to the first screen, and
// exit after the main window has closed.
class CNorlApp final : public QApplication {
  Q_OBJECT

 public:
  CNorlApp(int& argc, char** argv);
  ~CNorlApp() override;

  // Runs the start-up steps; false ends the process at once (exitCode says how).
  bool Start(int& exitCode);
  // The steps after the main window has been closed.
  void Exit();
  // After a language was chosen in the window: the program's arguments to
  // start it again on that language (argv[0] first); empty otherwise.
  std::vector<std::string> RestartArguments() const;

 private:
  bool OpenUserProfile(int languageIndex);
  void SwitchLanguage(int languageIndex);

  // The arguments as given, byte for byte, after Qt took its own: a QString
  // would turn a folder name that is not UTF-8 into another one.
  std::vector<std::string> arguments_;
  StartOptions options_;
  QtUserInterface ui_;
  QtVoiceBackend voiceBackend_;  // the Qt audio devices and event loop for the notices
  std::unique_ptr<QtSettingsStore> settings_;
  InstanceGuard* guard_ = nullptr;
  TerminationSignals* signals_ = nullptr;
  std::unique_ptr<StartPreloader> preloader_;
  std::unique_ptr<CMainFrame> mainFrame_;
  CNorlDoc document_;  // the user profile of the open language
  int pronunciationFontId_ = -1;
  int restartLanguage_ = -1;
  bool shown_ = false;               // the start has shown the main window
  bool terminationPending_ = false;  // a termination signal came before that
};

}  // namespace tallomere
