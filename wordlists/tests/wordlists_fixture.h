#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/language.h"
#include "dictionary/maintenance.h"
#include "dictionary/study_record_file.h"
#include "dictionary/tests/dictionary_fixture.h"
#include "study/desk_state.h"
#include "study/study_events.h"
#include "wordlists/desk.h"

namespace tallomere::testing {

// An English program folder with the dictionary and the study records open,
// and helpers to register words and write wordlists and wordbooks.
class WordlistsTest : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    ASSERT_TRUE(records_.Open(LanguageFile(".smk")));
  }
  void TearDown() override {
    records_.Close();
    DictionaryTest::TearDown();
  }

  static WordNumber Register(const std::string& spelling) {
    CNorlVoca word;
    word.spelling = spelling;
    const std::int64_t n = RegisterWord(word);
    EXPECT_GE(n, 0) << spelling;
    return static_cast<WordNumber>(n);
  }

  // A file below the program folder, e.g. "English/Basic/a.wlf".
  void Write(const std::string& relative, const std::string& text) const {
    folder_.WriteFile(relative, text);
  }
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
  }
  std::string Disk(const std::string& relative) const { return folder_.Path() + relative; }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(Disk(relative)); }

  StudyRecordFile records_;
  DeskState state_;
};

}  // namespace tallomere::testing
