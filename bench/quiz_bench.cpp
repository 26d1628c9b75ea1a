// The study wordlist built from a Desk of 20,000 words in each order, and test
// questions generated in a row from a 20,000-word Desk with the choices drawn
// from a 60,000-word dictionary; plus the slowest question found: choices that
// only the 80 % rule ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/random_source.h"
#include "dictionary/norl_voca.h"
#include "dictionary/study_record_file.h"
#include "dictionary/word_store.h"
#include "quiz/quiz_session.h"
#include "study/study_actions.h"
#include "study/study_session.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"

namespace {

using namespace tallomere;

constexpr WordNumber kWords = 60000;
constexpr WordNumber kDeskWords = 20000;
// Words 59,990..59,992 are the only adjectives: a question about one of them
// finds its two wrong choices only by random draws and gives up on the third.
constexpr WordNumber kFirstAdjective = 59990;

// A dictionary of 60,000 words, its study records spread over all levels, and
// a Desk of every third word, built once.
struct QuizWorld {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  StudyRecordFile records;
  DeskState desk;
  std::vector<WordNumber> deskWords;

  QuizWorld() {
    OpenDictionary(true);
    std::mt19937 random(7);
    for (WordNumber n = 0; n < kWords; ++n) {
      CNorlVoca word;
      word.number = n;
      word.store = kMainStore;
      std::string s(4 + random() % 9, 'a');
      for (char& c : s) c = static_cast<char>('a' + random() % 26);
      word.spelling = s;
      word.meaning = "meaning of " + s;
      if (n % 2) word.meaning2 = "second meaning of " + s;
      word.pronunciation = s;
      const bool adjective = n >= kFirstAdjective && n < kFirstAdjective + 3;
      word.partBits = adjective ? kAdjective : (n % 3 == 0 ? kNoun : (n % 3 == 1 ? kVerb : 0));
      if (word.Save() != WordIo::kOk) std::abort();  // the fixture cannot be built
    }
    records.Open(LanguageFile(".smk"));
    static const StudyRecord kLevels[] = {{-30, -30, 0, 0}, {-20, -20, 0, 0}, {-10, -10, 0, 0},
                                          {0, 0, 0, 0},     {10, 10, 0, 0},   {20, 20, 0, 0},
                                          {0, 0, 1, 0},     {0, 0, 0, 1}};
    for (WordNumber i = 0; i < kDeskWords; ++i) {
      const WordNumber n = i * 3;
      WriteStudyRecord(records, n, kLevels[random() % 8]);
      deskWords.push_back(n);
    }
    for (WordNumber n : deskWords) AddDeskWord(desk, records, n);
  }
  ~QuizWorld() {
    records.Close();
    CloseDictionary(true);
  }
  StudyContext Context() { return StudyContext{records, desk, NoStudyEvents(), false}; }
};

QuizWorld& World() {
  static QuizWorld world;
  return world;
}

void BM_BuildStudyWordlist(benchmark::State& state) {
  QuizWorld& world = World();
  const std::uint32_t orders[] = {0, study_option::kAlphabetical, study_option::kRandomOrder};
  const std::uint32_t options = kDefaultStudyOptions | orders[state.range(0)];
  Random().Seed(1);
  StudySession session(world.Context());
  session.SetMaximum(kStudyMaximumUnchecked);
  for (auto _ : state) {
    std::uint32_t profile = options;
    session.Build(options, world.deskWords, profile);
    benchmark::DoNotOptimize(session.Words().data());
  }
  state.counters["words"] = static_cast<double>(session.Count());
}
BENCHMARK(BM_BuildStudyWordlist)
    ->ArgName("order")  // 0 original, 1 alphabetical, 2 random
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

// 10,000 questions in a row through one Test screen's state.
void BM_TenThousandQuestions(benchmark::State& state) {
  QuizWorld& world = World();
  QuizOptions options;
  options.style = static_cast<TestStyle>(state.range(0));
  options.choicesFromDesk = state.range(1) != 0;
  int failures = 0;
  for (auto _ : state) {
    Random().Seed(2);
    QuizSession session(world.Context(), options);
    for (int q = 0; q < 10000; ++q) failures += session.GenerateQuestion() < 0;
  }
  state.counters["questions"] =
      benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["failures"] = failures;
}
BENCHMARK(BM_TenThousandQuestions)
    ->ArgNames({"style", "desk_choices"})  // style 0..2 = Test1..Test3
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

// The slowest question found: its choices need the only two other adjectives
// of the dictionary, drawn at random among 60,000 numbers, and the third wrong
// choice runs until the 80 % rule gives up (about 48,000 draws), after the walk
// through the whole 20,000-word Desk word array. Arg 1 has the Desk array
// (the Test screen entered with a full Desk), arg 0 an empty one.
void BM_SlowestQuestion(benchmark::State& state) {
  QuizWorld& world = World();
  DeskState single;
  AddDeskWord(single, world.records, kFirstAdjective);
  if (state.range(0)) {  // a Desk word array of 20,000 words that cannot help
    for (WordNumber n : world.deskWords) single.pools[4].push_back(n);
  }
  QuizOptions options;
  options.attribute = TestAttribute::kZeroOnly;
  options.choicesFromDesk = false;
  int codes = 0;
  for (auto _ : state) {
    QuizSession session(StudyContext{world.records, single, NoStudyEvents(), false}, options);
    // Zero only asks from pool 3, which holds the adjective alone.
    state.PauseTiming();
    Random().Seed(static_cast<unsigned>(state.iterations()) + 5);
    state.ResumeTiming();
    codes += session.GenerateQuestion();
  }
  state.counters["code_sum"] = codes;
}
BENCHMARK(BM_SlowestQuestion)->ArgName("desk_array")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One header read, the cost a choice draw would have without the bulk read.
void BM_SingleHeaderRead(benchmark::State& state) {
  World();
  WordNumber n = 0;
  for (auto _ : state) {
    CNorlVoca header;
    benchmark::DoNotOptimize(header.LoadHeader(n));
    n = (n + 7919) % kWords;
  }
}
BENCHMARK(BM_SingleHeaderRead);

}  // namespace
