#include "voice/voice_recorder.h"

#include <algorithm>
#include <utility>

#include "base/language.h"
#include "base/settings_store.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "voice/audio_device.h"
#include "voice/event_loop.h"
#include "voice/notice_queue.h"
#include "voice/voice_data_file.h"
#include "voice/voice_store.h"
#include "voice/wave_device.h"

namespace tallomere {

VoiceRecorder::VoiceRecorder(IVoiceRecorderView& view, IVoiceRecorderHost& host)
    : view_(view),
      host_(host),
      temporaryPath_(Program().programFolder + recorder::kTemporaryName),
      alive_(std::make_shared<bool>(true)) {
  maxSeconds_ = std::clamp(Settings().ReadInt(recorder::kSettingsSection, recorder::kSettingsKey,
                                              recorder::kDefaultMaxSeconds),
                           recorder::kMinMaxSeconds, recorder::kMaxMaxSeconds);
  view_.SetTimeLimitPosition(maxSeconds_);
  view_.ShowInputMissing(!AudioSystem().HasInput());
}

VoiceRecorder::~VoiceRecorder() {
  *alive_ = false;
  if (recording_ || playing_) StopDevice();
  WaveNotices().ForgetWindow(this);
}

void VoiceRecorder::Open(std::string_view word, RecorderOpener opener) {
  if (word.empty()) return;
  if (word != word_) {
    if (recording_) EndRecording();
    if (playing_) EndNewPlayback();
    recordedForWord_ = false;
    view_.EnableRegister(false);
  }
  word_ = std::string(word);
  opener_ = opener;
  view_.SetTitle(word_ + recorder::kTitleSuffix);
  RefreshEnabling();
  host_.RecheckDictionaryVoice();
  view_.ShowNextButton(opener_ == RecorderOpener::kStudyScreen);
  // The same word handed again while it is being recorded or its recording
  // heard keeps that going: its voice would end it.
  if (opener_ != RecorderOpener::kDictionaryWindow && !stepping_ && !recording_ && !playing_)
    PlayWordVoice(word_, 0);
}

void VoiceRecorder::Respell(std::string_view before, std::string_view now) {
  if (word_.empty() || word_ != before || now.empty()) return;
  word_ = std::string(now);
  view_.SetTitle(word_ + recorder::kTitleSuffix);
  RefreshEnabling();
}

void VoiceRecorder::RefreshEnabling() {
  view_.EnableRegisteredVoice(FindPlayableVoice(word_) >= 0);
}

void VoiceRecorder::StopDevice() {
  CWaveDevice& device = VoiceDevice();
  device.ClosePlayback();  // a word voice on its way is cut off too
  device.StopRecording();
}

void VoiceRecorder::PostCommand(void (VoiceRecorder::*command)()) {
  std::weak_ptr<bool> alive = alive_;
  EventLoop().Post([this, alive, command] {
    if (const auto a = alive.lock(); a && *a) (this->*command)();
  });
}

void VoiceRecorder::EndRecording() {
  VoiceDevice().StopRecording();
  view_.SetRecordCaption(recorder::kRecordCaption);
  recording_ = false;
  view_.ShowInputLevel(0);
  recordedForWord_ = true;
  view_.EnableRegister(true);
}

void VoiceRecorder::EndNewPlayback() {
  VoiceDevice().ClosePlayback();
  view_.SetPlayCaption(recorder::kPlayCaption);
  playing_ = false;
}

void VoiceRecorder::Record() {
  CWaveDevice& device = VoiceDevice();
  if (recording_) {
    EndRecording();
    PostCommand(&VoiceRecorder::PlayNew);  // the new recording is heard at once
    return;
  }
  StopDevice();
  playing_ = false;
  recordedForWord_ = false;  // the temporary file is written anew
  view_.EnableRegister(false);
  if (device.OpenRecording(temporaryPath_, this) && device.StartRecording()) {
    view_.SetRecordCaption(recorder::kStopRecordingCaption);
    recording_ = true;
    view_.SetPlayCaption(recorder::kPlayCaption);
    view_.ShowInputMissing(false);
  } else {
    device.StopRecording();
    view_.ShowInputMissing(!AudioSystem().HasInput());
    view_.FocusRecordButton();  // the device has told the user
  }
}

void VoiceRecorder::PlayNew() {
  CWaveDevice& device = VoiceDevice();
  if (recording_) {
    PostCommand(&VoiceRecorder::Record);  // stops the recording, which then plays
    return;
  }
  if (playing_) {
    EndNewPlayback();
    return;
  }
  StopDevice();
  if (device.OpenPlayback(temporaryPath_, this)) {
    playing_ = true;
    view_.SetPlayCaption(recorder::kStopPlayingCaption);
    device.PlayRange(0, device.DataSize(), 0);
  }
}

void VoiceRecorder::Register() {
  if (recording_ || playing_ || !recordedForWord_) return;
  RegisterVoiceFromWave(word_, temporaryPath_);
  RefreshEnabling();
  PlayWordVoice(word_, 0);
}

void VoiceRecorder::Next() {
  stepping_ = true;
  host_.StepStudyScreen();
  stepping_ = false;
}

void VoiceRecorder::PlayRegistered() {
  // The shared device does one thing at a time: a recording or a new recording
  // being played ends first, and the buttons say so.
  if (recording_) EndRecording();
  if (playing_) EndNewPlayback();
  PlayWordVoice(word_, 0);
}

void VoiceRecorder::DeleteRegistered() {
  const std::int64_t n = FindPlayableVoice(word_);
  if (n >= static_cast<std::int64_t>(kFirstUserVoice)) {
    if (Ui().Ask(MessageText(msg::kAskDeleteRegisteredVoice), Buttons::kYesNo,
                 MessageIcon::kQuestion) == Answer::kYes) {
      DeleteUserVoice(word_);
      RefreshEnabling();
    }
  } else {
    ShowMessage(MessageText(msg::kCantDeleteSuppliedVoice), MessageIcon::kInformation);
  }
}

void VoiceRecorder::RefreshVoiceDictionary() {
  RefreshVoiceStore();
  RefreshEnabling();
}

void VoiceRecorder::ImportVoiceDataFile() {
  const std::optional<std::string> vdf = host_.ChooseVoiceDataFile();
  if (!vdf) return;
  ImportVoiceData(*vdf, CompanionWavePath(*vdf));
  RefreshEnabling();
}

void VoiceRecorder::Close() {
  if (recording_) EndRecording();
  StopDevice();
  playing_ = false;
  host_.ReturnToOpener(opener_);
}

void VoiceRecorder::SetTimeLimit(int seconds) {
  maxSeconds_ = std::clamp(seconds, recorder::kMinMaxSeconds, recorder::kMaxMaxSeconds);
  Settings().WriteInt(recorder::kSettingsSection, recorder::kSettingsKey, maxSeconds_);
}

void VoiceRecorder::OnWaveNotice(WaveNotice notice) {
  CWaveDevice& device = VoiceDevice();
  if (notice.kind == NoticeKind::kInputLost) {
    // What was recorded stays in the temporary file; nothing is played or
    // registered.
    if (!recording_) return;
    EndRecording();
    ShowMessage(recorder::kInputLostText, MessageIcon::kExclamation);
    view_.ShowInputMissing(!AudioSystem().HasInput());
    return;
  }
  if (notice.kind == NoticeKind::kBufferData && recording_ && notice.buffer) {
    // The time limit: a buffer that would take the recording past MaxSec
    // seconds stops it, as "&1 Stop" does, and is not written.
    const std::uint64_t recorded =
        std::uint64_t{notice.buffer->number} * device.BufferSize() + notice.buffer->bytesRecorded;
    if (recorded > std::uint64_t(maxSeconds_) * device.Format().averageBytesPerSecond) {
      notice.buffer.reset();
      Record();
      return;
    }
    view_.ShowInputLevel(PeakLevelPercent(
        notice.buffer->data.data(), std::min(notice.buffer->bytesRecorded, notice.buffer->Length()),
        device.Format()));
  }
  device.HandleNotice(std::move(notice));
  // A recording the device has ended by itself (its file could not grow) is
  // kept as it is; it has told the user.
  if (recording_ && !device.IsRecording()) EndRecording();
}

void VoiceRecorder::OnDeviceTaken() {
  // A word voice played elsewhere has ended the recording, which is kept as far
  // as it got, or the new recording being heard.
  if (recording_) EndRecording();
  if (playing_) EndNewPlayback();
}

void VoiceRecorder::OnPlaybackFinished(PlaybackKind) {
  // As playing is set, this closes the playback and restores "&2 Play".
  PlayNew();
}

}  // namespace tallomere
