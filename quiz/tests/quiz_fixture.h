/*
 * Gives a quiz test its starting state: an open study-record file, a fixed random seed and a reset
 * question walk, on top of what the dictionary fixture prepares. Words are stored through Add or
 * AddWords, SetRecord gives them study records, and PoolDesk puts their numbers on the Desk.
 * Context then hands the records, Desk, event recorder and sound switch over as one value, and
 * Options builds the quiz settings.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/language.h"
#include "base/random_source.h"
#include "dictionary/norl_voca.h"
#include "dictionary/tests/dictionary_fixture.h"
#include "quiz/quiz_session.h"
#include "study/study_actions.h"
#include "testing/recording_study_events.h"

namespace tallomere::testing {

// A dictionary, the study-record file and a Desk of pooled words; the
// generator seeded and the level walk at its first values.
class QuizTest : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    ASSERT_TRUE(records_.Open(LanguageFile(".smk")));
    Random().Seed(12345);
    ProgramQuestionWalk() = QuestionWalk{};
  }
  void TearDown() override {
    // Undoes SetUp in reverse order: the record file is closed before the base class tears down.
    records_.Close();
    DictionaryTest::TearDown();
  }

  static WordNumber Add(WordNumber n, const std::string& spelling, const std::string& meaning = "",
                        const std::string& meaning2 = "", std::uint16_t parts = 0,
                        const std::string& pronunciation = "", const std::string& origin = "") {
    CNorlVoca word;
    word.number = n;
    word.store = kMainStore;
    word.spelling = spelling;
    word.meaning = meaning;
    word.meaning2 = meaning2;
    word.partBits = parts;
    word.pronunciation = pronunciation;
    word.origin = origin;
    // EXPECT, because ASSERT does not compile in a function that returns a value; a failed save
    // marks the test as failed and n is still returned.
    EXPECT_EQ(word.Save(), WordIo::kOk);
    return n;
  }
  // Words 0..count-1 named w<n> with meanings "m<n>" and "s<n>".
  static void AddWords(WordNumber count, std::uint16_t parts = 0) {
    for (WordNumber n = 0; n < count; ++n)
      Add(n, "w" + std::to_string(n), "m" + std::to_string(n), "s" + std::to_string(n), parts);
  }
  void SetRecord(WordNumber n, StudyRecord r) { WriteStudyRecord(records_, n, r); }
  // Replaces the pools rather than adding to them, since they are cleared first.
  void PoolDesk(const std::vector<WordNumber>& words) {
    desk_.ClearPools();
    for (WordNumber n : words) AddDeskWord(desk_, records_, n);
  }
  // The range is half open: 3 to 6 pools words 3, 4 and 5, and from >= to leaves the pools empty.
  void PoolDeskRange(WordNumber from, WordNumber to) {
    std::vector<WordNumber> words;
    for (WordNumber n = from; n < to; ++n) words.push_back(n);
    PoolDesk(words);
  }
  StudyContext Context() { return StudyContext{records_, desk_, events_, soundOn_}; }
  static QuizOptions Options(TestStyle style, TestAttribute attribute = TestAttribute::kAll,
                             MeaningDisplay display = MeaningDisplay::kBoth) {
    QuizOptions o;
    o.style = style;
    o.attribute = attribute;
    o.display = display;
    return o;
  }

  StudyRecordFile records_;
  DeskState desk_;
  RecordingStudyEvents events_;
  bool soundOn_ = true;
};

}  // namespace tallomere::testing
