// FindWord and RegisterWord on a 60,000-word dictionary against the same work on
// an indexed SQLite table, in one run. The table is made fair: the index exists
// before the inserts, one transaction, prepared statements, no sync per row
// (ours syncs only when the dictionary is closed, which is timed).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/random_spellings.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "testing/temp_program_folder.h"

namespace {

using namespace tallomere;

constexpr int kWords = 60000;

const std::vector<std::string>& Spellings() {
  static const std::vector<std::string> spellings = bench::RandomSpellings(kWords);
  return spellings;
}

void RegisterAll() {
  for (const std::string& s : Spellings()) {
    CNorlVoca word;
    word.spelling = s;
    word.meaning = "meaning of " + s;
    RegisterWord(word);
  }
}

// A dictionary of 60,000 words built once for the look-up benchmarks.
struct FilledDictionary {
  testing::TempProgramFolder folder;
  FilledDictionary() {
    OpenDictionary(true);
    RegisterAll();
    CloseDictionary(true);
    OpenDictionary(true);
  }
  ~FilledDictionary() { CloseDictionary(true); }
};

struct SqliteTable {
  testing::TempProgramFolder folder;
  sqlite3* db = nullptr;
  SqliteTable() {
    sqlite3_open((folder.Path() + "words.db").c_str(), &db);
    // Neither side syncs to the disk per word.
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE words(number INTEGER, key TEXT, meaning TEXT)", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "CREATE INDEX words_key ON words(key)", nullptr, nullptr, nullptr);
  }
  ~SqliteTable() { sqlite3_close(db); }
  void InsertAll() {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO words VALUES(?, ?, ?)", -1, &insert, nullptr);
    int n = 0;
    for (const std::string& s : Spellings()) {
      const std::string meaning = "meaning of " + s;
      sqlite3_bind_int(insert, 1, n++);
      sqlite3_bind_text(insert, 2, s.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, meaning.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
};

void BM_FindWord(benchmark::State& state) {
  static FilledDictionary dictionary;
  std::mt19937 random(7);
  std::int64_t found = 0;
  for (auto _ : state) {
    const std::string& s = Spellings()[random() % kWords];
    found += FindWord(s) >= 0;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindWord);

void BM_SqliteLookup(benchmark::State& state) {
  static SqliteTable* table = [] {
    auto* t = new SqliteTable;
    t->InsertAll();
    return t;
  }();
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(table->db, "SELECT number FROM words WHERE key = ?", -1, &select, nullptr);
  std::mt19937 random(7);
  std::int64_t found = 0;
  for (auto _ : state) {
    const std::string& s = Spellings()[random() % kWords];
    sqlite3_bind_text(select, 1, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
    found += sqlite3_step(select) == SQLITE_ROW;
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteLookup);

// In one batch, as the SQLite inserts are in one transaction.
void BM_RegisterWord60000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<testing::TempProgramFolder>();
    OpenDictionary(true);
    state.ResumeTiming();
    {
      WriteBatch batch;
      RegisterAll();
      if (!batch.Finish()) state.SkipWithError("a write failed");
    }
    CloseDictionary(true);  // writes the cached index blocks and syncs
    state.PauseTiming();
    folder.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_RegisterWord60000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each word written as it is registered, as a word editor's single saves are.
void BM_RegisterWord60000Unbatched(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<testing::TempProgramFolder>();
    OpenDictionary(true);
    state.ResumeTiming();
    RegisterAll();
    CloseDictionary(true);
    state.PauseTiming();
    folder.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_RegisterWord60000Unbatched)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SqliteInsert60000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<SqliteTable>();
    state.ResumeTiming();
    table->InsertAll();
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_SqliteInsert60000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
