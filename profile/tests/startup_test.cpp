/*
 * Follows a start from the command line to the opened data: arguments are parsed into
 * StartOptions, a seed may come from the environment, the options are applied to the program-wide
 * state, a language is chosen, and OpenLanguageData prepares that language's folder, profile and
 * dictionary. The random source, the Program() values, the environment and the open dictionary
 * outlive a single call, so the tests that change the environment or open the dictionary put that
 * back before they end. The folder tests run in a temporary program folder and read the messages
 * from a scripted user interface.
 */
#include "profile/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/binary_file.h"
#include "base/language.h"
#include "base/random_source.h"
#include "dictionary/word_store.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"

namespace tallomere {
namespace {

// One command line with what parsing it must give: the two switches, and in 'rest' the arguments
// that are not options, in their order.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  bool oldv;
  bool mongol;
  std::vector<std::string> rest;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
  // instead of the raw bytes of the struct.
  friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
};

class StartOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(StartOptionsTest, RecognisesWholeArgumentsOnly) {
  const OptionCase& c = GetParam();
  StartOptions options;
  std::vector<std::string> rest;
  std::string error;
  ASSERT_TRUE(ParseStartOptions(c.args, options, rest, error)) << error;
  EXPECT_EQ(options.oldVoiceFormat, c.oldv);
  EXPECT_EQ(options.mongolian, c.mongol);
  EXPECT_EQ(rest, c.rest);
}

// The lambda at the end turns each case's name into a part of the test's name, so the names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartOptionsTest,
    ::testing::Values(OptionCase{"none", {}, false, false, {}},
                      OptionCase{"slash_forms", {"/oldv", "/mongol"}, true, true, {}},
                      OptionCase{"dash_forms", {"--oldv", "--mongol"}, true, true, {}},
                      // A folder that merely contains the option's letters switches nothing.
                      OptionCase{"inside_a_path",
                                 {"/data/oldvoices", "/home/mongolia"},
                                 false,
                                 false,
                                 {"/data/oldvoices", "/home/mongolia"}},
                      OptionCase{"glued", {"x/oldv"}, false, false, {"x/oldv"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(StartOptions, ValuesAndTheirErrors) {
  StartOptions options;
  std::vector<std::string> rest;
  std::string error;
  // Options with a value take the argument after them; "word" and "add" belong to no option and
  // come back in 'rest'.
  ASSERT_TRUE(
      ParseStartOptions({"--home", "/tmp/h", "--seed", "42", "--close-after", "250", "word", "add"},
                        options, rest, error));
  EXPECT_EQ(options.home, "/tmp/h");
  EXPECT_TRUE(options.seedGiven);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.closeAfterMs, 250);
  EXPECT_EQ(rest, (std::vector<std::string>{"word", "add"}));

  // A value that is absent, no number, negative, or a number with a unit behind it makes the whole
  // parse fail.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--home"},
                                              {"--seed", "x"},
                                              {"--seed", "-1"},
                                              {"--close-after", "5s"}}) {
    StartOptions o;
    std::vector<std::string> r;
    EXPECT_FALSE(ParseStartOptions(bad, o, r, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(StartOptions, SeedMakesTheDrawsRepeatable) {
  StartOptions options;
  options.seedGiven = true;
  options.seed = 7;
  // Applying the options seeds the shared random source anew, so the first draw after each call
  // with seed 7 is the same.
  ApplyStartOptions(options);
  const std::uint32_t first = Random().Next();
  ApplyStartOptions(options);
  EXPECT_EQ(Random().Next(), first);
  options.oldVoiceFormat = true;
  ApplyStartOptions(options);
  EXPECT_EQ(Program().dataVersion, kDataVersionOld);
}

// TALLOMERE_SEED is read as --seed is: a value that is no seed is an error,
// not a seed of its leading digits or of 0.
TEST(StartOptions, SeedFromTheEnvironment) {
  struct Case {
    const char* value;  // nullptr: unset
    bool ok;
    bool given;
    unsigned seed;
  };
  // Unset and empty both succeed without giving a seed, which is why 'ok' and 'given' are separate
  // columns. The limit is that of 32 bits: 4294967295 is taken, 4294967296 is refused.
  for (const Case& c : {Case{nullptr, true, false, 0}, Case{"", true, false, 0},
                        Case{"12", true, true, 12}, Case{"4294967295", true, true, 4294967295u},
                        Case{"12x", false, false, 0}, Case{"abc", false, false, 0},
                        Case{"-1", false, false, 0}, Case{"4294967296", false, false, 0}}) {
    const std::string shown = c.value ? c.value : "(unset)";
    // The variable stays set from one case to the next, so each case overwrites or removes it; a
    // null value has to go through unsetenv, as setenv needs a string.
    if (c.value)
      setenv("TALLOMERE_SEED", c.value, 1);
    else
      unsetenv("TALLOMERE_SEED");
    StartOptions options;
    std::string error;
    EXPECT_EQ(TakeSeedFromEnvironment(options, error), c.ok) << shown;
    EXPECT_EQ(error.empty(), c.ok) << shown;
    EXPECT_EQ(options.seedGiven, c.given) << shown;
    if (c.given) {
      EXPECT_EQ(options.seed, c.seed) << shown;
    }
  }
  // --seed on the command line wins over the environment, even a bad one.
  setenv("TALLOMERE_SEED", "abc", 1);
  // With seedGiven already set the call succeeds and leaves seed 5, although "abc" alone was
  // refused in the loop above.
  StartOptions options;
  options.seedGiven = true;
  options.seed = 5;
  std::string error;
  EXPECT_TRUE(TakeSeedFromEnvironment(options, error));
  EXPECT_EQ(options.seed, 5u);
  // The environment belongs to the whole process, so a value left here would reach tests that run
  // later.
  unsetenv("TALLOMERE_SEED");
}

// --language NAME names one of the languages; Mongolian only with /mongol,
// and its refusal says so rather than calling a known language unknown.
TEST(StartOptions, LanguageByName) {
  // 'error' is a piece the message must contain, not the whole of it; the accepted cases leave it
  // empty, which matches whatever text is there.
  struct Case {
    const char* name;
    bool mongol;
    int index;  // -1: refused
    const char* error;
  };
  // No name gives kEnglish, the language passed in as the second argument. Names are compared with
  // their case, so "korean" is refused where "Korean" is found.
  for (const Case& c :
       {Case{"", false, kEnglish, ""}, Case{"Korean", false, kKorean, ""},
        Case{"Mongolian", true, kMongolian, ""}, Case{"Mongolian", false, -1, "needs /mongol"},
        Case{"korean", false, -1, "unknown language 'korean'"},
        Case{"Klingon", true, -1, "unknown language 'Klingon'"}}) {
    StartOptions options;
    options.languageName = c.name;
    options.mongolian = c.mongol;
    std::string error;
    EXPECT_EQ(ChooseLanguage(options, kEnglish, error), c.index) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(OpenLanguageData, FirstStartCreatesTheFolderAndAnEmptyProfile) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  ASSERT_TRUE(OpenLanguageData(kJapanese));
  EXPECT_EQ(Program().languageIndex, kJapanese);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "Japanese/Japanese.usr"));
  // An empty file is a valid profile: CNorlDoc reads it as the defaults, so the first start needs
  // to write no fields.
  EXPECT_EQ(std::filesystem::file_size(folder.Path() + "Japanese/Japanese.usr"), 0u);
  EXPECT_TRUE(IsDictionaryOpen());
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Japanese/Japanese.fat"));
  // The open dictionary is program-wide and its files lie in the temporary folder, so it is closed
  // while that folder is still in scope.
  CloseDictionary(true);
  EXPECT_TRUE(ui.Texts().empty());
}

TEST(OpenLanguageData, WhatAnInterruptedRunLeftIsClearedAndNothingElse) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  folder.WriteFile("English/English.usr", "");
  folder.WriteFile("English/Fruit.wlf", "apple\r\n");
  folder.WriteFile("English/English.usr.part", "half a profile");
  folder.WriteFile("English/Book/Fruit.wlf.part", "half a wordlist");
  folder.WriteFile("_VBK_saved.VBK", "an archive");
  // Moves the finished folder, part files included, to the name it has while set aside. The start
  // must therefore first bring it back and then clear the part files, also those in subfolders;
  // the checks below look under the restored name.
  std::filesystem::rename(folder.Path() + "English", folder.Path() + "_VBK_old_English");
  ASSERT_TRUE(OpenLanguageData(kEnglish));
  CloseDictionary(true);
  EXPECT_EQ(folder.ReadFile("English/Fruit.wlf"), "apple\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "_VBK_old_English"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "English/English.usr.part"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "English/Book/Fruit.wlf.part"));
  // The archive shares the _VBK_ prefix with the folder set aside but is no leftover, so a
  // clean-up going by the prefix alone would lose it.
  EXPECT_EQ(folder.ReadFile("_VBK_saved.VBK"), "an archive");
}

TEST(OpenLanguageData, AProgramFolderHeldByAnotherProcessIsLeftAlone) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  folder.WriteFile("English/English.usr.part", "someone else's write");
  BinaryFile other;  // a lock of its own, as another process has
  ASSERT_TRUE(
      other.OpenExclusive(folder.Path() + "Tallomere.lock", BinaryFile::Mode::kOpenOrCreate));
  // The lock has to be taken before the clean-up: the part file may be a write the other process
  // is still making, so it must survive the refused start.
  EXPECT_FALSE(OpenLanguageData(kEnglish));
  EXPECT_EQ(ui.LastText(), "Tallomere is running on the program folder '" + folder.Path() +
                               "' (or another tool command is working on it). Close it first, "
                               "then try again.");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "English/English.usr.part"));
  EXPECT_FALSE(IsDictionaryOpen());
  // Closing the file gives up the lock, and the same call then succeeds; the refusal leaves
  // nothing behind that blocks a later try.
  other.Close();
  EXPECT_TRUE(OpenLanguageData(kEnglish));
  CloseDictionary(true);
}

TEST(OpenLanguageData, ProfileThatCannotBeCreatedEndsTheStart) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  // A file where the Korean folder should be.
  folder.WriteFile("Korean", "not a folder");
  // The folder cannot be made because a file has its name, so the profile cannot be created
  // either. The start ends before the dictionary is opened, which is why this test has none to
  // close.
  EXPECT_FALSE(OpenLanguageData(kKorean));
  EXPECT_EQ(ui.LastText(),
            "Can't create '" + folder.Path() + "Korean/Korean.usr', the user configuration file.");
  EXPECT_FALSE(IsDictionaryOpen());
}

}  // namespace
}  // namespace tallomere
