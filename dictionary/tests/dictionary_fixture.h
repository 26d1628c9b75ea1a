#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"

namespace tallomere::testing {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh English program folder with the dictionary open (main store only).
class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenDictionary(true), 0); }
  void TearDown() override { CloseDictionary(true); }

  // Registers nothing in the index: writes the record through the store only.
  static WordNumber SaveWord(WordNumber n, const std::string& spelling,
                             const std::string& meaning = "") {
    CNorlVoca word;
    word.number = n;
    word.store = kMainStore;
    word.spelling = spelling;
    word.meaning = meaning;
    EXPECT_EQ(word.Save(), WordIo::kOk);
    return n;
  }

  TempProgramFolder folder_;
  ScriptedUserInterface ui_;
};

}  // namespace tallomere::testing
