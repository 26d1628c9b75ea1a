// Mini-dictionary look-ups in a dictionary of 60,000 entries against the same
// nearest-headword search on an indexed SQLite table, in one run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/settings_store.h"
#include "dictionary/mini_dictionary.h"
#include "dictionary/mini_dictionary_builder.h"
#include "testing/temp_program_folder.h"

namespace {

using namespace tallomere;

constexpr int kEntries = 60000;

// Built once from a fixed seed, so each benchmark and each run works on the same words of 3 to 12
// letters. They stay in the order drawn, not sorted.
const std::vector<std::string>& Headwords() {
  static const std::vector<std::string> words = [] {
    std::mt19937 random(11);
    std::set<std::string> seen;
    std::vector<std::string> out;
    while (out.size() < kEntries) {
      std::string w(3 + random() % 10, 'a');
      for (char& c : w) c = static_cast<char>('a' + random() % 26);
      // A duplicate is dropped and another word drawn, so the loop ends with exactly 60,000
      // distinct headwords. Repeats do occur: about 6,000 draws have three letters, out of 17,576
      // possible.
      if (seen.insert(w).second) out.push_back(w);
    }
    return out;
  }();
  return words;
}

// Words as the popup gets them: half headwords as they stand, a quarter with a
// capital and punctuation, a quarter inflected forms that are no headwords.
const std::vector<std::string>& Queries() {
  static const std::vector<std::string> queries = [] {
    std::mt19937 random(12);
    std::vector<std::string> out;
    // The remainder of i picks the form, giving 2,048 plain words and 1,024 of each altered kind,
    // evenly interleaved.
    for (int i = 0; i < 4096; ++i) {
      std::string w = Headwords()[random() % kEntries];
      switch (i % 4) {
        case 0:
        case 1:
          break;
        case 2:
          w[0] = static_cast<char>(w[0] - 'a' + 'A');
          // For example, abc becomes "Abc!" with the quotation marks included.
          w = "\"" + w + "!\"";
          break;
        default:
          w += "ing";
      }
      out.push_back(w);
    }
    return out;
  }();
  return queries;
}

// Writes the mini dictionary of all headwords into the program folder and opens it.
void OpenBuiltMiniDic(const testing::TempProgramFolder& folder, bool longEntries) {
  MiniDictionaryBuilder builder;
  for (const std::string& w : Headwords()) {
    CDicVoca entry;
    entry.headword = w;
    entry.partFlags = longEntries ? 1 : 0;
    entry.entryText = longEntries ? "the entry text of " + w + ", a few words long" : "entry";
    builder.Add(entry);
  }
  std::string error;
  // The file has to be written before OpenMiniDic, which is given no path, and the caller's folder
  // has to stay alive until CloseMiniDic.
  builder.Write(folder.Path() + "ekesdic.idx", error);
  OpenMiniDic();
}

void BM_MiniDicLookUp(benchmark::State& state) {
  testing::TempProgramFolder folder;
  OpenBuiltMiniDic(folder, true);
  std::size_t i = 0;
  for (auto _ : state) {
    const bool found = LookUpMiniDic(Queries()[i++ % Queries().size()]);
    benchmark::DoNotOptimize(found);
  }
  CloseMiniDic();
}
BENCHMARK(BM_MiniDicLookUp);

void BM_MiniDicStep(benchmark::State& state) {
  testing::TempProgramFolder folder;
  OpenBuiltMiniDic(folder, false);
  // Every headword has at least three letters, so "a" sorts before them all. The same look-up
  // restarts the walk whenever a step does not return 1.
  LookUpMiniDic("a");
  for (auto _ : state)
    if (StepMiniDic(1) != 1) LookUpMiniDic("a");
  CloseMiniDic();
}
BENCHMARK(BM_MiniDicStep);

// The baseline: exact key first, then the letters-only form, then the nearest
// greater key of the form without its suffix, as the look-up does.
void BM_SqliteNearestLookUp(benchmark::State& state) {
  testing::TempProgramFolder folder;
  sqlite3* db = nullptr;
  sqlite3_open((folder.Path() + "mini.db").c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE entries(key TEXT, flags INTEGER, headword TEXT, entry TEXT)",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE INDEX entries_key ON entries(key)", nullptr, nullptr, nullptr);
  // One transaction spares a commit for each of the 60,000 rows; this setup is outside the timed
  // loop.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO entries VALUES(?, 1, ?, ?)", -1, &insert, nullptr);
  for (const std::string& w : Headwords()) {
    const std::string text = "the entry text of " + w + ", a few words long";
    sqlite3_bind_text(insert, 1, w.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, w.c_str(), -1, SQLITE_TRANSIENT);
    // SQLITE_TRANSIENT makes SQLite copy the string, as text is gone at the end of each pass.
    sqlite3_bind_text(insert, 3, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_stmt* nearest = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT key, flags, headword, entry FROM entries WHERE key >= ? ORDER BY key "
                     "LIMIT 1",
                     -1, &nearest, nullptr);
  // Returns true only if the first key not below the wanted one equals it; a greater neighbour and
  // no row at all both give false. The column pointers are valid only until the reset, so they are
  // used before it.
  auto seek = [&](const std::string& key) {
    sqlite3_bind_text(nearest, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    bool exact = false;
    if (sqlite3_step(nearest) == SQLITE_ROW) {
      exact = key == reinterpret_cast<const char*>(sqlite3_column_text(nearest, 0));
      // The entry is read for a near match too, so that each seek that finds a row also pays for
      // fetching its text.
      benchmark::DoNotOptimize(sqlite3_column_text(nearest, 3));
    }
    sqlite3_reset(nearest);
    return exact;
  };
  std::size_t i = 0;
  for (auto _ : state) {
    std::string word = Queries()[i++ % Queries().size()];
    for (char& c : word)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // A plain headword ends here. A quoted one misses, since no key holds punctuation.
    if (seek(word)) continue;
    // Takes the first run of letters: leading punctuation is skipped and the first other character
    // after a letter ends it, so "abc!" in quotation marks gives abc.
    std::string letters;
    for (const char c : word)
      if (c >= 'a' && c <= 'z')
        letters.push_back(c);
      else if (!letters.empty())
        break;
    if (seek(letters)) continue;
    // An inflected form such as abcing has missed twice by now, and the third seek uses abc. The
    // length test keeps the stem from being empty.
    if (letters.size() > 3 && letters.ends_with("ing")) seek(letters.substr(0, letters.size() - 3));
  }
  // sqlite3_close refuses to close a connection that still has prepared statements, so the
  // statement goes first.
  sqlite3_finalize(nearest);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteNearestLookUp);

}  // namespace
