// Rebuilding the Desk: 60 wordlists of 1,000 lines each (60,000 lines, 25,000
// distinct words of a 60,000-word dictionary), of which 20,000 words are pooled,
// against a plain read of the same files in the same run.
//
// With TALLOMERE_BENCH_KEEP=DIR the program folder is also copied to DIR, with
// the wordlists in the wordbook English/Desk, for measuring the tool on it:
//   /usr/bin/time -v tallomere-tool --home DIR desk load English/Desk

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/language.h"
#include "bench/random_spellings.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/study_record_file.h"
#include "dictionary/word_store.h"
#include "study/desk_state.h"
#include "study/study_events.h"
#include "testing/temp_program_folder.h"
#include "wordlists/desk.h"

namespace {

using namespace tallomere;
namespace fs = std::filesystem;

constexpr int kWords = 60000;
constexpr int kWordlists = 60;
constexpr int kLinesPerWordlist = 1000;
constexpr int kDistinctOnDesk = 25000;

struct DeskFixture {
  testing::TempProgramFolder folder;
  std::vector<std::string> files;
  StudyRecordFile records;

  DeskFixture() {
    std::mt19937 random(42);
    const std::vector<std::string> spellings = bench::RandomSpellings(kWords);
    OpenDictionary(true);
    for (const std::string& s : spellings) {
      CNorlVoca word;
      word.spelling = s;
      word.meaning = "meaning of " + s;
      RegisterWord(word);
    }
    for (int f = 0; f < kWordlists; ++f) {
      std::string text;
      for (int i = 0; i < kLinesPerWordlist; ++i)
        text += spellings[random() % kDistinctOnDesk] + "\r\n";
      const std::string relative = "English/Desk/list" + std::to_string(f) + ".wlf";
      folder.WriteFile(relative, text);
      files.push_back(folder.Path() + relative);
    }
    CloseDictionary(true);
    if (const char* keep = std::getenv("TALLOMERE_BENCH_KEEP")) {
      fs::remove_all(keep);
      fs::copy(folder.Path(), keep, fs::copy_options::recursive);
    }
    OpenDictionary(true);
    records.Open(LanguageFile(".smk"));
  }
  ~DeskFixture() {
    records.Close();
    CloseDictionary(true);
  }
};

DeskFixture& Fixture() {
  static DeskFixture fixture;
  return fixture;
}

void BM_RebuildDeskWords(benchmark::State& state) {
  DeskFixture& f = Fixture();
  DeskState desk;
  desk.entries = {"English\\Desk"};
  for (auto _ : state) {
    RebuildDeskWords(desk, f.records, NoStudyEvents());
    benchmark::DoNotOptimize(desk.wordCount);
  }
  state.counters["pooled"] = desk.wordCount;
}
BENCHMARK(BM_RebuildDeskWords)->Unit(benchmark::kMillisecond);

// Baseline: the same files read whole with a cat-like loop, lines counted.
void BM_ReadSameFilesBaseline(benchmark::State& state) {
  DeskFixture& f = Fixture();
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    long lines = 0;
    for (const std::string& path : f.files) {
      const int fd = ::open(path.c_str(), O_RDONLY);
      ssize_t got;
      while ((got = ::read(fd, buffer.data(), buffer.size())) > 0)
        for (ssize_t i = 0; i < got; ++i) lines += buffer[static_cast<std::size_t>(i)] == '\n';
      ::close(fd);
    }
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_ReadSameFilesBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
