/*
 * Runs the voice recorder against virtual audio devices and a temporary program folder, and checks
 * what it shows, what is heard and which voices end up registered. Each test builds its own
 * recorder over a fake view and a fake host, opens it on a word, and lets device time pass with
 * Run or RunUntilIdle. A recording goes to a temporary wave file first; Register then copies it
 * into the voice store, where the tests read it back. The recorder shares one voice device with
 * the rest of the program, so several tests take the device away from it or interrupt it.
 */
#include "voice/voice_recorder.h"

#include <filesystem>
#include <functional>

#include "base/messages.h"
#include "base/settings_store.h"
#include "base/string_table.h"
#include "testing/file_size_limit.h"
#include "testing/supplied_voices.h"
#include "voice/tests/voice_store_fixture.h"

namespace tallomere {
namespace {

using std::chrono::milliseconds;

// Captions and input levels are kept as a history, because tests check their order as well as the
// last one. The other setters keep just the latest value, and the focus calls are counted.
// Assigning a new FakeView clears all of it while a recorder's reference to the object stays good.
struct FakeView final : IVoiceRecorderView {
  void SetTitle(std::string_view t) override { title = t; }
  void SetRecordCaption(std::string_view c) override { recordCaptions.emplace_back(c); }
  void SetPlayCaption(std::string_view c) override { playCaptions.emplace_back(c); }
  void EnableRegisteredVoice(bool e) override { registeredEnabled = e; }
  void ShowNextButton(bool s) override { nextShown = s; }
  void FocusRecordButton() override { ++recordFocused; }
  void SetTimeLimitPosition(int s) override { spin = s; }
  void ShowInputLevel(int percent) override { levels.push_back(percent); }
  void ShowInputMissing(bool missing) override { inputMissing = missing; }
  void EnableRegister(bool enabled) override { registerEnabled = enabled; }

  std::string title;
  std::vector<std::string> recordCaptions, playCaptions;
  bool registeredEnabled = false;
  bool nextShown = false;
  int recordFocused = 0;
  int spin = 0;
  std::vector<int> levels;
  bool inputMissing = false;
  bool registerEnabled = false;
};

// Stands in for the windows around the recorder. onStep lets a test call Open again from inside
// Next, as a real Study screen would; chosen left empty is a file choice that was cancelled.
struct FakeHost final : IVoiceRecorderHost {
  void RecheckDictionaryVoice() override { ++rechecks; }
  void StepStudyScreen() override {
    // Calling an empty std::function throws, so a test that sets no step can still have this
    // called.
    if (onStep) onStep();
  }
  std::optional<std::string> ChooseVoiceDataFile() override { return chosen; }
  void ReturnToOpener(RecorderOpener o) override { returnedTo = o; }

  int rechecks = 0;
  std::function<void()> onStep;
  std::optional<std::string> chosen;
  std::optional<RecorderOpener> returnedTo;
};

// The recorder is no member here: some tests must write a setting or remove the input before its
// constructor runs. Being a local of the test body, it is also destroyed before view_ and host_,
// which it is given by reference.
class Recorder : public testing::VoiceStoreTest {
 protected:
  // The plain bytes the virtual input records, from its first byte on.
  static std::string Signal(std::size_t count) {
    std::string s(count, '\0');
    // The value is cut to one byte, so the bytes run 1, 8, 15 and so on and repeat after 256. A
    // buffer of 2,204 bytes is no multiple of 256, so a lost, doubled or swapped buffer shifts the
    // pattern and fails the comparison.
    for (std::size_t i = 0; i < count; ++i) s[i] = static_cast<char>(i * 7 + 1);
    return s;
  }

  // "fig" gets a user voice of known samples; the recorder, opened on it from
  // the dictionary window, then records for a while. The voice's plain bytes.
  std::string RecordOverFig(VoiceRecorder& recorder, std::size_t samples, milliseconds recorded) {
    const std::string plain = testing::SampleBytes(testing::ToneSamples(samples));
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(RegisterVoiceFromWave("fig", WriteWave("f.wav", plain)), 0);
    recorder.Open("fig", RecorderOpener::kDictionaryWindow);
    recorder.Record();
    // The recorder is still recording on return, provided the time stays under the limit of three
    // seconds by default.
    env_.Run(recorded);
    return plain;
  }

  FakeView view_;
  FakeHost host_;
};

TEST_F(Recorder, TheTimeLimitStopsTheRecordingWhichIsThenHeard) {
  VoiceRecorder recorder(view_, host_);
  // The constructor already hands the view the time limit, before a word is opened; 3 is the value
  // used when the setting is absent.
  EXPECT_EQ(view_.spin, 3);
  recorder.Open("apple", RecorderOpener::kDictionaryWindow);
  recorder.Record();
  EXPECT_TRUE(recorder.IsRecording());
  env_.Run(milliseconds(3500));
  EXPECT_FALSE(recorder.IsRecording());
  EXPECT_TRUE(recorder.IsPlaying());
  env_.Run(milliseconds(4000));
  EXPECT_FALSE(recorder.IsPlaying());

  // Thirty buffers of 2,204 bytes fit in three seconds (66,150 bytes).
  const std::string recording = testing::ReadBytes(recorder.TemporaryPath());
  // A 31st buffer would make 68,324 bytes and pass the limit of 66,150, so the recording ends at
  // 66,120 bytes of samples behind the 44-byte header.
  ASSERT_EQ(recording.size(), 44u + 30 * 2204);
  EXPECT_EQ(Played(), Signal(30 * 2204));
  // The whole history is compared, so a caption set twice or in the wrong order fails as well.
  EXPECT_EQ(view_.recordCaptions,
            (std::vector<std::string>{recorder::kStopRecordingCaption, recorder::kRecordCaption}));
  EXPECT_EQ(view_.playCaptions,
            (std::vector<std::string>{recorder::kPlayCaption, recorder::kStopPlayingCaption,
                                      recorder::kPlayCaption}));
}

TEST_F(Recorder, PlayWhileRecordingStopsAndPlaysAndRegisterWaitsForIdle) {
  VoiceRecorder recorder(view_, host_);
  recorder.Open("pear", RecorderOpener::kTestScreen);
  recorder.Record();
  // A buffer lasts about 100 ms, so ten are full by now. The eleventh is only half filled and is
  // not kept, which gives the 10 * 2204 bytes expected below.
  env_.Run(milliseconds(1050));
  recorder.Register();  // ignored while recording
  EXPECT_EQ(FindVoiceNumber("pear"), -1);
  recorder.PlayNew();
  env_.Run(milliseconds(50));
  EXPECT_FALSE(recorder.IsRecording());
  EXPECT_TRUE(recorder.IsPlaying());
  recorder.Register();  // ignored while playing
  EXPECT_EQ(FindVoiceNumber("pear"), -1);
  env_.RunUntilIdle();
  EXPECT_EQ(Played(), Signal(10 * 2204));

  // Without this, Played would still hold the first playback and the check after Register would
  // see the recording twice.
  env_.Audio().ClearPlayed();
  recorder.Register();
  EXPECT_EQ(FindPlayableVoice("pear"), 15000);
  EXPECT_TRUE(view_.registeredEnabled);
  env_.RunUntilIdle();
  EXPECT_EQ(Played(), Signal(10 * 2204));  // the registered voice is heard
  EXPECT_EQ(UserVoiceBytes(15000), Signal(10 * 2204));
}

TEST_F(Recorder, PlayingTheRegisteredVoiceEndsARecordingOrANewRecordingFirst) {
  VoiceRecorder recorder(view_, host_);
  // While recording: the recording is completed, and the registered voice is
  // what is heard, not the recording.
  const std::string plain = RecordOverFig(recorder, 700, milliseconds(500));
  recorder.PlayRegistered();
  EXPECT_FALSE(recorder.IsRecording());
  EXPECT_EQ(view_.recordCaptions.back(), recorder::kRecordCaption);
  env_.RunUntilIdle();
  // Compared as a bool, so that a failure prints the length heard and not two long strings of
  // binary samples.
  EXPECT_TRUE(Played() == plain) << "heard " << Played().size() << " bytes";
  CWaveDevice check;
  ASSERT_EQ(check.CheckWaveFile(recorder.TemporaryPath()), WaveCheck::kAccepted);
  // The size in the header must agree with the real file length. It can do so only if the header
  // was completed when PlayRegistered ended the recording.
  EXPECT_EQ(check.DataSize() + 44, testing::ReadBytes(recorder.TemporaryPath()).size());
  EXPECT_GT(check.DataSize(), 0u);

  // While the new recording plays: it stops, and "&2 Play" comes back.
  recorder.PlayNew();
  ASSERT_TRUE(recorder.IsPlaying());
  env_.Audio().ClearPlayed();
  recorder.PlayRegistered();
  EXPECT_FALSE(recorder.IsPlaying());
  EXPECT_EQ(view_.playCaptions.back(), recorder::kPlayCaption);
  env_.RunUntilIdle();
  EXPECT_TRUE(Played() == plain) << "heard " << Played().size() << " bytes";
}

TEST_F(Recorder, AWordVoicePlayedElsewhereEndsTheRecordingOrTheNewRecordingBeingHeard) {
  // As the dictionary window's voice button or a click on the Study screen's
  // word does, with the recorder busy on the shared device.
  ASSERT_EQ(RegisterVoiceFromWave("fig", WriteWave("f.wav", std::string(2000, '\x04'))), 0);
  for (const bool hearingNew : {false, true}) {
    SCOPED_TRACE(hearingNew ? "hearing the new recording" : "recording");
    // Both rounds share the fixture, so the captions and button states of the first would
    // otherwise satisfy the checks of the second.
    view_ = FakeView();
    VoiceRecorder recorder(view_, host_);
    recorder.Open("pear", RecorderOpener::kDictionaryWindow);
    recorder.Record();
    env_.Run(milliseconds(450));
    if (hearingNew) {
      // Record pressed during a recording stops it and starts playing it, which is the second
      // state to be interrupted.
      recorder.Record();
      env_.Run(milliseconds(50));
      ASSERT_TRUE(recorder.IsPlaying());
    }
    ASSERT_GE(PlayWordVoice("fig", 0), 0);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_FALSE(recorder.IsPlaying());
    EXPECT_EQ(view_.recordCaptions.back(), recorder::kRecordCaption);
    EXPECT_EQ(view_.playCaptions.back(), recorder::kPlayCaption);
    EXPECT_TRUE(view_.registerEnabled);
    env_.RunUntilIdle();
    // What was recorded is a whole file, and Register takes it.
    recorder.Register();
    EXPECT_GE(FindPlayableVoice("pear"), 15000);
    // Takes pear's voice away again; otherwise the second round would find the one from the first
    // even if its own Register did nothing.
    ASSERT_EQ(DeleteUserVoice("pear"), 0);
    env_.RunUntilIdle();
  }
}

TEST_F(Recorder, TheSameWordHandedAgainKeepsTheRecordingOrTheNewRecordingBeingHeard) {
  // As the Word Editor's "&Voice" pressed again does: the word's own voice is
  // not played over what the recorder is busy with.
  const std::string plain = testing::SampleBytes(testing::ToneSamples(500));
  ASSERT_EQ(RegisterVoiceFromWave("fig", WriteWave("f.wav", plain)), 0);
  VoiceRecorder recorder(view_, host_);
  recorder.Open("fig", RecorderOpener::kWordEditor);
  // Lets anything the first Open plays run out, so that it cannot mix with the recording.
  env_.RunUntilIdle();
  recorder.Record();
  env_.Run(milliseconds(450));
  env_.Audio().ClearPlayed();
  recorder.Open("fig", RecorderOpener::kWordEditor);
  EXPECT_TRUE(recorder.IsRecording());
  EXPECT_TRUE(VoiceDevice().IsRecording());
  // With the 450 ms before, this makes 1,050 ms: ten full buffers, the size expected at the end. A
  // recording restarted by the second Open would have only five or six.
  env_.Run(milliseconds(600));
  recorder.Record();  // stopped by hand, after a second in all
  env_.Run(milliseconds(50));
  ASSERT_TRUE(recorder.IsPlaying());
  recorder.Open("fig", RecorderOpener::kWordEditor);
  EXPECT_TRUE(recorder.IsPlaying());
  env_.RunUntilIdle();
  // The content is checked against the signal at whatever length was heard, and the length on its
  // own afterwards. Even a few bytes of fig's own voice would break the pattern.
  EXPECT_EQ(Played(), Signal(Played().size()));  // the recording alone was heard
  EXPECT_EQ(Played().size(), 10u * 2204);
}

TEST_F(Recorder, DeletesUserVoicesOnlyAfterAsking) {
  testing::InstallSuppliedVoices(1, 1000);
  ASSERT_EQ(RegisterVoiceFromWave("fig", WriteWave("f.wav", std::string(200, '\x04'))), 0);
  VoiceRecorder recorder(view_, host_);
  recorder.Open("supplied0000", RecorderOpener::kDictionaryWindow);
  ui_.ClearTexts();
  recorder.DeleteRegistered();
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageText(msg::kCantDeleteSuppliedVoice)});
  // 0 is a valid voice number, that of the first supplied voice; having no voice is -1.
  EXPECT_EQ(FindPlayableVoice("supplied0000"), 0);

  recorder.Open("fig", RecorderOpener::kDictionaryWindow);
  EXPECT_TRUE(view_.registeredEnabled);
  ui_.ClearTexts();
  // The answers are used in order: the first delete is declined and must leave the voice, the
  // second is confirmed.
  ui_.QueueAnswers({Answer::kNo, Answer::kYes});
  recorder.DeleteRegistered();
  EXPECT_EQ(FindPlayableVoice("fig"), 15000);
  recorder.DeleteRegistered();
  EXPECT_EQ(FindPlayableVoice("fig"), -1);
  EXPECT_FALSE(view_.registeredEnabled);
  // Exactly two texts: one question for each attempt, and no further message after either.
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>(2, MessageText(msg::kAskDeleteRegisteredVoice)));
}

TEST_F(Recorder, WhoOpensItDecidesWhetherTheVoiceIsPlayed) {
  const std::string plain = testing::SampleBytes(testing::ToneSamples(500));
  ASSERT_EQ(RegisterVoiceFromWave("one", WriteWave("1.wav", plain)), 0);
  ASSERT_EQ(RegisterVoiceFromWave("two", WriteWave("2.wav", plain)), 0);
  VoiceRecorder recorder(view_, host_);

  recorder.Open("one", RecorderOpener::kDictionaryWindow);
  EXPECT_EQ(view_.title, std::string("one") + recorder::kTitleSuffix);
  EXPECT_FALSE(view_.nextShown);
  env_.RunUntilIdle();
  EXPECT_TRUE(Played().empty());

  recorder.Open("one", RecorderOpener::kStudyScreen);
  EXPECT_TRUE(view_.nextShown);
  env_.RunUntilIdle();
  EXPECT_EQ(Played(), plain);

  // Next moves the Study screen, which re-targets the recorder without playing.
  env_.Audio().ClearPlayed();
  // Open runs while Next is still on the stack, so the recorder must stand being given a new word
  // in the middle of its own call.
  host_.onStep = [&] { recorder.Open("two", RecorderOpener::kStudyScreen); };
  recorder.Next();
  EXPECT_EQ(recorder.Word(), "two");
  env_.RunUntilIdle();
  EXPECT_TRUE(Played().empty());
  // This matches the three Opens so far: two for "one", and one for "two" from inside Next.
  EXPECT_EQ(host_.rechecks, 3);

  // An empty word changes neither the word nor the opener: Close below still returns to the Study
  // screen and not to the test screen.
  recorder.Open("", RecorderOpener::kTestScreen);  // ignored
  EXPECT_EQ(recorder.Word(), "two");
  recorder.Close();
  EXPECT_EQ(host_.returnedTo, RecorderOpener::kStudyScreen);
}

// The limit is held between 1 and 20 seconds, both when read from the settings (99 becomes 20) and
// when set (0 becomes 1), and a set value is written at once. The default of 0 in the reads lies
// outside that range, so a missing setting cannot pass.
TEST_F(Recorder, TimeLimitSettingAndBusyDevice) {
  folder_.SettingsStore().WriteInt("Record", "MaxSec", 99);
  VoiceRecorder recorder(view_, host_);
  EXPECT_EQ(recorder.TimeLimit(), 20);
  recorder.SetTimeLimit(0);
  EXPECT_EQ(Settings().ReadInt("Record", "MaxSec", 0), 1);
  recorder.SetTimeLimit(7);
  EXPECT_EQ(Settings().ReadInt("Record", "MaxSec", 0), 7);

  env_.Audio().SetInputAvailable(false);
  recorder.Open("x", RecorderOpener::kDictionaryWindow);
  recorder.Record();
  EXPECT_FALSE(recorder.IsRecording());
  // A recording that cannot start puts the focus back on its button, besides showing the message.
  EXPECT_EQ(view_.recordFocused, 1);
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kWaveDeviceBusy));
}

TEST(PeakLevel, LoudestSampleInPercentOfFullScale) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    PcmFormat format;
    int percent;
  };
  // 16-bit samples are little-endian and signed: 0x00 0x40 is 16,384 of 32,768, so 50 percent, and
  // the quieter 0x10 0x00 after it changes nothing. The lowest sample, -32,768, counts as 100
  // although its magnitude does not fit in 16 bits. 8-bit samples are measured from the middle,
  // 0x80: 0xA0 is 32 of 128 away, so 25 percent.
  const Case cases[] = {
      {"silence16", {0, 0, 0, 0}, NormalVoiceFormat(), 0},
      {"half16", {0x00, 0x40, 0x10, 0x00}, NormalVoiceFormat(), 50},
      {"negative_full16", {0x00, 0x80}, NormalVoiceFormat(), 100},
      {"odd_last_byte_is_no_sample16", {0x00, 0x00, 0xFF}, NormalVoiceFormat(), 0},
      {"silence8", {0x80, 0x80}, OldVoiceFormat(), 0},
      {"low8", {0x80, 0x00}, OldVoiceFormat(), 100},
      {"quarter8", {0xA0}, OldVoiceFormat(), 25},
      {"empty", {}, NormalVoiceFormat(), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PeakLevelPercent(c.bytes.data(), c.bytes.size(), c.format), c.percent) << c.name;
}

TEST_F(Recorder, TheMeterFollowsTheInputAndAMissingInputIsToldAtOnce) {
  // Odd bytes are the high halves of the samples, so every sample is 0x4000 and the meter must
  // show a steady 50.
  env_.Audio().SetInputSignal([](std::uint64_t i) -> std::uint8_t { return i % 2 ? 0x40 : 0; });
  {
    // The inner scope ends this recorder before the input is removed, so the next one meets the
    // missing input in its constructor.
    VoiceRecorder recorder(view_, host_);
    EXPECT_FALSE(view_.inputMissing);
    recorder.Open("plum", RecorderOpener::kDictionaryWindow);
    recorder.Record();
    env_.Run(milliseconds(350));
    ASSERT_FALSE(view_.levels.empty());
    EXPECT_EQ(view_.levels.back(), 50);
    recorder.Record();
    EXPECT_EQ(view_.levels.back(), 0);  // idle again
    recorder.Close();
  }
  env_.Audio().SetInputAvailable(false);
  VoiceRecorder recorder(view_, host_);
  EXPECT_TRUE(view_.inputMissing);
  env_.Audio().SetInputAvailable(true);  // a microphone plugged in later
  recorder.Open("plum", RecorderOpener::kDictionaryWindow);
  // The missing input noted at construction must not block this: the recorder tries the device
  // again and takes the notice back.
  recorder.Record();
  EXPECT_TRUE(recorder.IsRecording());
  EXPECT_FALSE(view_.inputMissing);
}

TEST_F(Recorder, AnInputThatGoesAwayEndsTheRecordingAndKeepsTheVoice) {
  VoiceRecorder recorder(view_, host_);
  const std::string plain = RecordOverFig(recorder, 300, milliseconds(450));
  env_.Audio().ClearPlayed();
  env_.Audio().LoseInput();
  env_.Run(milliseconds(100));
  EXPECT_FALSE(recorder.IsRecording());
  EXPECT_FALSE(recorder.IsPlaying());  // nothing is played back
  EXPECT_EQ(view_.recordCaptions.back(), recorder::kRecordCaption);
  EXPECT_EQ(ui_.LastText(), recorder::kInputLostText);
  EXPECT_TRUE(view_.inputMissing);
  EXPECT_EQ(view_.levels.back(), 0);
  // The recording so far is a complete file; the registered voice is untouched.
  CWaveDevice check;
  ASSERT_EQ(check.CheckWaveFile(recorder.TemporaryPath()), WaveCheck::kAccepted);
  // 450 ms hold four full buffers; the part of a fifth that was under way is lost with the input.
  EXPECT_EQ(check.DataSize(), 4u * 2204);
  check.CloseFile();
  EXPECT_EQ(UserVoiceBytes(15000), plain);
}

TEST_F(Recorder, ARegistrationThatFindsTheDiskFullKeepsTheOldVoice) {
  VoiceRecorder recorder(view_, host_);
  const std::string plain = RecordOverFig(recorder, 300, milliseconds(450));
  // Stops the recording, which then plays. The wait after it matters, since Register is ignored
  // during playback and the full disk would never be met.
  recorder.Record();
  env_.RunUntilIdle();
  ui_.ClearTexts();
  {
    // The new voice has four buffers, 8,816 bytes, so adding it to the voice file runs out of room
    // after 1,000. The limit ends with the block, before the old voice is read and played.
    const testing::FileSizeLimit full(std::filesystem::file_size(VoiceFilePath(15000)) + 1000);
    recorder.Register();
  }
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kCantRegisterVoice));
  EXPECT_EQ(FindPlayableVoice("fig"), 15000);
  EXPECT_EQ(UserVoiceBytes(15000), plain);
  env_.Audio().ClearPlayed();
  PlayWordVoice("fig", 0);
  env_.RunUntilIdle();
  EXPECT_EQ(Played(), plain);
}

TEST_F(Recorder, ARecordingThatFindsTheDiskFullStopsAndSaysSo) {
  // 20 bytes cannot take even the 44-byte header, so the recording never starts. The second limit
  // is 7,656 bytes: three buffers end at 6,656, and a fourth would need 8,860.
  struct Case {
    const char* name;
    rlim_t limit;        // bytes a file may hold
    bool records;        // the recording starts
    std::uint32_t kept;  // sample bytes in the finished file
  };
  // A full buffer of 2,204 bytes is written whole or not at all.
  for (const Case& c : {Case{"no room for the header", 20, false, 0},
                        Case{"room for three buffers", 44 + 3 * 2204 + 1000, true, 3 * 2204}}) {
    SCOPED_TRACE(c.name);
    view_ = FakeView();
    VoiceRecorder recorder(view_, host_);
    recorder.Open("pear", RecorderOpener::kDictionaryWindow);
    ui_.ClearTexts();
    {
      const testing::FileSizeLimit full(c.limit);
      recorder.Record();
      EXPECT_EQ(recorder.IsRecording(), c.records);
      env_.Run(milliseconds(1000));
    }
    // One message in all, although the recorder goes on being run after the failure.
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{
                               MessageWith(msg::kCantWriteRecording, recorder.TemporaryPath())});
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_FALSE(recorder.IsPlaying());  // nothing is played back
    EXPECT_FALSE(VoiceDevice().IsRecording());
    // Stays empty for a recording that never started: the button's caption must then not have been
    // touched at all.
    std::vector<std::string> captions;
    if (c.records) captions = {recorder::kStopRecordingCaption, recorder::kRecordCaption};
    EXPECT_EQ(view_.recordCaptions, captions);
    EXPECT_EQ(view_.registerEnabled, c.records);
    if (c.records) {
      // A complete file of what was written before the disk was full.
      CWaveDevice check;
      ASSERT_EQ(check.CheckWaveFile(recorder.TemporaryPath()), WaveCheck::kAccepted);
      EXPECT_EQ(check.DataSize(), c.kept);
      check.CloseFile();
    }
  }
}

TEST_F(Recorder, OnlyARecordingOfTheWordShownCanBeRegistered) {
  // A recording left by an earlier session is no recording of this word.
  folder_.WriteFile(recorder::kTemporaryName,
                    testing::WaveFile(NormalVoiceFormat(), testing::Stored(Signal(2204))));
  VoiceRecorder recorder(view_, host_);
  recorder.Open("one", RecorderOpener::kStudyScreen);
  EXPECT_FALSE(view_.registerEnabled);
  // Called although the button is disabled, so the recorder itself must refuse and not rely on the
  // view.
  recorder.Register();
  EXPECT_EQ(FindVoiceNumber("one"), -1);

  // Stepping to the next word while recording ends the recording; it cannot
  // become the next word's voice.
  recorder.Record();
  env_.Run(milliseconds(300));
  host_.onStep = [&] { recorder.Open("two", RecorderOpener::kStudyScreen); };
  recorder.Next();
  EXPECT_FALSE(recorder.IsRecording());
  EXPECT_EQ(view_.recordCaptions.back(), recorder::kRecordCaption);
  EXPECT_FALSE(view_.registerEnabled);
  recorder.Register();
  EXPECT_EQ(FindVoiceNumber("two"), -1);

  // The same word handed again keeps its recording going.
  recorder.Record();
  env_.Run(milliseconds(300));
  recorder.Open("two", RecorderOpener::kStudyScreen);
  EXPECT_TRUE(recorder.IsRecording());
  recorder.Record();
  EXPECT_TRUE(view_.registerEnabled);
  // The stopped recording is being played, and Register is taken only once that has ended.
  env_.RunUntilIdle();
  recorder.Register();
  EXPECT_EQ(FindVoiceNumber("two"), 15000);
}

TEST_F(Recorder, ImportTakesTheCompanionWaveBesideTheChosenFile) {
  const std::string plain = testing::SampleBytes(testing::ToneSamples(400));
  // The folder name has a dot too, so the companion's name must come from changing the ending of
  // the file name and not from cutting the path at its first dot. The 400 samples are 800 bytes,
  // and all of them are expected although the entry says 798.
  folder_.WriteFile("set.v1/words.vdf", "kiwi\n0\n0\n798\n\n");
  folder_.WriteFile("set.v1/words.wav", testing::WaveFile(NormalVoiceFormat(), plain));
  host_.chosen = folder_.Path() + "set.v1/words.vdf";
  VoiceRecorder recorder(view_, host_);
  recorder.Open("kiwi", RecorderOpener::kDictionaryWindow);
  EXPECT_FALSE(view_.registeredEnabled);
  recorder.ImportVoiceDataFile();
  EXPECT_TRUE(view_.registeredEnabled);
  // The wave was written with plain samples, so this also shows that the import converts them to
  // the stored form, which UserVoiceBytes undoes.
  EXPECT_EQ(UserVoiceBytes(15000), plain);
}

}  // namespace
}  // namespace tallomere
