// The Study screen on a 20,000-word study list: showing one word (reading it,
// laying out its items and painting the screen) against the look-up it rests
// on, one FindWord and one record read; and the pages of a 3,000-entry
// printed wordlist (measuring every entry, the column breaks and drawing each
// page into a PDF), reported as pages per second.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>
#include <vector>

#include "base/language.h"
#include "bench/random_spellings.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/program_windows.h"
#include "ui/study/print_view.h"
#include "ui/study/wordlist_printer.h"

namespace {

using namespace tallomere;

// BM_ShowWordOnTheStudyScreen also uses this as the modulus for its word index, so the index stays
// in range only while the study list holds this many words.
constexpr int kStudyWords = 20000;
// The print benchmark takes this many entries from the front of a Desk pool by iterator
// arithmetic, so it must not exceed the pool's size.
constexpr int kPrintEntries = 3000;

// QApplication keeps references to argc and argv, so both are static and outlive this call. Every
// later call returns the same instance.
QApplication& App() {
  static int argc = 1;
  static char name[] = "study_screen_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // Qt picks its platform plugin while the application is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// 20,000 words with every item, all on the Desk in one wordlist.
struct StudyFixture {
  testing::TempProgramFolder folder{kEnglish};
  CNorlDoc doc;
  testing::RecordingProgramWindows windows;
  // The default seed gives the same words in every run, which keeps results comparable. The list
  // is kept because the look-up benchmark searches for these spellings.
  std::vector<std::string> spellings = bench::RandomSpellings(kStudyWords);

  StudyFixture() {
    App();
    OpenLanguageData(kEnglish);
    std::string list;
    for (const std::string& s : spellings) {
      CNorlVoca word;
      word.spelling = s;
      word.pronunciation = s;
      word.partBits = kNoun;
      word.origin = "Latin";
      word.meaning = "the meaning of " + s + ", long enough to wrap once or twice on the screen";
      word.meaning2 = "a second meaning of " + s;
      word.example = "An example sentence with " + s + " in it.";
      word.example2 = "Another example.";
      word.reference = "see also " + s;
      RegisterWord(word);
      list += s + "\r\n";
    }
    folder.WriteFile("English/all.wlf", list);
    doc.Open(ProfilePath());
    // This is the list written just above, named relative to the program folder with a backslash.
    // The entry must be set before RebuildDeskWords, which has nothing to collect from otherwise.
    doc.desk.entries = {"English\\all.wlf"};
    doc.RebuildDeskWords();
  }
  ~StudyFixture() { CloseDictionary(true); }
};

StudyFixture& Fixture() {
  // Built on the first call and then shared, so the 20,000 registrations are paid once and outside
  // the timed loops.
  static StudyFixture* fixture = new StudyFixture;
  return *fixture;
}

void BM_ShowWordOnTheStudyScreen(benchmark::State& state) {
  StudyFixture& f = Fixture();
  CPrintView view(f.doc, f.windows, nullptr);
  view.SetOptionsRunner([](StudyOptionsItems&) { return false; });
  view.resize(800, 560);
  view.Session().SetMaximum(kStudyMaximumUnchecked);  // "Ma&ximum:" left unchecked
  view.BuildStudyWordlist(kDefaultStudyOptions);
  // Allocated once at the view's size, so the timed loop paints into it without paying for a new
  // image each time.
  QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
  const bool paint = state.range(0) != 0;  // 0: reading and laying out only
  int i = 0;
  for (auto _ : state) {
    view.ShowWordAt(i);
    // 7919 is prime and does not divide 20,000, so the steps reach every word before one repeats:
    // 0, 7919, 15838, then 23757 - 20000 = 3757. The jumps keep neighbouring words from being
    // shown in turn.
    i = (i + 7919) % kStudyWords;
    if (paint) view.render(&canvas);
  }
  state.counters["words"] = view.Session().Count();
}
BENCHMARK(BM_ShowWordOnTheStudyScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FindWordAndOneRecordRead(benchmark::State& state) {
  StudyFixture& f = Fixture();
  std::size_t i = 0;
  CNorlVoca word;
  for (auto _ : state) {
    const std::int64_t n = FindWord(f.spellings[i]);
    word.Load(static_cast<WordNumber>(n));
    // Makes the loaded text count as used, so the compiler cannot drop the work that produced it.
    benchmark::DoNotOptimize(word.meaning.data());
    i = (i + 7919) % f.spellings.size();
  }
}
BENCHMARK(BM_FindWordAndOneRecordRead)->Unit(benchmark::kMicrosecond);

void BM_PrintJobPages(benchmark::State& state) {
  StudyFixture& f = Fixture();
  // Copied before the loop, so choosing the entries is not part of the measured time.
  const std::vector<WordNumber> words(f.doc.desk.pools[3].begin(),
                                      f.doc.desk.pools[3].begin() + kPrintEntries);
  const std::string pdf = f.folder.Path() + "print.pdf";
  int pages = 0;
  for (auto _ : state) {
    // A new job and printer in each round make the measuring and the column breaks count every
    // time, and not only the drawing. Each round writes to the same PDF path.
    CWordlistPrinter job(f.doc, words, false, WorkingPrintFlags(f.doc.printFlags));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    pages = job.Print(printer, 96);
  }
  state.counters["pages"] = pages;
  // The page count is that of one round, so this counter kind multiplies it by the iterations
  // before dividing by the time: 60 pages in 10 rounds taking 2 seconds give 300 pages per second.
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PrintJobPages)->Unit(benchmark::kMillisecond);

}  // namespace
