#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "voice/voice_recorder.h"

class QLabel;
class QMenu;
class QProgressBar;
class QSpinBox;

namespace tallomere {

class CSkinButton;
class IProgramWindows;

// The voice recorder window (290 x 200): hear a word's registered voice, record
// a new one within the time limit while a meter shows the input, hear it,
// register it, delete a user voice, and reach the voice import and refresh
// from its "&M" menu. What each button does is the core's VoiceRecorder; the
// window maps the buttons to it and shows what it reports.
class CVoiceRecorderWindow final : public QWidget,
                                   public IVoiceRecorderView,
                                   public IVoiceRecorderHost {
  Q_OBJECT

 public:
  static constexpr int kWidth = 290;
  static constexpr int kHeight = 200;

  // Centred over the main window; deleted when closed.
  CVoiceRecorderWindow(IProgramWindows& windows, QWidget* mainWindow);
  ~CVoiceRecorderWindow() override;

  // Takes the word (code-page bytes) and refreshes; `opener` gets the focus
  // back when the window closes.
  void Open(const std::string& spelling, RecorderOpener kind, QWidget* opener);

  VoiceRecorder& Recorder() { return *recorder_; }
  QMenu* Menu() const { return menu_; }

  // IVoiceRecorderView
  void SetTitle(std::string_view title) override;
  void SetRecordCaption(std::string_view caption) override;
  void SetPlayCaption(std::string_view caption) override;
  void EnableRegisteredVoice(bool enabled) override;
  void ShowNextButton(bool shown) override;
  void FocusRecordButton() override;
  void SetTimeLimitPosition(int seconds) override;
  void ShowInputLevel(int percent) override;
  void ShowInputMissing(bool missing) override;
  void EnableRegister(bool enabled) override;

  // IVoiceRecorderHost
  void RecheckDictionaryVoice() override;
  void StepStudyScreen() override;
  std::optional<std::string> ChooseVoiceDataFile() override;
  void ReturnToOpener(RecorderOpener opener) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CSkinButton* MakeButton(const char* name, const char* caption, int x, int y);
  // After a command that may change the word's voice: the windows showing the
  // word show it again.
  void VoiceChanged();

  IProgramWindows& windows_;
  CSkinButton* playRegistered_;
  CSkinButton* deleteRegistered_;
  CSkinButton* record_;
  CSkinButton* playNew_;
  CSkinButton* register_;
  CSkinButton* next_;
  CSkinButton* menuButton_;
  QMenu* menu_;
  QSpinBox* timeLimit_;
  QProgressBar* meter_;
  QLabel* noInput_;
  QPointer<QWidget> opener_;
  std::unique_ptr<VoiceRecorder> recorder_;
};

}  // namespace tallomere
