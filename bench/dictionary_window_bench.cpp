// The dictionary window on a 60,000-word dictionary: a find with its list fill
// (55 entries) and a page of steps down the list (10 entries, each shown),
// each against the same number of FindWord calls.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "base/language.h"
#include "bench/random_spellings.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/temp_program_folder.h"
#include "ui/dictionary/dictionary_window.h"

namespace {

using namespace tallomere;

constexpr int kWords = 60000;
// Sets only the number of FindWord calls in the baseline; the window does not take its list length
// from here, so the two have to be kept in step.
constexpr int kListed = 55;  // 5 before, 50 from the key
constexpr int kPage = 10;

// QApplication keeps references to argc and argv for its whole life, so they are static rather
// than locals of the function.
QApplication& App() {
  static int argc = 1;
  static char name[] = "dictionary_window_bench";
  static char* argv[] = {name, nullptr};
  static const std::unique_ptr<QApplication> app = [] {
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set before that; offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

struct WindowFixture {
  testing::TempProgramFolder folder{kEnglish};
  CNorlDoc doc;
  testing::RecordingProgramWindows windows;
  std::vector<std::string> spellings = bench::RandomSpellings(kWords);
  std::unique_ptr<CDictionaryWindow> window;

  WindowFixture() {
    // Widgets need an application object. Calling App() inside this constructor also completes
    // that static first, and statics are destroyed in reverse order, so the application outlives
    // the fixture.
    App();
    OpenLanguageData(kEnglish);
    for (const std::string& s : spellings) {
      CNorlVoca word;
      word.spelling = s;
      word.pronunciation = s;
      word.partBits = kNoun;
      word.meaning = "the meaning of " + s;
      word.example = "An example with " + s + ".";
      RegisterWord(word);
    }
    doc.Open(ProfilePath());
    // Set after Open, so that nothing read from the profile can turn sound back on during the
    // timed steps.
    doc.soundOn = false;
    window = std::make_unique<CDictionaryWindow>(doc, windows, nullptr);
  }
  // Gone before the application object, which was made first.
  ~WindowFixture() {
    // Members are destroyed only after this body has run, so without the explicit reset the window
    // would still exist while the dictionary closes.
    window.reset();
    CloseDictionary(true);
  }
};

WindowFixture& Fixture() {
  static WindowFixture fixture;
  return fixture;
}

void BM_WindowFindAndListFill(benchmark::State& state) {
  WindowFixture& f = Fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    f.window->FindBox()->lineEdit()->setText(QString::fromStdString(f.spellings[i]));
    f.window->Find();
    // 7919 is prime and does not divide 60,000, so the index visits each spelling once before it
    // repeats, in scattered jumps: 0, 7919, 15838 and so on, with 55433 wrapping to 3352.
    i = (i + 7919) % f.spellings.size();
  }
  state.SetLabel("one find, 55 entries listed, the word shown");
}
BENCHMARK(BM_WindowFindAndListFill)->Unit(benchmark::kMicrosecond);

void BM_FindWordTimesListed(benchmark::State& state) {
  WindowFixture& f = Fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    for (int k = 0; k < kListed; ++k) {
      benchmark::DoNotOptimize(FindWord(f.spellings[i]));
      i = (i + 7919) % f.spellings.size();
    }
  }
  state.SetLabel("55 FindWord calls");
}
BENCHMARK(BM_FindWordTimesListed)->Unit(benchmark::kMicrosecond);

void BM_WindowPageOfSteps(benchmark::State& state) {
  WindowFixture& f = Fixture();
  QListWidget* list = f.window->WordList();
  std::size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Filling and selecting row 0 are untimed. Starting from row 0 makes each of rows 1 to 10 a
    // real change of row; setting the row that is already current would signal nothing.
    f.window->FillWordList(kNoWord, f.spellings[i]);
    list->setCurrentRow(0);
    i = (i + 7919) % f.spellings.size();
    state.ResumeTiming();
    for (int k = 1; k <= kPage; ++k) list->setCurrentRow(k);  // each step shows its word
  }
  state.SetLabel("10 steps, each word shown");
}
BENCHMARK(BM_WindowPageOfSteps)->Unit(benchmark::kMicrosecond);

void BM_FindWordTimesPage(benchmark::State& state) {
  WindowFixture& f = Fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    for (int k = 0; k < kPage; ++k) {
      benchmark::DoNotOptimize(FindWord(f.spellings[i]));
      i = (i + 7919) % f.spellings.size();
    }
  }
  state.SetLabel("10 FindWord calls");
}
BENCHMARK(BM_FindWordTimesPage)->Unit(benchmark::kMicrosecond);

}  // namespace
