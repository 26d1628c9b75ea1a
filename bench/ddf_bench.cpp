// DDF import and export of 60,000 records against the same records loaded into
// and written out of an indexed SQLite table, in one run. The table is made
// fair: the index exists first, one transaction, prepared statements, no sync
// per record, and each record's word is looked up before it is inserted.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/language.h"
#include "dictionary/ddf_exporter.h"
#include "dictionary/ddf_format.h"
#include "dictionary/ddf_header_reader.h"
#include "dictionary/ddf_importer.h"
#include "dictionary/word_line_reader.h"
#include "dictionary/word_store.h"
#include "testing/temp_program_folder.h"

namespace {

using namespace tallomere;

constexpr int kRecords = 60000;
// Items of every record: word, pronunciation, part, meaning, example.
const std::vector<int> kItems = {0, 1, 2, 4, 6};

struct Record {
  std::string word;
  std::string pronunciation;
  std::string part;
  std::string meaning;
  std::string example;
};

const std::vector<Record>& Records() {
  static const std::vector<Record> records = [] {
    std::mt19937 random(7);
    std::set<std::string> seen;
    std::vector<Record> out;
    const char* parts[] = {"n.", "v.", "a.", "n.v.", "e.", ""};
    while (out.size() < kRecords) {
      std::string w(4 + random() % 9, 'a');
      for (char& c : w) c = static_cast<char>('a' + random() % 26);
      if (!seen.insert(w).second) continue;
      out.push_back({w, w.substr(0, 3) + "'" + w.substr(3), parts[random() % 6],
                     "the meaning of " + w + ", in a few words",
                     "An example sentence that uses the word " + w + " once."});
    }
    return out;
  }();
  return records;
}

// The DDF of all records, scrambled as an export writes it.
std::string DdfText() {
  std::string text = "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n" + std::to_string(kRecords) +
                     "\r\n[DDF HEADER FIELD]\r\n(word)(pronunciation)(part)(meaning)(example)\r\n"
                     "[DDF HEADER END]\r\n\r\n[DDF VOCA BEGIN]\r\n";
  for (const Record& r : Records()) {
    text += r.word + "\r\n" + EncodeDdfValue(r.pronunciation, true) + "\r\n" + r.part + "\r\n" +
            EncodeDdfValue(r.meaning, true) + "\r\n" + EncodeDdfValue(r.example, true) + "\r\n\r\n";
  }
  return text + "[DDF VOCA END]\r\n";
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string DdfPath(const testing::TempProgramFolder& folder) { return folder.Path() + "in.ddf"; }

void RemoveDictionaryFiles() {
  for (const char* ext : {".fat", ".son", ".dix"}) std::remove(LanguageFile(ext).c_str());
}

int ImportFile(const std::string& path) {
  DdfImportOptions options;
  options.path = path;
  ReadDdfHeader(path, options.fieldMap);
  options.appliedItems = options.fieldMap.items;
  return ImportDdf(options);
}

// Import into an empty dictionary: header, 60,000 new words saved and indexed.
void BM_DdfImport(benchmark::State& state) {
  testing::TempProgramFolder folder;
  WriteFile(DdfPath(folder), DdfText());
  for (auto _ : state) {
    state.PauseTiming();
    CloseDictionary(true);
    RemoveDictionaryFiles();
    OpenDictionary(true);
    state.ResumeTiming();
    if (ImportFile(DdfPath(folder)) != kRecords) state.SkipWithError("import incomplete");
  }
  CloseDictionary(true);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DdfImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// Export of all 60,000 words of a filled dictionary, scrambled.
void BM_DdfExport(benchmark::State& state) {
  testing::TempProgramFolder folder;
  WriteFile(DdfPath(folder), DdfText());
  OpenDictionary(true);
  ImportFile(DdfPath(folder));
  DdfExportOptions options;
  options.path = folder.Path() + "out.ddf";
  options.appliedItems = kItems;
  for (WordNumber n = 0; n < kRecords; ++n) options.words.push_back(n);
  for (auto _ : state)
    if (ExportDdf(options) != kRecords) state.SkipWithError("export incomplete");
  CloseDictionary(true);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DdfExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the same DDF read line by line and loaded into a table with an
// index on the lower-cased word, one transaction, prepared statements.
void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void LoadIntoSqlite(sqlite3* db, const std::string& path) {
  Exec(db, "PRAGMA synchronous=OFF");  // ours does not sync per record either
  Exec(db, "DROP TABLE IF EXISTS words");
  Exec(db,
       "CREATE TABLE words(number INTEGER PRIMARY KEY, word TEXT, pron TEXT, part TEXT, "
       "meaning TEXT, example TEXT)");
  Exec(db, "CREATE INDEX words_key ON words(lower(word))");
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO words(word, pron, part, meaning, example) VALUES(?,?,?,?,?)",
                     -1, &insert, nullptr);
  // The import looks each record's word up first, as ours does.
  sqlite3_stmt* find = nullptr;
  sqlite3_prepare_v2(db, "SELECT number FROM words WHERE lower(word) = lower(?)", -1, &find,
                     nullptr);
  WordLineReader reader;
  reader.Open(path);
  std::string line;
  while (ReadWordLine(kDdfRecordBuffer, reader, line))
    if (line.find(kDdfVocaBegin) != std::string::npos) break;
  std::vector<std::string> fields(5);
  while (true) {
    do {
      if (!ReadWordLine(kDdfRecordBuffer, reader, line)) line = std::string(kDdfVocaEnd);
    } while (line.empty());
    if (line.find(kDdfVocaEnd) != std::string::npos) break;
    fields[0] = line;
    for (int i = 1; i < 5; ++i) {
      ReadWordLine(kDdfRecordBuffer, reader, line);
      fields[static_cast<std::size_t>(i)] = i == 2 ? line : DecodeDdfValue(line);
    }
    sqlite3_bind_text(find, 1, fields[0].c_str(), -1, SQLITE_TRANSIENT);
    const bool known = sqlite3_step(find) == SQLITE_ROW;
    sqlite3_reset(find);
    if (known) continue;
    for (int i = 0; i < 5; ++i)
      sqlite3_bind_text(insert, i + 1, fields[static_cast<std::size_t>(i)].c_str(), -1,
                        SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(find);
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
}

void BM_SqliteImport(benchmark::State& state) {
  testing::TempProgramFolder folder;
  WriteFile(DdfPath(folder), DdfText());
  sqlite3* db = nullptr;
  sqlite3_open((folder.Path() + "words.db").c_str(), &db);
  for (auto _ : state) LoadIntoSqlite(db, DdfPath(folder));
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SqliteImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline export: every row in number order, written as a scrambled DDF.
void BM_SqliteExport(benchmark::State& state) {
  testing::TempProgramFolder folder;
  WriteFile(DdfPath(folder), DdfText());
  sqlite3* db = nullptr;
  sqlite3_open((folder.Path() + "words.db").c_str(), &db);
  LoadIntoSqlite(db, DdfPath(folder));
  for (auto _ : state) {
    std::string text =
        "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n60000\r\n[DDF HEADER FIELD]\r\n"
        "(word)(pronunciation)(part)(meaning)(example)\r\n[DDF HEADER END]\r\n\r\n"
        "[DDF VOCA BEGIN]\r\n";
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT word, pron, part, meaning, example FROM words ORDER BY number",
                       -1, &select, nullptr);
    int rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int i = 0; i < 5; ++i) {
        const std::string value = reinterpret_cast<const char*>(sqlite3_column_text(select, i));
        text += (i == 0 || i == 2) ? value : EncodeDdfValue(value, true);
        text += "\r\n";
      }
      text += "\r\n";
      ++rows;
    }
    sqlite3_finalize(select);
    text += "[DDF VOCA END]\r\n";
    // Written as safely as ours: a temporary file, synced, renamed into place.
    if (!WriteFileAtomically(folder.Path() + "out.ddf", text)) state.SkipWithError("not written");
    if (rows != kRecords) state.SkipWithError("rows missing");
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SqliteExport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
