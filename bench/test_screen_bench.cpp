// The Test screen from an answer to the next question shown (scoring,
// generation, layout and painting of a real window, offscreen) on a Desk of
// 20,000 words, against the same answer and generation on the question state
// alone. Their ratio is what the window adds.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "base/language.h"
#include "base/random_source.h"
#include "bench/random_spellings.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/norl_doc.h"
#include "profile/startup.h"
#include "quiz/quiz_session.h"
#include "study/study_actions.h"
#include "testing/qt/recording_program_windows.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"
#include "ui/controls/program_windows.h"
#include "ui/quiz/study_view.h"

namespace {

using namespace tallomere;

constexpr WordNumber kDeskWords = 20000;

// A dictionary of 20,000 words with every text the Test screen shows, all of
// them on the Desk, and the profile; built once.
struct ScreenWorld {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  CNorlDoc doc;
  testing::RecordingProgramWindows windows;

  ScreenWorld() {
    if (!OpenLanguageData(kEnglish)) std::abort();
    WordNumber n = 0;
    for (const std::string& s : bench::RandomSpellings(kDeskWords)) {
      CNorlVoca word;
      word.number = n++;
      word.store = kMainStore;
      word.spelling = s;
      word.meaning = "the meaning of " + s + ", long enough to wrap now and then on the screen";
      word.meaning2 = "a second meaning of " + s;
      word.pronunciation = s;
      word.origin = "origin of " + s;
      word.example = "An example with " + s + " in it.";
      word.partBits = kNoun;
      if (word.Save() != WordIo::kOk) std::abort();  // the fixture cannot be built
    }
    if (!doc.Open(ProfilePath())) std::abort();
    doc.soundOn = false;
    for (WordNumber w = 0; w < kDeskWords; ++w) AddDeskWord(doc.desk, doc.StudyRecords(), w);
  }
  ~ScreenWorld() { CloseDictionary(true); }
};

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_screen_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

ScreenWorld& World() {
  App();
  static ScreenWorld world;
  return world;
}

QuizOptions Style(std::int64_t style) {
  QuizOptions options;
  options.style = static_cast<TestStyle>(style);
  return options;
}

// Giving up: 0 in Test1 and Test2, "Ans" with an empty box in Test3.
int GiveUpButton(std::int64_t style) { return style == 2 ? kAnswerButton : kGiveUpButton; }

// Give up on the question shown (signs, reveals), then the next question on
// the screen.
void BM_AnswerToQuestionShown(benchmark::State& state) {
  ScreenWorld& world = World();
  Random().Seed(3);
  CStudyView view(world.doc, world.windows);
  view.resize(620, 460);
  view.show();
  view.ApplyTestOptions(Style(state.range(0)));
  for (auto _ : state) {
    view.ClickAnswer(GiveUpButton(state.range(0)), false, false);
    view.NewQuestion();
    view.viewport()->repaint();
  }
}
BENCHMARK(BM_AnswerToQuestionShown)
    ->ArgName("style")  // 0..2 = Test1..Test3
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

// The same answers and questions on the question state alone.
void BM_AnswerToQuestionGenerated(benchmark::State& state) {
  ScreenWorld& world = World();
  Random().Seed(3);
  QuizSession session(world.doc.MakeStudyContext(), Style(state.range(0)));
  session.NewQuestion();
  for (auto _ : state) {
    session.Click(GiveUpButton(state.range(0)), false, false);
    session.NewQuestion();
  }
}
BENCHMARK(BM_AnswerToQuestionGenerated)
    ->ArgName("style")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
