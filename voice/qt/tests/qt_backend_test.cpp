// Plays and records through Qt Multimedia and the sound server. Without a
// reachable server (a developer machine without PulseAudio) the tests skip;
// CI starts one with .ci/pulseaudio.sh, whose pipe source plays a known square
// wave.

#include <gtest/gtest.h>

#include <signal.h>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "base/string_table.h"
#include "testing/ogg_fixture.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "voice/notice_queue.h"
#include "voice/qt/qt_audio_system.h"
#include "voice/qt/qt_event_loop.h"
#include "voice/qt/qt_voice_backend.h"
#include "voice/wave_device.h"
#include "voice/wave_header.h"

namespace tallomere {
namespace {

constexpr const char* kNoServer =
    "no sound server reachable (no default audio device); start one with "
    "'.ci/pulseaudio.sh start' to run the audio backend tests";

// Qt Multimedia connects to one sound server for the life of the process, at
// its first use.
bool multimediaUsed = false;

bool DevicesAvailable() {
  multimediaUsed = true;
  return QtAudioSystem::DevicesAvailable();
}

// Runs the Qt event loop until the condition holds or the time is up.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

void RunFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class QtBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DevicesAvailable()) GTEST_SKIP() << kNoServer;
    SetEventLoop(&loop_);
    SetAudioSystem(&audio_);
  }
  void TearDown() override {
    device_.ClosePlayback();
    device_.StopRecording();
    SetAudioSystem(nullptr);
    WaveNotices().Clear();
    SetEventLoop(nullptr);
  }

  testing::TempProgramFolder folder_;
  testing::ScriptedUserInterface ui_;
  // The plug-in's devices, linked in directly.
  QtEventLoop loop_;
  QtAudioSystem audio_{PostWaveNotice};
  CWaveDevice device_;
  testing::TestNotifyWindow window_{device_};
};

TEST_F(QtBackendTest, PlaysAWaveRangeToTheEnd) {
  // 1.5 s of tone (more than ten buffers of 0.2 s, so the stream is refilled).
  const std::string plain = testing::SampleBytes(testing::ToneSamples(16538));
  folder_.WriteFile("voice.wav", testing::WaveFile(NormalVoiceFormat(), testing::Stored(plain)));
  ASSERT_TRUE(device_.OpenPlayback(folder_.Path() + "voice.wav", &window_));
  QElapsedTimer timer;
  timer.start();
  device_.PlayRange(0, static_cast<std::uint32_t>(plain.size()), 2204);
  ASSERT_TRUE(RunUntil([&] { return !window_.finished.empty(); }, 15000));
  RecordProperty("playback_ms", static_cast<int>(timer.elapsed()));
  EXPECT_EQ(window_.finished, std::vector<PlaybackKind>{PlaybackKind::kWave});
  EXPECT_FALSE(device_.IsPlaying());
  EXPECT_EQ(WaveNotices().PendingCount(), 0u);
}

TEST_F(QtBackendTest, PlaysACompressedVoiceAndStopsWithoutANotice) {
  const std::vector<std::int16_t> samples = testing::ToneSamples(11025, 2);
  folder_.WriteFile("voice.vwp", testing::EncodeCompressedVoice(samples));
  ASSERT_TRUE(device_.OpenCompressed(folder_.Path() + "voice.vwp", &window_));
  device_.PlayCompressedRange(2000, 12000, 0);
  ASSERT_TRUE(RunUntil([&] { return !window_.finished.empty(); }, 15000));
  EXPECT_EQ(window_.finished, std::vector<PlaybackKind>{PlaybackKind::kCompressed});

  window_.finished.clear();
  ASSERT_TRUE(device_.OpenCompressed(folder_.Path() + "voice.vwp", &window_));
  device_.PlayCompressedRange(0, device_.DataSize(), 0);
  RunFor(200);
  device_.CloseCompressed();
  RunFor(1500);
  EXPECT_TRUE(window_.finished.empty());
}

TEST_F(QtBackendTest, RecordsTheSoundServersSignal) {
  const std::string path = folder_.Path() + "rec.wav";
  ASSERT_TRUE(device_.OpenRecording(path, &window_));
  ASSERT_TRUE(device_.StartRecording());
  RunFor(1500);
  device_.StopRecording();
  EXPECT_TRUE(ui_.Texts().empty());

  CWaveDevice check;
  ASSERT_EQ(check.CheckWaveFile(path), WaveCheck::kAccepted);
  const std::uint32_t size = check.DataSize();
  check.CloseFile();
  EXPECT_GT(size, 5u * 2204);
  EXPECT_EQ(size % 2204, 0u);  // whole buffers only
  const std::string samples = testing::Plain(testing::ReadBytes(path).substr(44));
  ASSERT_EQ(samples.size(), size);
  // The pipe source's square wave: +8192 and -8192, nothing else once it runs.
  int high = 0, low = 0, other = 0;
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(samples[i]) |
                                             (static_cast<std::uint8_t>(samples[i + 1]) << 8));
    (v == 8192 ? high : v == -8192 ? low : other)++;
  }
  RecordProperty("other_samples", other);
  EXPECT_GT(high, 1000);
  EXPECT_GT(low, 1000);
  EXPECT_LT(other, (high + low) / 10);
}

// The input suspended by the sound server, as it does for a program that holds
// the device, for the life of the object; given back after ten seconds at the
// latest, so that nothing waits for good.
class HeldInput {
 public:
  HeldInput() {
    FILE* shell = popen(
        "pactl suspend-source @DEFAULT_SOURCE@ 1 && "
        "{ (sleep 10; pactl suspend-source @DEFAULT_SOURCE@ 0) >/dev/null 2>&1 & echo $!; } && "
        "until pactl list short sources | grep -q \"^[0-9]*\t$(pactl get-default-source)\t.*"
        "SUSPENDED\"; do sleep 0.1; done",
        "r");
    if (!shell) return;
    if (std::fscanf(shell, "%d", &giveBack_) != 1) giveBack_ = 0;
    pclose(shell);
  }
  ~HeldInput() {
    if (giveBack_ > 0) kill(giveBack_, SIGTERM);
    std::system("pactl suspend-source @DEFAULT_SOURCE@ 0");
  }
  HeldInput(const HeldInput&) = delete;
  HeldInput& operator=(const HeldInput&) = delete;
  bool Held() const { return giveBack_ > 0; }

 private:
  int giveBack_ = 0;  // the shell that gives the input back
};

TEST_F(QtBackendTest, ARecordingOnAnInputHeldByAnotherProgramSaysTheDeviceIsBusy) {
  const std::string path = folder_.Path() + "rec.wav";
  {
    const HeldInput held;
    ASSERT_TRUE(held.Held());
    // Nothing waits for the device.
    EXPECT_FALSE(device_.OpenRecording(path, &window_) && device_.StartRecording());
  }
  EXPECT_FALSE(device_.IsRecording());
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageText(msg::kWaveDeviceBusy)});

  // Given back, the input records.
  ui_.ClearTexts();
  ASSERT_TRUE(device_.OpenRecording(path, &window_));
  ASSERT_TRUE(device_.StartRecording());
  RunFor(300);
  device_.StopRecording();
  EXPECT_TRUE(ui_.Texts().empty());
}

// The program's way: the devices come from the plug-in built beside the
// programs, and its buffer notices reach the program's own notice queue.
TEST(QtVoiceBackendTest, PlaysThroughThePluginToTheEnd) {
  if (!DevicesAvailable()) GTEST_SKIP() << kNoServer;
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  QtVoiceBackend backend;
  CWaveDevice device;
  testing::TestNotifyWindow window(device);
  const std::string plain = testing::SampleBytes(testing::ToneSamples(4410));
  folder.WriteFile("voice.wav", testing::WaveFile(NormalVoiceFormat(), testing::Stored(plain)));
  ASSERT_TRUE(device.OpenPlayback(folder.Path() + "voice.wav", &window));
  device.PlayRange(0, static_cast<std::uint32_t>(plain.size()), 2204);
  ASSERT_TRUE(RunUntil([&] { return !window.finished.empty(); }, 15000));
  EXPECT_EQ(window.finished, std::vector<PlaybackKind>{PlaybackKind::kWave});
  EXPECT_TRUE(ui.Texts().empty());
  device.ClosePlayback();
}

// A sound server of the test's own, started by the CI's script in a folder of
// the test, so that the test can stop it without disturbing the server the
// other tests use.
class PrivateSoundServer {
 public:
  explicit PrivateSoundServer(std::string folder) : folder_(std::move(folder)) {
    if (!Script("start")) return;
    std::ifstream state(folder_ + "tallomere-pulse.state");
    std::string dir;
    if (!std::getline(state, dir) || dir.empty()) return;
    setenv("PULSE_SERVER", ("unix:" + dir + "/pulse/native").c_str(), 1);
    running_ = true;
  }
  ~PrivateSoundServer() { Stop(); }
  PrivateSoundServer(const PrivateSoundServer&) = delete;
  PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

  bool Running() const { return running_; }
  void Stop() {
    if (running_) Script("stop");
    running_ = false;
  }

 private:
  bool Script(const char* command) const {
    const std::string line = "TMPDIR='" + folder_ +
                             "' bash '" TALLOMERE_SOURCE_DIR "/.ci/pulseaudio.sh' " + command +
                             " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
  }

  std::string folder_;
  bool running_ = false;
};

TEST(QtServerLossTest, APlaybackEndsWithItsNoticeWhenTheServerGoesAway) {
  // CTest runs every test in a process of its own.
  if (multimediaUsed) GTEST_SKIP() << "needs a process of its own";
  testing::TempProgramFolder folder;
  PrivateSoundServer server(folder.Path());
  if (!server.Running() || !DevicesAvailable()) GTEST_SKIP() << "no sound server of its own";
  testing::ScriptedUserInterface ui;
  QtEventLoop loop;
  SetEventLoop(&loop);
  QtAudioSystem audio(PostWaveNotice);
  SetAudioSystem(&audio);
  CWaveDevice device;
  testing::TestNotifyWindow window(device);

  // Thirty seconds of tone, and the server ends after a moment: the playback
  // ends at once, as if played, so that its window closes it.
  const std::string plain = testing::SampleBytes(testing::ToneSamples(30 * 11025));
  folder.WriteFile("voice.wav", testing::WaveFile(NormalVoiceFormat(), testing::Stored(plain)));
  ASSERT_TRUE(device.OpenPlayback(folder.Path() + "voice.wav", &window));
  device.PlayRange(0, static_cast<std::uint32_t>(plain.size()), 0);
  RunFor(300);
  server.Stop();
  EXPECT_TRUE(RunUntil([&] { return !window.finished.empty(); }, 15000));
  EXPECT_EQ(window.finished, std::vector<PlaybackKind>{PlaybackKind::kWave});
  EXPECT_FALSE(device.IsPlaying());
  EXPECT_EQ(WaveNotices().PendingCount(), 0u);
  // Without a server nothing opens, and nothing waits.
  EXPECT_FALSE(device.OpenPlayback(folder.Path() + "voice.wav", &window));
  device.ClosePlayback();
  SetAudioSystem(nullptr);
  WaveNotices().Clear();
  SetEventLoop(nullptr);
}

}  // namespace
}  // namespace tallomere

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  // Qt Multimedia's PulseAudio engine is torn down by a static destructor at
  // exit, which now and then aborts inside libpulse (its mainloop threads
  // still polling) after every test has passed; the results are in, so the
  // process ends without the static destructors.
  std::fflush(nullptr);
  std::_Exit(status);
}
