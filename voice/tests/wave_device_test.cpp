/*
 * Drives CWaveDevice through plain playback, compressed playback and recording on simulated sound
 * hardware, and compares byte for byte what was heard or written. A test typically writes a file
 * into a temporary folder, opens it, lets simulated time run through the environment, and then
 * looks at the played bytes, the pending notices and the finished calls noted by the window. The
 * data version in Program() selects the 16-bit format with rotated bytes or the old 8-bit one with
 * plain bytes, so it must be set before a WAV file is written or opened.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/language.h"
#include "base/string_table.h"
#include "testing/ogg_fixture.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "voice/notice_queue.h"
#include "voice/wave_device.h"
#include "voice/wave_header.h"

namespace tallomere {
namespace {

using std::chrono::milliseconds;
using testing::ReadBytes;

// Builds the string from iterators, so zero bytes count like any others and the result compares
// directly with substr pieces and runs of silence.
std::string Played(const VirtualAudioSystem& audio) {
  return std::string(audio.Played().begin(), audio.Played().end());
}

// GoogleTest builds a new fixture for each test, so no file or open device carries over. Within
// one test the members are shared, which is why loops over cases clear the played bytes and the
// finished list themselves.
class WaveDeviceTest : public ::testing::Test {
 protected:
  // A recording-like WAV file: header, then the plain bytes in stored form
  // (plain in the old voice format).
  std::string WriteVoiceWave(const std::string& plain) {
    // The header follows the data version in force at this moment; a test for the old format has
    // to set it before calling this.
    WaveHeader header(CurrentVoiceFormat());
    header.SetDataSize(static_cast<std::uint32_t>(plain.size()));
    // The device turns stored bytes back while playing, so tests can compare what was heard with
    // 'plain' in both formats.
    const std::string body = OldVoiceFormatActive() ? plain : testing::Stored(plain);
    folder_.WriteFile("voice.wav",
                      std::string(header.Bytes().begin(), header.Bytes().end()) + body);
    return folder_.Path() + "voice.wav";
  }

  testing::TempProgramFolder folder_;
  testing::ScriptedUserInterface ui_;
  testing::VoiceTestEnvironment env_;
  // Declared after env_ and therefore destroyed before it: an open output unregisters itself from
  // the audio system in its destructor and needs that system alive. window_ refers to device_ and
  // so has to follow it.
  CWaveDevice device_;
  testing::TestNotifyWindow window_{device_};
};

// Offsets and silence are in bytes, with 'end' exclusive. expectedBuffers is the rounded range
// plus the silence, divided by the buffer size and rounded up, but at least 1.
struct RangeCase {
  const char* name;
  std::uint32_t start, end, silence;
  std::uint32_t expectedBuffers;
};

TEST_F(WaveDeviceTest, PlaysRangesWithSilenceStreamingAtMostTenBuffers) {
  const std::string plain = testing::SampleBytes(testing::ToneSamples(3 * 11025));  // 66,150 bytes
  const std::string path = WriteVoiceWave(plain);
  // With buffers of 4410 bytes, 66150 bytes make exactly 15. Offsets 1001 and 9001 become 1000 and
  // 9000, and 8000 bytes need 2. In "with_silence" 2000 + 4410 = 6410 bytes also need 2, as
  // silence continues in the buffer where the sound ends. A range without any bytes still takes
  // one empty buffer, whose return lets the finished notice come.
  const RangeCase cases[] = {
      {"whole_file", 0, 66150, 0, 15},
      {"exact_multiple_of_the_buffer", 4410, 4410 * 4, 0, 3},
      {"odd_offsets_round_down", 1001, 9001, 0, 2},
      {"with_silence", 100, 2100, 4410, 2},
      {"end_beyond_the_data", 60000, 70000, 0, 3},
      {"silence_only", 500, 500, 1000, 1},
      {"nothing_at_all", 800, 800, 0, 1},
      {"end_before_start", 900, 400, 0, 1},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(device_.OpenPlayback(path, &window_));
    // 0.2 seconds of sound: 11025 samples of 2 bytes are 22050 bytes per second, and a fifth of
    // that is 4410.
    EXPECT_EQ(device_.BufferSize(), 4410u);
    env_.Audio().ClearPlayed();
    env_.Audio().ClearCounters();
    window_.finished.clear();
    device_.PlayRange(c.start, c.end, c.silence);
    EXPECT_EQ(device_.BufferCount(), c.expectedBuffers);
    env_.RunUntilIdle();

    // Clearing the lowest bit keeps both ends on whole 16-bit samples; an odd offset would pair
    // the halves of neighbouring samples.
    const std::uint32_t rs = c.start & ~1u;
    // An end before the start counts as an empty range. Without the max, 400 - 900 would wrap to a
    // huge unsigned length.
    const std::uint32_t re = std::max(c.end & ~1u, rs);
    // substr throws when it starts past the end, hence the min; a length that is too long is
    // merely cut. For 60000 to 70000 it yields 6150 bytes, and the resize below adds 3850 zeros.
    std::string expected = plain.substr(std::min<std::size_t>(rs, plain.size()), re - rs);
    expected.resize(re - rs, '\0');  // beyond the data: silence
    expected += std::string(c.silence, '\0');
    EXPECT_EQ(Played(env_.Audio()), expected);
    EXPECT_EQ(window_.finished, std::vector<PlaybackKind>{PlaybackKind::kWave});
    // "whole_file" needs 15 buffers, more than may wait at once, so the rest must be supplied as
    // earlier ones come back.
    EXPECT_LE(env_.Audio().MaxQueuedOutputBuffers(), kMaxQueuedPlaybackBuffers);
    EXPECT_EQ(env_.Audio().OutputBuffersQueued(), c.expectedBuffers);
    EXPECT_FALSE(device_.IsPlaying());  // the window closed it
    // The notice queue is shared by the cases, so a leftover here would reach the window during
    // the next one.
    EXPECT_EQ(WaveNotices().PendingCount(), 0u);
  }
}

TEST_F(WaveDeviceTest, OldFormatPlaysPlainBytesWithSilenceOf0x80) {
  // Has to come before WriteVoiceWave and OpenPlayback, which both go by the current version.
  Program().dataVersion = kDataVersionOld;
  const std::string plain = testing::ByteSamples(5000);
  const std::string path = WriteVoiceWave(plain);
  ASSERT_TRUE(device_.OpenPlayback(path, &window_));
  EXPECT_EQ(device_.BufferSize(), 2205u);
  // One-byte samples need no rounding, so the odd offsets stay as they are and exactly 3000 bytes
  // are heard. Unsigned 8-bit sound has its middle at 0x80, which is why silence is not zero here.
  device_.PlayRange(1001, 4001, 300);
  env_.RunUntilIdle();
  EXPECT_EQ(Played(env_.Audio()), plain.substr(1001, 3000) + std::string(300, '\x80'));
  EXPECT_EQ(env_.Audio().LastOutputFormat(), OldVoiceFormat());
}

TEST_F(WaveDeviceTest, StoppingSendsNoFinishedNoticeAndLeavesNoBuffer) {
  const std::string plain = testing::SampleBytes(testing::ToneSamples(4 * 11025));
  const std::string path = WriteVoiceWave(plain);
  ASSERT_TRUE(device_.OpenPlayback(path, &window_));
  // The sound lasts 4 seconds, so the stop after 0.9 seconds falls well inside it.
  device_.PlayRange(0, static_cast<std::uint32_t>(plain.size()), 0);
  env_.Run(milliseconds(500));
  // Buffers have come back and wait in the queue when the stop comes.
  env_.Audio().Advance(milliseconds(400));
  // Advancing the audio system alone posts notices but delivers none. After 900 ms 19845 bytes
  // have gone out, which is four full buffers and half of the fifth. Without this check the test
  // could pass with nothing waiting at the stop.
  ASSERT_GT(WaveNotices().PendingCount(), 0u);
  device_.StopPlayback();
  // Stopping must also remove the notices that resetting the device posts for its unplayed
  // buffers; a late one could otherwise be taken for the end of a later playback.
  EXPECT_EQ(WaveNotices().PendingCount(), 0u);
  EXPECT_EQ(env_.Audio().QueuedOutputBuffers(), 0u);
  // Taken after the stop, so the longer run below shows that no further byte is played.
  const std::size_t played = env_.Audio().Played().size();
  env_.Run(milliseconds(2000));
  EXPECT_EQ(env_.Audio().Played().size(), played);
  EXPECT_TRUE(window_.finished.empty());
  EXPECT_EQ(Played(env_.Audio()), plain.substr(0, played));
  device_.ClosePlayback();
  EXPECT_EQ(env_.Audio().OpenOutputCount(), 0);
}

TEST_F(WaveDeviceTest, ARefusedBufferIsRetriedNotSkipped) {
  const std::string plain = testing::SampleBytes(testing::ToneSamples(3 * 11025));
  const std::string path = WriteVoiceWave(plain);
  ASSERT_TRUE(device_.OpenPlayback(path, &window_));
  device_.PlayRange(0, static_cast<std::uint32_t>(plain.size()), 0);
  // Set after PlayRange has queued its first buffers, so the refusal hits a refill. Were that
  // piece skipped, 4410 bytes would be missing from the middle of the sound.
  env_.Audio().RefuseNextOutputBuffers(1);  // the first refill is refused
  env_.RunUntilIdle();
  EXPECT_EQ(Played(env_.Audio()), plain);
  EXPECT_EQ(window_.finished.size(), 1u);
}

TEST_F(WaveDeviceTest, OpeningFailsWithoutDeviceWindowOrAcceptableFile) {
  // The file itself is acceptable, so the first and third attempts can fail only for the missing
  // window and the missing device. The device is switched off last, as its absence would hide the
  // other reasons.
  const std::string path = WriteVoiceWave(std::string(100, '\x10'));
  EXPECT_FALSE(device_.OpenPlayback(path, nullptr));
  EXPECT_FALSE(device_.OpenPlayback(folder_.Path() + "missing.wav", &window_));
  env_.Audio().SetOutputAvailable(false);
  EXPECT_FALSE(device_.OpenPlayback(path, &window_));
  EXPECT_FALSE(device_.IsFileOpen());
  EXPECT_TRUE(ui_.Texts().empty());  // playback fails silently
}

// ---- compressed voice ----

class CompressedPlaybackTest : public WaveDeviceTest {
 protected:
  void SetUp() override {
    // Two seconds of sound, about 44100 bytes once decoded.
    samples_ = testing::ToneSamples(2 * 11025, 3);
    plainOgg_ = testing::EncodeCompressedVoice(samples_, false);
    // Expected bytes come from decoding the encoded stream, not from samples_, because encoding
    // need not give back the same sample values.
    reference_ = testing::SampleBytes(testing::DecodeReference(plainOgg_));
    folder_.WriteFile("voice.vwp", testing::Stored(plainOgg_));
    path_ = folder_.Path() + "voice.vwp";
  }
  std::vector<std::int16_t> samples_;
  std::string plainOgg_;
  std::string reference_;  // the decoded stream as bytes
  std::string path_;
};

TEST_F(CompressedPlaybackTest, PlaysDecodedRangesThenSilence) {
  struct Case {
    const char* name;
    std::uint32_t start, end, silence;
    bool oldFormat;
  };
  // Offsets count decoded bytes, not bytes of the file. Odd ones round down as in PlayRange, so
  // 8001 to 20001 plays the 12000 bytes from 8000 on.
  const Case cases[] = {
      {"middle", 8000, 20000, 0, false},
      {"odd_offsets_round_down", 8001, 20001, 0, false},
      {"with_silence_of_several_buffers", 100, 5000, 2 * 4096 + 100, false},
      {"silence_of_whole_buffers", 0, 4096, 4096, false},
      {"old_voice_format_too", 3000, 9000, 2204, true},
      {"empty_range", 500, 500, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The version varies only to show that it makes no difference here: compressed voices open the
    // output in the normal format, and their silence is zero bytes even under the old version.
    Program().dataVersion = c.oldFormat ? kDataVersionOld : kDataVersionCurrent;
    ASSERT_TRUE(device_.OpenCompressed(path_, &window_));
    EXPECT_EQ(device_.DataSize(), reference_.size());
    EXPECT_EQ(env_.Audio().LastOutputFormat(), NormalVoiceFormat());
    env_.Audio().ClearPlayed();
    window_.finished.clear();
    device_.PlayCompressedRange(c.start, c.end, c.silence);
    env_.RunUntilIdle();
    const std::uint32_t s = c.start & ~1u;
    EXPECT_EQ(Played(env_.Audio()),
              reference_.substr(s, (c.end & ~1u) - s) + std::string(c.silence, '\0'));
    // "empty_range" expects this too: a range that starts inside the stream reports its end even
    // when nothing is heard.
    EXPECT_EQ(window_.finished, std::vector<PlaybackKind>{PlaybackKind::kCompressed});
    EXPECT_FALSE(device_.IsPlayingCompressed());
  }
}

TEST_F(CompressedPlaybackTest, StreamEndingEarlyQueuesNoSilence) {
  ASSERT_TRUE(device_.OpenCompressed(path_, &window_));
  const auto size = static_cast<std::uint32_t>(reference_.size());
  // Asks for 6000 bytes where 1000 are left. Unlike PlayRange, which fills the part beyond the
  // data with zeros, this ends with the last decoded byte and drops the 4000 bytes of silence as
  // well.
  device_.PlayCompressedRange(size - 1000, size + 5000, 4000);
  env_.RunUntilIdle();
  EXPECT_EQ(Played(env_.Audio()), reference_.substr(size - 1000));
  EXPECT_EQ(window_.finished.size(), 1u);
}

TEST_F(CompressedPlaybackTest, NothingDecodableQueuesNothingAndSendsNoNotice) {
  ASSERT_TRUE(device_.OpenCompressed(path_, &window_));
  const auto size = static_cast<std::uint32_t>(reference_.size());
  // The start already lies past the stream. With no buffer queued none can come back, and so no
  // finished notice follows; a caller must not wait for one.
  device_.PlayCompressedRange(size + 1000, size + 5000, 4000);
  env_.RunUntilIdle();
  EXPECT_TRUE(env_.Audio().Played().empty());
  EXPECT_TRUE(window_.finished.empty());
}

TEST_F(CompressedPlaybackTest, StoppingMidwaySendsNoNotice) {
  ASSERT_TRUE(device_.OpenCompressed(path_, &window_));
  device_.PlayCompressedRange(0, static_cast<std::uint32_t>(reference_.size()), 0);
  env_.Run(milliseconds(300));
  device_.CloseCompressed();
  // Longer than the whole stream, so a notice that survived the close would have shown up by now.
  env_.Run(milliseconds(3000));
  EXPECT_TRUE(window_.finished.empty());
  EXPECT_EQ(WaveNotices().PendingCount(), 0u);
  EXPECT_EQ(env_.Audio().OpenOutputCount(), 0);
}

TEST_F(CompressedPlaybackTest, RefusesWhatIsNotARotatedSeekableStream) {
  folder_.WriteFile("plain.vwp", plainOgg_);  // not rotated
  EXPECT_FALSE(device_.OpenCompressed(folder_.Path() + "plain.vwp", &window_));
  folder_.WriteFile("junk.vwp", testing::Stored("RIFF this is no Ogg stream at all"));
  EXPECT_FALSE(device_.OpenCompressed(folder_.Path() + "junk.vwp", &window_));
  // The first 60 bytes start like the real stream but are too few to open it, so recognising the
  // beginning of the file is not enough.
  folder_.WriteFile("truncated.vwp", testing::Stored(plainOgg_.substr(0, 60)));
  EXPECT_FALSE(device_.OpenCompressed(folder_.Path() + "truncated.vwp", &window_));
  EXPECT_FALSE(device_.OpenCompressed(folder_.Path() + "missing.vwp", &window_));
  EXPECT_FALSE(device_.OpenCompressed(path_, nullptr));

  // A pipe delivers a valid stream that cannot be seeked.
  const std::string fifo = folder_.Path() + "pipe.vwp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // OpenCompressed gives up and closes the pipe, possibly while the writer is still busy. Writing
  // to a pipe without a reader raises SIGPIPE, which would end the test process; ignored, it
  // becomes a plain write error.
  std::signal(SIGPIPE, SIG_IGN);
  // Opening a FIFO blocks until the other end is opened too, so writer and reader need separate
  // threads.
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    const std::string stored = testing::Stored(plainOgg_);
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
  });
  EXPECT_FALSE(device_.OpenCompressed(fifo, &window_));
  // Returns because OpenCompressed did open the pipe. If it refused the path without opening it,
  // the writer would stay blocked in its own open and the join would hang.
  writer.join();
  // Checked after all the refusals above: a failed open must not leave an output behind.
  EXPECT_EQ(env_.Audio().OpenOutputCount(), 0);

  env_.Audio().SetOutputAvailable(false);
  EXPECT_FALSE(device_.OpenCompressed(path_, &window_));
  EXPECT_TRUE(ui_.Texts().empty());
}

// ---- recording ----

TEST_F(WaveDeviceTest, RecordsStoredBytesIntoA44ByteHeaderFile) {
  struct Case {
    const char* name;
    bool oldFormat;
    std::uint32_t bufferSize;
  };
  // Buffers hold about a tenth of a second: 2204 is 2205 rounded down to whole 16-bit samples, and
  // 1102 is the whole part of 1102.5.
  for (const Case& c : {Case{"normal", false, 2204}, Case{"old", true, 1102}}) {
    SCOPED_TRACE(c.name);
    Program().dataVersion = c.oldFormat ? kDataVersionOld : kDataVersionCurrent;
    const std::string path = folder_.Path() + "rec.wav";
    // The position in the input signal runs on from one case to the next, so the second recording
    // does not begin at signal byte 0.
    const std::uint64_t recordedBefore = env_.Audio().Recorded();
    ASSERT_TRUE(device_.OpenRecording(path, &window_));
    EXPECT_EQ(device_.BufferSize(), c.bufferSize);
    ASSERT_TRUE(device_.StartRecording());
    EXPECT_EQ(env_.Audio().QueuedInputBuffers(), kRecordingBufferCount);
    env_.Run(milliseconds(1050));
    // Ten buffers have been filled by now, so a constant count shows that each was replaced by an
    // empty one.
    EXPECT_EQ(env_.Audio().QueuedInputBuffers(), kRecordingBufferCount);
    device_.StopRecording();
    EXPECT_EQ(env_.Audio().OpenInputCount(), 0);

    const std::string file = ReadBytes(path);
    // In 1050 ms the normal format delivers 23152 bytes, which is ten buffers of 2204 and 1112
    // bytes more. The buffer that is partly filled at the stop is not written.
    const std::uint32_t dataSize = 10 * c.bufferSize;  // ten whole buffers in 1.05 s
    ASSERT_EQ(file.size(), 44u + dataSize);
    WaveHeader expectedHeader(CurrentVoiceFormat());
    expectedHeader.SetDataSize(dataSize);
    EXPECT_EQ(file.substr(0, 44),
              std::string(expectedHeader.Bytes().begin(), expectedHeader.Bytes().end()));
    std::string signal;
    // Repeats the default signal of the virtual audio system; the cast keeps the low 8 bits of the
    // sum.
    for (std::uint64_t i = 0; i < dataSize; ++i)
      signal += static_cast<char>((recordedBefore + i) * 7 + 1);
    // Bytes are rotated on their way into the file in the normal format and written as they are in
    // the old one.
    EXPECT_EQ(file.substr(44), c.oldFormat ? signal : testing::Stored(signal));

    // Nothing more is written after the stop.
    env_.Run(milliseconds(500));
    EXPECT_EQ(ReadBytes(path).size(), file.size());
    EXPECT_EQ(WaveNotices().PendingCount(), 0u);
    // The recording is acceptable to CheckWaveFile and plays back as it was heard.
    CWaveDevice check;
    EXPECT_EQ(check.CheckWaveFile(path), WaveCheck::kAccepted);
  }
}

TEST_F(WaveDeviceTest, OpeningAPlaybackWhileRecordingCompletesTheRecordingFirst) {
  const std::string plain = testing::SampleBytes(testing::ToneSamples(900));
  const std::string voice = WriteVoiceWave(plain);
  const std::string path = folder_.Path() + "rec.wav";
  ASSERT_TRUE(device_.OpenRecording(path, &window_));
  ASSERT_TRUE(device_.StartRecording());
  env_.Run(milliseconds(350));
  // No StopRecording comes before this: opening the playback has to finish the recording and its
  // header by itself.
  ASSERT_TRUE(device_.OpenPlayback(voice, &window_));
  EXPECT_FALSE(device_.IsRecording());
  // The size changes from 2204 for recording to 4410 for playback, so the device has really
  // switched over.
  EXPECT_EQ(device_.BufferSize(), 4410u);
  device_.PlayRange(0, device_.DataSize(), 0);
  env_.RunUntilIdle();
  EXPECT_TRUE(Played(env_.Audio()) == plain) << "heard " << env_.Audio().Played().size();
  CWaveDevice check;
  ASSERT_EQ(check.CheckWaveFile(path), WaveCheck::kAccepted);
  // 350 ms bring 7717 bytes, which is three full buffers; the half-filled fourth is dropped.
  EXPECT_EQ(check.DataSize(), 3u * 2204);
}

TEST_F(WaveDeviceTest, OpeningARecordingWhilePlayingEndsThePlaybackFirst) {
  // 40000 bytes last about 1.8 seconds, so the playback is still under way when the recording is
  // opened.
  const std::string voice = WriteVoiceWave(testing::SampleBytes(testing::ToneSamples(20000)));
  ASSERT_TRUE(device_.OpenPlayback(voice, &window_));
  device_.PlayRange(0, device_.DataSize(), 0);
  env_.Run(milliseconds(300));
  const std::string path = folder_.Path() + "rec.wav";
  ASSERT_TRUE(device_.OpenRecording(path, &window_));
  EXPECT_FALSE(device_.IsPlaying());
  EXPECT_EQ(env_.Audio().OpenOutputCount(), 0);
  ASSERT_TRUE(device_.StartRecording());
  // Also outlasts what was left of the playback, so a finished notice that wrongly survived would
  // reach the window in this time.
  env_.Run(milliseconds(4000));
  EXPECT_TRUE(window_.finished.empty());
  device_.StopRecording();
  CWaveDevice check;
  ASSERT_EQ(check.CheckWaveFile(path), WaveCheck::kAccepted);
  // 4 seconds are 88200 bytes, and 40 buffers of 2204 take 88160 of them.
  EXPECT_EQ(check.DataSize(), 40u * 2204);
  EXPECT_EQ(WaveNotices().PendingCount(), 0u);
}

TEST_F(WaveDeviceTest, RecordingWithoutInputDeviceShowsTheBusyMessage) {
  // A missing window is refused without a message; only the device failures below are shown to the
  // user.
  EXPECT_FALSE(device_.OpenRecording(folder_.Path() + "rec.wav", nullptr));
  EXPECT_TRUE(ui_.Texts().empty());
  env_.Audio().SetInputAvailable(false);
  EXPECT_FALSE(device_.OpenRecording(folder_.Path() + "rec.wav", &window_));
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageText(msg::kWaveDeviceBusy)});
  EXPECT_EQ(ui_.Shown_().back().icon, MessageIcon::kExclamation);
  EXPECT_FALSE(device_.IsFileOpen());
  EXPECT_FALSE(device_.OpenRecording(folder_.Path() + "no/such/folder/rec.wav", &window_));

  // A device that opens but does not start is just as busy.
  ui_.ClearTexts();
  env_.Audio().SetInputAvailable(true);
  env_.Audio().SetInputStartFails(true);
  // Opening succeeds, so here the message has to come from StartRecording.
  ASSERT_TRUE(device_.OpenRecording(folder_.Path() + "rec.wav", &window_));
  EXPECT_FALSE(device_.StartRecording());
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{MessageText(msg::kWaveDeviceBusy)});
  device_.StopRecording();
}

}  // namespace
}  // namespace tallomere
