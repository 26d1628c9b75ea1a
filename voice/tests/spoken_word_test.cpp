/*
 * Tests the synthesized voices from the bottom up: trimming and rate halving on made-up samples,
 * then the synthesizer itself, then the whole path from PlayWordVoice through the written file to
 * the virtual device. What the synthesizer says is not fixed here, so those tests check lengths
 * and loudness and compare the played bytes with the file.
 */
#include "voice/spoken_word.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/scratch_folder.h"
#include "voice/speech_synthesizer.h"
#include "voice_store_fixture.h"

namespace tallomere {
namespace {

struct TrimCase {
  const char* name;
  std::vector<std::int16_t> samples;
  std::size_t first;  // index of the first sample kept
  std::size_t count;
};

class TrimSilenceTest : public ::testing::TestWithParam<TrimCase> {};

// The value 10 is quiet enough to count as silence, yet not zero, so the trimming has to compare
// with a threshold.
std::vector<std::int16_t> Quiet(std::size_t n) { return std::vector<std::int16_t>(n, 10); }
std::vector<std::int16_t> Join(std::vector<std::int16_t> a, const std::vector<std::int16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_P(TrimSilenceTest, KeepsTheSoundWithItsMargins) {
  const TrimCase& c = GetParam();
  const std::vector<std::int16_t> trimmed = TrimSilence(c.samples);
  ASSERT_EQ(trimmed.size(), c.count);
  if (c.count > 0) {
    // Equal length is not enough: the kept samples must also be the ones from the expected place.
    // For sound_in_the_middle the sound begins at 300, so the cut begins at 300 - 110 = 190.
    EXPECT_TRUE(std::equal(trimmed.begin(), trimmed.end(), c.samples.begin() + c.first));
  }
}

// The margin is 110 samples (10 ms) on each side.
INSTANTIATE_TEST_SUITE_P(
    Samples, TrimSilenceTest,
    ::testing::Values(
        TrimCase{"all_quiet", Quiet(500), 0, 0}, TrimCase{"empty", {}, 0, 0},
        TrimCase{"sound_in_the_middle",
                 Join(Join(Quiet(300), std::vector<std::int16_t>(50, -3000)), Quiet(300)), 190,
                 50 + 2 * 110},
        // Near the ends the margin is what there is.
        TrimCase{"sound_at_the_edges",
                 Join(Join(Quiet(20), std::vector<std::int16_t>(40, 5000)), Quiet(30)), 0, 90}),
    [](const auto& param) { return std::string(param.param.name); });

// The weights are 1, 2, 1 around samples 0, 2 and so on. The first sample stands in for its
// missing left neighbour, and the odd fifth sample gives no output of its own.
TEST(HalveSampleRate, FiltersThenKeepsEverySecondSample) {
  EXPECT_EQ(HalveSampleRate({400, 800, 1200, 1600, 2000}),
            (std::vector<std::int16_t>{500, 1200}));  // (400+800+800)/4, (800+2400+1600)/4
  EXPECT_TRUE(HalveSampleRate({7}).empty());
}

TEST(SynthesizeSpeech, SpeaksAWordAndNothingElse) {
  const std::vector<std::int16_t> hello = SynthesizeSpeech("hello", "en-us");
  EXPECT_GT(hello.size(), kVoiceSampleRate / 5);  // over 0.2 s
  EXPECT_LT(hello.size(), kVoiceSampleRate * 2);
  EXPECT_TRUE(SynthesizeSpeech("hello", "no-such-voice").empty());
  EXPECT_TRUE(SynthesizeSpeech("", "en-us").empty());
  EXPECT_TRUE(SynthesizeSpeech("hello", "").empty());  // a language it cannot speak
}

class SpokenWord : public testing::VoiceStoreTest {
 protected:
  // The setting, the data version and the scratch folder outlive a single test, so they are put
  // back here before the base fixture ends.
  void TearDown() override {
    SetSpeakingWordsWithoutVoice(false);
    RemoveScratchFolder();
    Program().dataVersion = kDataVersionCurrent;
    testing::VoiceStoreTest::TearDown();
  }
};

TEST_F(SpokenWord, AWordWithoutVoiceIsSpokenWhileTheSettingIsOn) {
  EXPECT_EQ(PlayWordVoice("quokka", 0), -1);  // off: nothing
  EXPECT_EQ(env_.Audio().OpenOutputCount(), 0);
  EXPECT_FALSE(CanHearWord("quokka"));

  SetSpeakingWordsWithoutVoice(true);
  EXPECT_TRUE(CanHearWord("quokka"));
  EXPECT_FALSE(CanHearWord(""));
  // This language has no synthesizer voice name, so the word counts as unheard even though the
  // setting is on.
  Program().languageIndex = kMongolian;  // a language the synthesizer cannot speak
  EXPECT_FALSE(CanHearWord("quokka"));
  EXPECT_EQ(PlayWordVoice("quokka", 0), -1);
  Program().languageIndex = kEnglish;
  int ended = 0;
  SetVoiceEndedListener([&] { ++ended; });
  SetVoicePlayInterval(2);
  EXPECT_EQ(PlayWordVoice("quokka", 1), kSpokenBySynthesizer);
  // Playing only starts the sound. The virtual device must run to its end before the played bytes
  // and the listener count mean anything.
  env_.RunUntilIdle();
  // The file holds the rotated samples; they are played plain, then the gap.
  const std::string file = testing::ReadBytes(SpokenWordPath());
  ASSERT_GT(file.size(), 44u + kVoiceSampleRate / 5);
  // The interval of 2 adds 2 * 2204 = 4408 zero bytes, which is 2204 samples or about 0.2 s at
  // 11,025 Hz.
  EXPECT_TRUE(Played() == testing::Plain(file.substr(44)) + std::string(2 * 2204, '\0'));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(VoiceDevice().IsPlaying());
  EXPECT_EQ(PlayWordVoice("", 0), -1);
}

// Another user can put a link or a pipe at any name in the shared temporary
// folder: the spoken word goes into a folder of the process's own.
TEST_F(SpokenWord, IsWrittenInAFolderOnlyThisUserCanEnter) {
  SetSpeakingWordsWithoutVoice(true);
  ASSERT_EQ(PlayWordVoice("quokka", 0), kSpokenBySynthesizer);
  env_.RunUntilIdle();
  const std::filesystem::path folder = std::filesystem::path(SpokenWordPath()).parent_path();
  EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
  EXPECT_NE(folder, std::filesystem::temp_directory_path());
  RemoveScratchFolder();
  EXPECT_FALSE(std::filesystem::exists(folder));
  // Asking for the path after the removal makes a new folder under another name, which is why the
  // scratch folder is removed once more below.
  EXPECT_NE(std::filesystem::path(SpokenWordPath()).parent_path(), folder) << "made anew";
  RemoveScratchFolder();
}

TEST_F(SpokenWord, ARecordedVoiceWins) {
  SetSpeakingWordsWithoutVoice(true);
  const std::string plain = testing::SampleBytes(testing::ToneSamples(500));
  ASSERT_EQ(RegisterVoiceFromWave("quokka", WriteWave("q.wav", plain)), 0);
  // 15000 is the first user voice number. Getting it instead of kSpokenBySynthesizer shows that
  // the recording was found first.
  EXPECT_EQ(PlayWordVoice("quokka", 0), 15000);
  env_.RunUntilIdle();
  EXPECT_EQ(Played(), plain);
}

TEST_F(SpokenWord, TheOldVoiceFormatGetsPlainEightBitSamples) {
  Program().dataVersion = kDataVersionOld;
  SetSpeakingWordsWithoutVoice(true);
  EXPECT_EQ(PlayWordVoice("quokka", 0), kSpokenBySynthesizer);
  env_.RunUntilIdle();
  const std::string file = testing::ReadBytes(SpokenWordPath());
  EXPECT_EQ(env_.Audio().LastOutputFormat(), OldVoiceFormat());
  // Old format bytes are stored unrotated, so the file is compared as it is, without
  // testing::Plain.
  EXPECT_TRUE(Played() == file.substr(44));
  // Speech around the middle line 0x80 of 8-bit samples, not silence.
  EXPECT_TRUE(std::any_of(file.begin() + 44, file.end(),
                          [](char c) { return static_cast<std::uint8_t>(c) > 0xA0; }));
}

}  // namespace
}  // namespace tallomere
