// Voice benchmarks: the start of a supplied voice's playback (open the
// compressed file, seek, decode the voice, queue its buffers) from the middle
// of a 1,000-voice file, and the import of a Voice Data File of 1,000 voices.
//
// The "voices_per_second" counter of the playback benchmarks is how many
// seconds of voice are decoded and queued per second of work; its inverse is
// the ratio of decode time to the voice's duration.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "testing/scripted_user_interface.h"
#include "testing/supplied_voices.h"
#include "testing/temp_program_folder.h"
#include "testing/voice_test_environment.h"
#include "testing/wave_fixture.h"
#include "voice/compressed_decoder.h"
#include "voice/notice_queue.h"
#include "voice/voice_data_file.h"
#include "voice/voice_store.h"
#include "voice/wave_device.h"

namespace {

using namespace tallomere;

constexpr std::uint32_t kVoiceCount = 1000;
constexpr std::uint32_t kSamplesPerVoice = 8000;  // 0.73 s each

// One program folder with 1,000 supplied voices, built once (encoding takes a while).
struct SuppliedFixture {
  SuppliedFixture() {
    OpenVoiceStore();
    voices = testing::InstallSuppliedVoices(kVoiceCount, kSamplesPerVoice);
    // One user voice of the same length for comparison.
    folder.WriteFile("user.wav", testing::WaveFile(NormalVoiceFormat(),
                                                   testing::Stored(testing::SampleBytes(
                                                       testing::ToneSamples(kSamplesPerVoice)))));
    RegisterVoiceFromWave("user", folder.Path() + "user.wav");
  }
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  testing::VoiceTestEnvironment env;
  testing::SuppliedVoices voices;
};

SuppliedFixture& Supplied() {
  static SuppliedFixture fixture;
  return fixture;
}

void SetVoiceCounters(benchmark::State& state) {
  const double seconds = static_cast<double>(kSamplesPerVoice) / kVoiceSampleRate;
  state.counters["voice_ms"] = seconds * 1000;
  state.counters["voices_per_second"] = benchmark::Counter(
      seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlayWordVoiceSuppliedStart(benchmark::State& state) {
  SuppliedFixture& f = Supplied();
  const std::string& word = f.voices.words[kVoiceCount / 2];
  for (auto _ : state) {
    const std::int64_t n = PlayWordVoice(word, 0);
    benchmark::DoNotOptimize(n);
    if (n != kVoiceCount / 2 || f.env.Audio().QueuedOutputBuffers() == 0)
      state.SkipWithError("the voice was not queued");
  }
  VoiceDevice().CloseCompressed();
  WaveNotices().Clear();
  SetVoiceCounters(state);
}
BENCHMARK(BM_PlayWordVoiceSuppliedStart)->Unit(benchmark::kMillisecond);

// The part of the start before decoding: open the file and the decoder, seek.
void BM_CompressedOpenAndSeek(benchmark::State& state) {
  Supplied();
  const std::string path = VoiceFilePath(0);
  CompressedDecoder& decoder = CompressedDecoder::Shared();
  for (auto _ : state) {
    if (!decoder.Open(path) ||
        !decoder.SeekSample(std::int64_t{kVoiceCount / 2} * kSamplesPerVoice))
      state.SkipWithError("open or seek failed");
    decoder.Close();
  }
}
BENCHMARK(BM_CompressedOpenAndSeek)->Unit(benchmark::kMillisecond);

void BM_PlayWordVoiceUserStart(benchmark::State& state) {
  SuppliedFixture& f = Supplied();
  for (auto _ : state) {
    if (PlayWordVoice("user", 0) < 0 || f.env.Audio().QueuedOutputBuffers() == 0)
      state.SkipWithError("the voice was not queued");
  }
  VoiceDevice().ClosePlayback();
  WaveNotices().Clear();
  SetVoiceCounters(state);
}
BENCHMARK(BM_PlayWordVoiceUserStart)->Unit(benchmark::kMicrosecond);

// Import of 1,000 voices of half a second each into a fresh store.
void BM_ImportVdf1000(benchmark::State& state) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  constexpr std::uint32_t kSamples = 5512;
  std::string samples, vdf;
  for (std::uint32_t i = 0; i < kVoiceCount; ++i) {
    const std::string voice = testing::SampleBytes(testing::ToneSamples(kSamples, 1 + i % 7));
    char record[96];
    std::snprintf(record, sizeof record, "word%04u\n%u\n%zu\n%zu\n\n", i, i, samples.size(),
                  samples.size() + voice.size() - 2);
    vdf += record;
    samples += voice;
  }
  folder.WriteFile("set.wav", testing::WaveFile(NormalVoiceFormat(), samples));
  folder.WriteFile("set.vdf", vdf);
  for (auto _ : state) {
    state.PauseTiming();
    CloseVoiceStore();
    for (const std::string& f :
         {VoiceTablePath(), VoiceIndexPath(), VoiceFilePath(kFirstUserVoice)})
      std::filesystem::remove(f);
    OpenVoiceStore();
    ui.ClearTexts();
    state.ResumeTiming();
    if (ImportVoiceData(folder.Path() + "set.vdf", folder.Path() + "set.wav") != 0 ||
        ui.LastText() != "Total 1000 items have been processed.")
      state.SkipWithError("import failed");
  }
  CloseVoiceStore();
  state.counters["voices"] = kVoiceCount;
  state.counters["MB"] = static_cast<double>(samples.size()) / 1e6;
}
BENCHMARK(BM_ImportVdf1000)->Unit(benchmark::kMillisecond);

// Import of 1,000 short voices of new words into a store whose table already
// holds the given number of user voices, none of them free: every new voice
// looks for a free number first.
void BM_ImportVdf1000IntoUsedStore(benchmark::State& state) {
  const auto used = static_cast<std::uint32_t>(state.range(0));
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  std::string samples, vdf;
  for (std::uint32_t i = 0; i < kVoiceCount; ++i) {
    const std::string voice = testing::SampleBytes(testing::ToneSamples(200, 1 + i % 7));
    char record[96];
    std::snprintf(record, sizeof record, "word%04u\n%u\n%zu\n%zu\n\n", i, i, samples.size(),
                  samples.size() + voice.size() - 2);
    vdf += record;
    samples += voice;
  }
  folder.WriteFile("set.wav", testing::WaveFile(NormalVoiceFormat(), samples));
  folder.WriteFile("set.vdf", vdf);
  std::string table;
  for (std::uint32_t n = 0; n < kFirstUserVoice + used; ++n)
    table += testing::Le32(n) + testing::Le32(0) + testing::Le32(n < kFirstUserVoice ? 0 : 2);
  for (auto _ : state) {
    state.PauseTiming();
    CloseVoiceStore();
    for (const std::string& f : {VoiceIndexPath(), VoiceFilePath(kFirstUserVoice + used)})
      std::filesystem::remove(f);
    folder.WriteFile("NorlVoca.pat", table);
    OpenVoiceStore();
    ui.ClearTexts();
    state.ResumeTiming();
    if (ImportVoiceData(folder.Path() + "set.vdf", folder.Path() + "set.wav") != 0 ||
        ui.LastText() != "Total 1000 items have been processed.")
      state.SkipWithError("import failed");
  }
  CloseVoiceStore();
  state.counters["used_user_voices"] = used;
}
BENCHMARK(BM_ImportVdf1000IntoUsedStore)->Arg(0)->Arg(13000)->Unit(benchmark::kMillisecond);

}  // namespace
