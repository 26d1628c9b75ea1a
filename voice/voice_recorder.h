#pragma once

// The voice recorder's logic, without its window: hear a word's registered
// voice, record a new one with a time limit, hear it, register it, delete a user
// voice, and start the voice import and refresh. The window implements
// IVoiceRecorderView; the main window implements IVoiceRecorderHost.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "voice/wave_notice.h"

namespace tallomere {

// Which screen opened the recorder.
enum class RecorderOpener {
  kTestScreen = 0,
  kStudyScreen = 1,
  kDictionaryWindow = 2,
  kWordEditor = 4
};

namespace recorder {
inline constexpr const char* kRecordCaption = "&1 Rec";
inline constexpr const char* kStopRecordingCaption = "&1 Stop";
inline constexpr const char* kPlayCaption = "&2 Play";
inline constexpr const char* kStopPlayingCaption = "&2 Stop";
inline constexpr const char* kTitleSuffix = " - Voice Recorder";
inline constexpr const char* kTemporaryName = "_temp.wav";  // in the program folder
// The record time limit in seconds: settings section "Record", key "MaxSec".
inline constexpr const char* kSettingsSection = "Record";
inline constexpr const char* kSettingsKey = "MaxSec";
inline constexpr int kDefaultMaxSeconds = 3;
inline constexpr int kMinMaxSeconds = 1;
inline constexpr int kMaxMaxSeconds = 20;
// Shown in the window while the machine has no input device.
inline constexpr const char* kNoInputText = "No input device: connect a microphone to record.";
// Shown when the input device goes away during a recording.
inline constexpr const char* kInputLostText =
    "The recording stopped: the input device is no longer there. The registered voice is "
    "unchanged.";
}  // namespace recorder

class IVoiceRecorderView {
 public:
  virtual ~IVoiceRecorderView() = default;
  virtual void SetTitle(std::string_view title) = 0;  // code-page bytes
  virtual void SetRecordCaption(std::string_view caption) = 0;
  virtual void SetPlayCaption(std::string_view caption) = 0;
  // "&Play" and "&Del." of the registered voice.
  virtual void EnableRegisteredVoice(bool enabled) = 0;
  virtual void ShowNextButton(bool shown) = 0;
  virtual void FocusRecordButton() = 0;
  virtual void SetTimeLimitPosition(int seconds) = 0;
  // The loudest sample of the last recorded buffer, 0 to 100; 0 when idle.
  virtual void ShowInputLevel(int percent) = 0;
  // The machine has no input device to record from.
  virtual void ShowInputMissing(bool missing) = 0;
  // "&3 Reg": only a recording made for the word shown can be registered.
  virtual void EnableRegister(bool enabled) = 0;
};

class IVoiceRecorderHost {
 public:
  virtual ~IVoiceRecorderHost() = default;
  // The dictionary window, when visible, re-checks its own word's voice.
  virtual void RecheckDictionaryVoice() = 0;
  // Moves the Study screen to its next word (which opens the recorder on it).
  virtual void StepStudyScreen() = 0;
  // The open-file dialog for a Voice Data File; nothing when cancelled.
  virtual std::optional<std::string> ChooseVoiceDataFile() = 0;
  // Brings the opener back to the front when the recorder closes.
  virtual void ReturnToOpener(RecorderOpener opener) = 0;
};

class VoiceRecorder final : public INotifyWindow {
 public:
  // Reads the time limit from the settings; call Open to target a word.
  VoiceRecorder(IVoiceRecorderView& view, IVoiceRecorderHost& host);
  ~VoiceRecorder() override;
  VoiceRecorder(const VoiceRecorder&) = delete;
  VoiceRecorder& operator=(const VoiceRecorder&) = delete;

  // Takes the word and opener and refreshes: title, enabling, the Next button,
  // and the word's voice played unless the dictionary window opened it or the
  // Study screen is being stepped. An empty word is ignored. A new word ends a
  // recording or a new recording being heard: they belong to the word before.
  void Open(std::string_view word, RecorderOpener opener);

  // The word was respelt: the recorder goes on with it under its new
  // spelling, a recording made for it still its own. Nothing for another word.
  void Respell(std::string_view before, std::string_view now);

  void Record();            // "&1 Rec" / "&1 Stop"
  void PlayNew();           // "&2 Play" / "&2 Stop"
  void Register();          // "&3 Reg"
  void Next();              // "&4 Next"
  void PlayRegistered();    // "&Play"
  void DeleteRegistered();  // "&Del."
  void RefreshVoiceDictionary();
  void ImportVoiceDataFile();
  void Close();  // stops the device; the window is destroyed afterwards

  // The spin: 1 to 20 seconds, written to the settings at once.
  void SetTimeLimit(int seconds);
  int TimeLimit() const { return maxSeconds_; }

  const std::string& Word() const { return word_; }
  bool IsRecording() const { return recording_; }
  bool IsPlaying() const { return playing_; }
  const std::string& TemporaryPath() const { return temporaryPath_; }

  void OnWaveNotice(WaveNotice notice) override;
  void OnPlaybackFinished(PlaybackKind kind) override;
  void OnDeviceTaken() override;

 private:
  void RefreshEnabling();
  void StopDevice();
  void EndRecording();  // the device stops, the buttons and the meter say so
  void EndNewPlayback();
  // Posts a command to run after the events already waiting.
  void PostCommand(void (VoiceRecorder::*command)());

  IVoiceRecorderView& view_;
  IVoiceRecorderHost& host_;
  std::string word_;
  RecorderOpener opener_ = RecorderOpener::kTestScreen;
  bool recording_ = false;
  bool playing_ = false;
  bool stepping_ = false;
  bool recordedForWord_ = false;  // the temporary file holds a recording of word_
  std::string temporaryPath_;
  int maxSeconds_ = recorder::kDefaultMaxSeconds;
  std::shared_ptr<bool> alive_;
};

}  // namespace tallomere
