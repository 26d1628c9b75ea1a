// Backup and restore of a language folder holding a 60,000-word dictionary,
// against `zip -r` and `unzip` of the same folder at the same compression
// (deflate, level 6) in the same run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/language.h"
#include "bench/random_spellings.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "testing/temp_program_folder.h"
#include "wordlists/backup.h"

namespace {

using namespace tallomere;
namespace fs = std::filesystem;

constexpr int kWords = 60000;

// Agrees to every request and does nothing, so the archive functions run without a program around
// them to suspend and resume.
class NoHost final : public IArchiveHost {
 public:
  bool Suspend() override { return true; }
  bool Resume() override { return true; }
  bool OpensLanguage(int) override { return true; }
};

// Builds the language folder that the benchmarks share. The dictionary is closed before the first
// of them runs, so they start from finished files. The folder member belongs to the fixture and
// has to live as long as the archive path is used.
struct FolderFixture {
  testing::TempProgramFolder folder;
  std::string archive;
  FolderFixture() {
    OpenDictionary(true);
    std::string list;
    std::size_t registered = 0;
    for (const std::string& s : bench::RandomSpellings(kWords)) {
      CNorlVoca word;
      word.spelling = s;
      word.meaning = "meaning of " + s;
      word.example = "an example with " + s + " in it";
      RegisterWord(word);
      // Every third word also goes into the wordlist text, which makes 20,000 lines from 60,000
      // words.
      if (++registered % 3 == 0) list += s + "\r\n";
    }
    CloseDictionary(true);
    folder.WriteFile("English/English.smk", std::string(240000, '\0'));
    folder.WriteFile("English/English.usr", "");
    // Spreads 20 lists over Book0 to Book3, five in each. List i starts i * 1000 characters into
    // the text, so the lists overlap: list 1 covers 1,000 to 21,000. The text must be at least
    // 19,000 characters long, because substr throws when the start lies past the end.
    for (int i = 0; i < 20; ++i)
      folder.WriteFile(
          "English/Book" + std::to_string(i % 4) + "/list" + std::to_string(i) + ".wlf",
          list.substr(static_cast<std::size_t>(i) * 1000, 20000));
    archive = folder.Path() + "bench.VBK";
  }
};

// Built by whichever benchmark runs first, before its timed loop, and reused by the later ones.
FolderFixture& Fixture() {
  static FolderFixture fixture;
  return fixture;
}

// The value of std::system depends on the platform, so callers only compare it with 0 for success.
int Run(const std::string& command) { return std::system(command.c_str()); }

void BM_Backup(benchmark::State& state) {
  FolderFixture& f = Fixture();
  NoHost host;
  for (auto _ : state) {
    if (BackupLanguageFolder(f.archive, host) != ArchiveResult::kDone)
      state.SkipWithError("backup failed");
  }
  state.counters["archive_bytes"] = static_cast<double>(fs::file_size(f.archive));
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);

void BM_ZipBaseline(benchmark::State& state) {
  FolderFixture& f = Fixture();
  const std::string zip = f.folder.Path() + "baseline.zip";
  for (auto _ : state) {
    // zip updates an archive that already exists, so the old one is removed to make each pass
    // compress everything. The removal is inside the timed loop.
    fs::remove(zip);
    if (Run("cd '" + f.folder.Path() + "' && zip -q -r -6 '" + zip + "' English") != 0)
      state.SkipWithError("zip failed");
  }
  state.counters["archive_bytes"] = static_cast<double>(fs::file_size(zip));
}
BENCHMARK(BM_ZipBaseline)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state) {
  FolderFixture& f = Fixture();
  NoHost host;
  // A filter can leave BM_Backup out of the run, so the archive is made here if needed, outside
  // the timed loop.
  if (!fs::exists(f.archive)) BackupLanguageFolder(f.archive, host);
  for (auto _ : state) {
    if (RestoreBackup(f.archive, host) != ArchiveResult::kDone)
      state.SkipWithError("restore failed");
  }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

void BM_UnzipBaseline(benchmark::State& state) {
  FolderFixture& f = Fixture();
  NoHost host;
  if (!fs::exists(f.archive)) BackupLanguageFolder(f.archive, host);
  const std::string out = f.folder.Path() + "unzipped";
  for (auto _ : state) {
    // Each pass unpacks into a fresh folder, and the deletion counts towards the measured time.
    fs::remove_all(out);
    if (Run("unzip -q -o '" + f.archive + "' -d '" + out + "'") != 0)
      state.SkipWithError("unzip failed");
  }
}
BENCHMARK(BM_UnzipBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
