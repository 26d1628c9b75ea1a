#include "profile/supplied_data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "profile/starter_words.h"
#include "profile/startup.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"

namespace tallomere {
namespace {

namespace fs = std::filesystem;

TEST(CopyMissingSuppliedData, CopiesWhatIsMissingAndKeepsWhatIsThere) {
  testing::TempProgramFolder source;
  source.WriteFile("Pronun.ttf", "font");
  source.WriteFile("ekesdic.idx", "index");
  source.WriteFile("pronun/pronun00.vwp", "voices");
  source.WriteFile("starter/Starter 3000/Words 0001-0100.wlf", "the\r\n");
  source.WriteFile("unrelated.txt", "not supplied");
  testing::TempProgramFolder target;
  target.WriteFile("Pronun.ttf", "the user's own font");

  EXPECT_EQ(CopyMissingSuppliedData(source.Path(), target.Path()), 3);
  EXPECT_EQ(target.ReadFile("Pronun.ttf"), "the user's own font");
  EXPECT_EQ(target.ReadFile("ekesdic.idx"), "index");
  EXPECT_EQ(target.ReadFile("pronun/pronun00.vwp"), "voices");
  EXPECT_EQ(target.ReadFile("starter/Starter 3000/Words 0001-0100.wlf"), "the\r\n");
  EXPECT_FALSE(fs::exists(target.Path() + "unrelated.txt"));
  for (const auto& entry : fs::recursive_directory_iterator(target.Path()))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();

  // A second start finds everything there; a folder is never copied onto itself.
  EXPECT_EQ(CopyMissingSuppliedData(source.Path(), target.Path()), 0);
  EXPECT_EQ(CopyMissingSuppliedData(source.Path(), source.Path()), 0);
  // A missing source copies nothing.
  EXPECT_EQ(CopyMissingSuppliedData(source.Path() + "absent/", target.Path()), 0);
}

// A voice index that cannot be copied (a full disk; here a folder in the way
// of its part file) takes the voice table back out: a table without its index
// would hide the supplied voices for good.
TEST(CopyMissingSuppliedData, TheVoiceTableComesOnlyWithItsIndex) {
  testing::TempProgramFolder source;
  source.WriteFile("NorlVoca.pat", "table");
  source.WriteFile("NorlVoca.pix", "index");
  testing::TempProgramFolder target;
  target.WriteFile("NorlVoca.pix.part/in the way", "");

  EXPECT_EQ(CopyMissingSuppliedData(source.Path(), target.Path()), 0);
  EXPECT_FALSE(fs::exists(target.Path() + "NorlVoca.pat"));
  EXPECT_FALSE(fs::exists(target.Path() + "NorlVoca.pix"));
  fs::remove_all(target.Path() + "NorlVoca.pix.part");
  EXPECT_EQ(CopyMissingSuppliedData(source.Path(), target.Path()), 2);
  EXPECT_EQ(target.ReadFile("NorlVoca.pat"), "table");
  EXPECT_EQ(target.ReadFile("NorlVoca.pix"), "index");
}

// An installed folder may hold links to files kept elsewhere (a package links
// a file it shares with another); the copy goes under the link's own name,
// never where the link points.
TEST(CopyMissingSuppliedData, CopiesALinkedFileUnderItsOwnName) {
  testing::TempProgramFolder shared;
  shared.WriteFile("doc/shared.html", "shared page");
  testing::TempProgramFolder source;
  source.WriteFile("help/index.html", "index");
  fs::create_symlink(shared.Path() + "doc/shared.html", source.Path() + "help/shared.html");
  testing::TempProgramFolder target;

  EXPECT_EQ(CopyMissingSuppliedData(source.Path(), target.Path()), 2);
  EXPECT_EQ(target.ReadFile("help/shared.html"), "shared page");
  EXPECT_EQ(target.ReadFile("help/index.html"), "index");
  for (const auto& entry : fs::recursive_directory_iterator(target.Path()))
    EXPECT_TRUE(entry.is_directory() || entry.path().parent_path().filename() == "help")
        << entry.path();
}

// Two starter words and their one-wordlist wordbook, in the program folder.
void WriteStarterWords(const testing::TempProgramFolder& folder) {
  folder.WriteFile("starter/Starter3000.ddf",
                   "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n2\r\n[DDF HEADER FIELD]\r\n"
                   "(word)(pronunciation)(part)(meaning)(example)\r\n[DDF HEADER END]\r\n\r\n"
                   "[DDF VOCA BEGIN]\r\n"
                   "the\r\n3@\r\ne.\r\nthe definite article\r\nthe sun\r\n\r\n"
                   "run\r\nrBn\r\nn.v.\r\n\\:n. a race\\r\\nv. move fast\r\nrun home\r\n\r\n"
                   "[DDF VOCA END]\r\n");
  folder.WriteFile("starter/Starter 3000/Words 0001-0100.wlf", "the\r\nrun\r\n");
}

TEST(InstallStarterWords, ImportsTheWordsQuietlyAndPlacesTheWordbook) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  WriteStarterWords(folder);
  ASSERT_TRUE(HasStarterWords(StarterFolder()));
  ASSERT_TRUE(OpenLanguageData(kEnglish, true));
  EXPECT_TRUE(StarterWordsPending());  // a first start on a folder without a dictionary

  EXPECT_EQ(InstallStarterWords(StarterFolder()), 2);
  EXPECT_FALSE(StarterWordsPending());
  EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();  // no "Total ... processed" box
  ASSERT_EQ(ui.Progress().size(), 1u);
  EXPECT_TRUE(ui.Progress()[0].closed);
  const std::int64_t run = FindWord("run");
  ASSERT_GE(run, 0);
  CNorlVoca word;
  ASSERT_EQ(word.Load(static_cast<WordNumber>(run)), WordIo::kOk);
  EXPECT_EQ(word.pronunciation, "rBn");
  EXPECT_EQ(word.meaning, "n. a race\r\nv. move fast");
  EXPECT_EQ(folder.ReadFile("English/Starter 3000/Words 0001-0100.wlf"), "the\r\nrun\r\n");
  CloseDictionary(true);
}

TEST(InstallStarterWords, KeepsAWordbookThatIsThereAndTheUsersMeanings) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  WriteStarterWords(folder);
  folder.WriteFile("English/Starter 3000/Mine.wlf", "run\r\n");
  ASSERT_TRUE(OpenLanguageData(kEnglish));
  CNorlVoca mine;
  mine.spelling = "run";
  mine.meaning = "my meaning";
  mine.store = 1;
  mine.number = static_cast<WordNumber>(NextFreeNumber());
  ASSERT_EQ(mine.Save(), WordIo::kOk);
  ASSERT_EQ(IndexWord(mine.number, mine.spelling, true), 0);

  EXPECT_EQ(InstallStarterWords(StarterFolder()), 2);
  CNorlVoca word;
  ASSERT_EQ(word.Load(static_cast<WordNumber>(FindWord("run"))), WordIo::kOk);
  EXPECT_EQ(word.meaning, "my meaning");
  EXPECT_EQ(word.pronunciation, "rBn");  // an empty item is filled
  EXPECT_FALSE(fs::exists(folder.Path() + "English/Starter 3000/Words 0001-0100.wlf"));
  EXPECT_FALSE(fs::exists(folder.Path() + "English/Starter 3000.part"));
  CloseDictionary(true);
}

// A wordbook that cannot be copied (a full disk; here a named pipe among its
// files, which no copy takes) is said to be, and nothing of it is left.
TEST(InstallStarterWords, AWordbookThatCannotBePlacedIsAFailure) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  WriteStarterWords(folder);
  ASSERT_EQ(mkfifo((folder.Path() + "starter/Starter 3000/pipe.wlf").c_str(), 0600), 0);
  ASSERT_TRUE(OpenLanguageData(kEnglish, true));
  EXPECT_EQ(InstallStarterWords(StarterFolder()), -1);
  EXPECT_TRUE(StarterWordsPending());  // the next start tries again
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{MessageWith(
                            msg::kCantWriteData, folder.Path() + "English/Starter 3000")});
  EXPECT_GE(FindWord("run"), 0);  // the words are in
  EXPECT_FALSE(fs::exists(folder.Path() + "English/Starter 3000"));
  EXPECT_FALSE(fs::exists(folder.Path() + "English/Starter 3000.part"));
  CloseDictionary(true);
}

TEST(InstallStarterWords, FailsWithoutTheDdf) {
  testing::TempProgramFolder folder;
  testing::ScriptedUserInterface ui;
  EXPECT_FALSE(HasStarterWords(StarterFolder()));
  ASSERT_TRUE(OpenLanguageData(kEnglish));
  EXPECT_EQ(InstallStarterWords(StarterFolder()), -1);
  EXPECT_FALSE(fs::exists(folder.Path() + "English/Starter 3000"));
  CloseDictionary(true);
}

}  // namespace
}  // namespace tallomere
