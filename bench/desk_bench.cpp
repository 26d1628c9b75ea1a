// Rebuilding the Desk: 60 wordlists of 1,000 lines each (60,000 lines, 25,000
// distinct words of a 60,000-word dictionary), of which 20,000 words are pooled,
// against a SQLite point look-up per line and a plain read of the same files in
// the same run; and the study records initialized for the whole dictionary
// and for the Desk.
//
// With TALLOMERE_BENCH_KEEP=DIR the program folder is also copied to DIR, with
// the wordlists in the wordbook English/Desk, for measuring the tool on it:
//   /usr/bin/time -v tallomere-tool --home DIR desk load English/Desk

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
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
#include "study/study_actions.h"
#include "study/study_events.h"
#include "testing/scripted_user_interface.h"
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
  std::vector<std::string> lines;  // every line of the Desk's files, in order
  StudyRecordFile records;
  sqlite3* db = nullptr;  // the same dictionary as an indexed table

  DeskFixture() {
    std::mt19937 random(42);
    const std::vector<std::string> spellings = bench::RandomSpellings(kWords);
    sqlite3_open((folder.Path() + "words.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE words(number INTEGER, key TEXT, meaning TEXT)", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "CREATE INDEX words_key ON words(key)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO words VALUES(?, ?, ?)", -1, &insert, nullptr);
    for (int n = 0; n < kWords; ++n) {
      const std::string meaning = "meaning of " + spellings[static_cast<std::size_t>(n)];
      sqlite3_bind_int(insert, 1, n);
      sqlite3_bind_text(insert, 2, spellings[static_cast<std::size_t>(n)].c_str(), -1,
                        SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, meaning.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    OpenDictionary(true);
    for (const std::string& s : spellings) {
      CNorlVoca word;
      word.spelling = s;
      word.meaning = "meaning of " + s;
      RegisterWord(word);
    }
    for (int f = 0; f < kWordlists; ++f) {
      std::string text;
      for (int i = 0; i < kLinesPerWordlist; ++i) {
        lines.push_back(spellings[random() % kDistinctOnDesk]);
        text += lines.back() + "\r\n";
      }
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
    sqlite3_close(db);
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

// Baseline: one SQLite point look-up per Desk line (60,000), prepared once.
void BM_SqliteLookUpEveryLine(benchmark::State& state) {
  DeskFixture& f = Fixture();
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(f.db, "SELECT number FROM words WHERE key = ?", -1, &select, nullptr);
  for (auto _ : state) {
    long found = 0;
    for (const std::string& line : f.lines) {
      sqlite3_bind_text(select, 1, line.c_str(), static_cast<int>(line.size()), SQLITE_STATIC);
      found += sqlite3_step(select) == SQLITE_ROW;
      sqlite3_reset(select);
    }
    benchmark::DoNotOptimize(found);
  }
  sqlite3_finalize(select);
}
BENCHMARK(BM_SqliteLookUpEveryLine)->Unit(benchmark::kMillisecond);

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

// "Initialize Study Record": every study index of the dictionary (60,000
// records) set to 0, or those of the Desk's words (its 60,000 lines
// collected, duplicates included), each followed by the Desk's rebuild.
void BM_InitializeStudyRecords(benchmark::State& state) {
  DeskFixture& f = Fixture();
  testing::ScriptedUserInterface ui;  // OK to the question
  DeskState desk;
  desk.entries = {"English\\Desk"};
  const InitializeScope scope =
      state.range(0) != 0 ? InitializeScope::kDeskWords : InitializeScope::kAllWords;
  for (auto _ : state) {
    const InitializeResult result = InitializeStudyRecords(
        f.records, scope, InitializeChoices{},
        [&](std::vector<WordNumber>& words) { CollectDeskWords(desk.entries, words); },
        [&] { RebuildDeskWords(desk, f.records, NoStudyEvents()); });
    if (result != InitializeResult::kDone) state.SkipWithError("the records were not initialized");
  }
}
BENCHMARK(BM_InitializeStudyRecords)
    ->ArgName("desk")  // 0: all words of the dictionary, 1: the Desk's words
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
