// Benchmarks of the supplied data the build made: the start of a supplied
// voice's playback against a recorded voice of about the same length, speaking
// a word without voice, and the import of the starter words into a new folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/language.h"
#include "base/scratch_folder.h"
#include "dictionary/word_store.h"
#include "profile/starter_words.h"
#include "profile/startup.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "voice/notice_queue.h"
#include "voice/spoken_word.h"
#include "voice/voice_store.h"
#include "voice/wave_device.h"

namespace {

using namespace tallomere;
namespace fs = std::filesystem;

const fs::path kBuilt = TALLOMERE_SUPPLIED_DATA;

// A program folder with the supplied voices and one recorded voice.
struct VoicesFixture {
  VoicesFixture() {
    for (const char* name : {"NorlVoca.pat", "NorlVoca.pix"})
      fs::copy_file(kBuilt / name, fs::path(folder.Path()) / name);
    fs::copy(kBuilt / "pronun", fs::path(folder.Path()) / "pronun");
    OpenVoiceStore();
    // 0.4 s, about as long as a supplied voice.
    folder.WriteFile(
        "user.wav",
        testing::WaveFile(NormalVoiceFormat(),
                          testing::Stored(testing::SampleBytes(testing::ToneSamples(4400)))));
    RegisterVoiceFromWave("recorded", folder.Path() + "user.wav");
  }
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  testing::VoiceTestEnvironment env;
};

VoicesFixture& Voices() {
  static VoicesFixture fixture;
  return fixture;
}

void Play(benchmark::State& state, const char* word) {
  VoicesFixture& f = Voices();
  for (auto _ : state) {
    const std::int64_t n = PlayWordVoice(word, 0);
    if (n == -1 || f.env.Audio().QueuedOutputBuffers() == 0)
      state.SkipWithError("the voice was not queued");
  }
  VoiceDevice().CloseCompressed();
  VoiceDevice().ClosePlayback();
  WaveNotices().Clear();
}

// "the" is the first voice of its file; the words of the list are in voice
// number order, so "prospect" (voice 7,499) is one in the middle of file 7.
void BM_PlaySuppliedVoiceFirstInFile(benchmark::State& state) { Play(state, "the"); }
BENCHMARK(BM_PlaySuppliedVoiceFirstInFile)->Unit(benchmark::kMillisecond);

void BM_PlaySuppliedVoiceInTheMiddle(benchmark::State& state) { Play(state, "prospect"); }
BENCHMARK(BM_PlaySuppliedVoiceInTheMiddle)->Unit(benchmark::kMillisecond);

void BM_PlayRecordedVoice(benchmark::State& state) { Play(state, "recorded"); }
BENCHMARK(BM_PlayRecordedVoice)->Unit(benchmark::kMillisecond);

void BM_SpeakWordWithoutVoice(benchmark::State& state) {
  SetSpeakingWordsWithoutVoice(true);
  Play(state, "quokka");
  SetSpeakingWordsWithoutVoice(false);
  RemoveScratchFolder();
}
BENCHMARK(BM_SpeakWordWithoutVoice)->Unit(benchmark::kMillisecond);

// The import of the 3,000 starter words with their wordbook into a new folder.
void BM_InstallStarterWords(benchmark::State& state) {
  const std::string supplied = (kBuilt / "starter").string() + "/";
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<testing::TempProgramFolder>();
    testing::ScriptedUserInterface ui;
    OpenLanguageData(kEnglish);
    state.ResumeTiming();
    if (InstallStarterWords(supplied) != 3000) state.SkipWithError("not 3,000 words");
    state.PauseTiming();
    CloseDictionary(true);
    folder.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstallStarterWords)->Unit(benchmark::kMillisecond);

}  // namespace
