#include "wordlists/desk.h"

#include <gtest/gtest.h>

#include "study/study_actions.h"
#include "wordlists/tests/wordlists_fixture.h"

namespace tallomere {
namespace {

class DeskTest : public testing::WordlistsTest {
 protected:
  void SetUp() override {
    WordlistsTest::SetUp();
    for (const char* w : {"apple", "pear", "plum", "fig", "kiwi"}) words_.push_back(Register(w));
    Write("English/Basic/a.wlf", Lines({"apple", "pear"}));
    Write("English/Basic/Sub/c.wlf", Lines({"kiwi"}));
    Write("English/Basic/B.wlf", Lines({"plum", "apple"}));
    Write("English/Basic/notes.txt", Lines({"fig"}));
    Write("English/Basic2/b.wlf", Lines({"fig"}));
    Write("English/Other.wlf", Lines({"kiwi", "fig"}));
  }
  Desk MakeDesk() { return Desk(state_, records_, NoStudyEvents()); }
  std::vector<WordNumber> Pooled() const {
    std::vector<WordNumber> all;
    for (const auto& p : state_.pools) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  std::vector<WordNumber> words_;
};

TEST_F(DeskTest, AWordbookStandsForItsWordlistsInPathOrder) {
  // a.wlf, B.wlf (letter case ignored), then Sub\c.wlf; notes.txt is no wordlist.
  EXPECT_EQ(DeskEntryFiles("English\\Basic"),
            (std::vector<std::string>{Disk("English/Basic/a.wlf"), Disk("English/Basic/B.wlf"),
                                      Disk("English/Basic/Sub/c.wlf")}));
  std::vector<WordNumber> collected;
  CollectDeskWords({"English\\Basic", "English\\Other.wlf"}, collected);
  EXPECT_EQ(collected, (std::vector<WordNumber>{words_[0], words_[1], words_[2], words_[0],
                                                words_[4], words_[4], words_[3]}));
}

// The Bookstand shows a linked folder's wordlists inside the wordbook that
// holds the link; a link back up the tree is walked once.
TEST_F(DeskTest, AWordbookStandsForTheWordlistsOfItsLinkedFolders) {
  Write("Shared/p.wlf", Lines({"fig"}));  // beside the language folder
  std::filesystem::create_directory_symlink(Disk("Shared"), Disk("English/Basic/Linked"));
  std::filesystem::create_directory_symlink(Disk("English/Basic"), Disk("English/Basic/Sub/up"));
  EXPECT_EQ(DeskEntryFiles("English\\Basic"),
            (std::vector<std::string>{Disk("English/Basic/a.wlf"), Disk("English/Basic/B.wlf"),
                                      Disk("English/Basic/Linked/p.wlf"),
                                      Disk("English/Basic/Sub/c.wlf")}));
}

TEST_F(DeskTest, AFileIsGatheredWhenItIsOneOfTheEntriesWordlists) {
  Write("Shared/p.wlf", Lines({"fig"}));
  std::filesystem::create_directory_symlink(Disk("English/Basic/Sub"), Disk("Shared/Sub"));
  const std::vector<std::string> entries = {"English\\Basic", "English\\Other.wlf"};
  const struct {
    const char* path;
    bool gathered;
  } cases[] = {
      {"English/Other.wlf", true},         // a wordlist entry
      {"English/Basic/Sub/c.wlf", true},   // below a wordbook entry
      {"Shared/Sub/c.wlf", true},          // the same file through a link
      {"English/Basic2/b.wlf", false},     // a wordlist off the Desk
      {"English/Basic/notes.txt", false},  // no wordlist
      {"English/Basic/new.wlf", false},    // not written
  };
  for (const auto& c : cases)
    EXPECT_EQ(DeskGathersAnyFile(entries, {Disk(c.path)}), c.gathered) << c.path;
}

// The Bookstand's items never climb up. A Desk entry that does (a profile
// restored from someone else's backup) stands for no file: from the language
// folder eight ".." reach the root folder, and every wordlist of the disk was
// walked to and read at each start.
TEST_F(DeskTest, AnEntryThatClimbsUpStandsForNoFile) {
  Write("Shared/p.wlf", Lines({"fig"}));  // beside the language folder
  for (const char* entry :
       {"English\\..\\Shared", "English\\..\\Shared\\p.wlf", "English\\Basic\\..\\..\\Shared"}) {
    EXPECT_TRUE(DeskEntryFiles(entry).empty()) << entry;
    std::vector<WordNumber> collected;
    CollectDeskWords({entry}, collected);
    EXPECT_TRUE(collected.empty()) << entry;
  }
}

TEST_F(DeskTest, PathOrderComparesTheItemSeparatorNotTheDisksSlash) {
  // The full paths compare with '\' between the components, which sorts after
  // digits and '.': Unit10\... and Unit2.wlf come before Unit\... .
  Write("English/Units/Unit/a.wlf", Lines({"apple"}));
  Write("English/Units/Unit10/b.wlf", Lines({"pear"}));
  Write("English/Units/Unit2.wlf", Lines({"plum"}));
  EXPECT_EQ(
      DeskEntryFiles("English\\Units"),
      (std::vector<std::string>{Disk("English/Units/Unit10/b.wlf"), Disk("English/Units/Unit2.wlf"),
                                Disk("English/Units/Unit/a.wlf")}));
}

TEST_F(DeskTest, LoadingFollowsTheContainmentRules) {
  Desk desk = MakeDesk();
  EXPECT_TRUE(desk.LoadItem("English\\Basic\\a.wlf", false, "a"));
  EXPECT_TRUE(desk.LoadItem("English\\Other.wlf", false, "Other"));
  EXPECT_FALSE(desk.LoadItem("english\\basic\\A.wlf", false, "a"));  // already there
  // The wordbook takes the place of the wordlist inside it.
  EXPECT_TRUE(desk.LoadItem("English\\Basic", true, "Basic"));
  EXPECT_EQ(state_.entries, (std::vector<std::string>{"English\\Other.wlf", "English\\Basic"}));
  EXPECT_EQ(desk.Items(), (std::vector<DeskItem>{{"Other", true}, {"Basic", false}}));
  EXPECT_FALSE(desk.LoadItem("English\\Basic\\Sub\\c.wlf", false, "c"));
  EXPECT_FALSE(desk.LoadItem("English\\Basic\\Sub", true, "Sub"));
  EXPECT_TRUE(desk.LoadItem("English\\Basic2", true, "Basic2"));
  EXPECT_EQ(state_.entries.size(), 3u);
  EXPECT_TRUE(desk.HoldsWordlist("English\\Basic\\Sub\\c.wlf"));
  EXPECT_FALSE(desk.HoldsWordlist("English\\Third.wlf"));
}

// The disk tells letter cases apart: basic is another wordbook than Basic.
TEST_F(DeskTest, LoadingTellsWordbooksSpelledOtherwiseApart) {
  Write("English/basic/x.wlf", Lines({"fig"}));
  Desk desk = MakeDesk();
  EXPECT_TRUE(desk.LoadItem("English\\basic\\x.wlf", false, "x"));
  EXPECT_TRUE(desk.LoadItem("English\\Basic", true, "Basic"));
  EXPECT_EQ(state_.entries, (std::vector<std::string>{"English\\basic\\x.wlf", "English\\Basic"}));
  EXPECT_FALSE(desk.HoldsWordlist("English\\basic\\a.wlf"));
  EXPECT_TRUE(desk.LoadItem("English\\basic", true, "basic"));
  EXPECT_EQ(state_.entries, (std::vector<std::string>{"English\\Basic", "English\\basic"}));
  EXPECT_FALSE(desk.LoadItem("English\\basic\\x.wlf", false, "x"));
}

TEST_F(DeskTest, TwoWordbooksInsideTheNewOneAreBothReplaced) {
  Desk desk = MakeDesk();
  desk.LoadItem("English\\Basic\\a.wlf", false, "a");
  desk.LoadItem("English\\Basic\\Sub", true, "Sub");
  desk.LoadItem("English\\Other.wlf", false, "Other");
  EXPECT_TRUE(desk.LoadItem("English\\Basic", true, "Basic"));
  EXPECT_EQ(state_.entries, (std::vector<std::string>{"English\\Other.wlf", "English\\Basic"}));
}

TEST_F(DeskTest, RebuildPoolsEachWordOnceAtItsFirstPlace) {
  WriteStudyRecord(records_, words_[2], {10, 10, 1, 0});  // plum: level 4, checked
  WriteStudyRecord(records_, words_[4], {0, 0, 1, 1});    // kiwi: both marks
  Desk desk = MakeDesk();
  desk.LoadItem("English\\Basic", true, "Basic");
  desk.LoadItem("English\\Other.wlf", false, "Other");
  EXPECT_EQ(state_.wordCount, 5);
  EXPECT_EQ(state_.pools[3], (std::vector<WordNumber>{words_[0], words_[1], words_[3]}));
  EXPECT_EQ(state_.pools[4], (std::vector<WordNumber>{words_[2]}));
  EXPECT_EQ(state_.pools[kCheckPool], (std::vector<WordNumber>{words_[2], words_[4]}));
  EXPECT_EQ(state_.pools[kMasterPool], (std::vector<WordNumber>{words_[4]}));
  EXPECT_FALSE(state_.reloadNeeded);
}

TEST_F(DeskTest, UnloadRemovesTheSelectedItemsOnly) {
  Desk desk = MakeDesk();
  desk.LoadItem("English\\Basic", true, "Basic");
  desk.LoadItem("English\\Basic2", true, "Basic2");
  desk.LoadItem("English\\Other.wlf", false, "Other");
  EXPECT_FALSE(desk.Unload({}));
  EXPECT_EQ(ui_.LastText(), "Before unloading, select wordlist(s) in the Desk.");
  EXPECT_EQ(state_.entries.size(), 3u);
  EXPECT_TRUE(desk.Unload({2, 0}));
  EXPECT_EQ(state_.entries, (std::vector<std::string>{"English\\Basic2"}));
  EXPECT_EQ(Pooled(), (std::vector<WordNumber>{words_[3]}));
}

TEST_F(DeskTest, ShowDropsWhatIsGoneAndRebuildsOnTheReloadFlag) {
  state_.entries = {"English\\Gone.wlf", "", "English\\Basic", "English\\Basic\\notes.txt",
                    "English\\Other.wlf"};
  Desk desk(state_, records_, NoStudyEvents());
  EXPECT_TRUE(desk.Show());
  EXPECT_EQ(state_.entries, (std::vector<std::string>{"English\\Basic", "English\\Other.wlf"}));
  EXPECT_EQ(desk.Items(), (std::vector<DeskItem>{{"Basic", false}, {"Other", true}}));
  EXPECT_EQ(state_.wordCount, 5);
  EXPECT_TRUE(ui_.Texts().empty());
  // Without the flag the pools are left as they are.
  state_.ClearPools();
  EXPECT_FALSE(desk.Show());
  EXPECT_EQ(state_.wordCount, 0);
}

TEST_F(DeskTest, AtMost20000WordsArePooled) {
  std::string text;
  for (int i = 0; i < 20001; ++i) {
    const std::string spelling = "w" + std::to_string(i);
    Register(spelling);
    text += spelling + "\n";
  }
  Write("English/Big.wlf", text);
  Desk desk = MakeDesk();
  desk.LoadItem("English\\Big.wlf", false, "Big");
  EXPECT_EQ(state_.wordCount, 20000);
  EXPECT_EQ(Pooled().size(), 20000u);
  EXPECT_EQ(state_.pools[3].back(), words_.back() + 20000);  // "w19999"
}

}  // namespace
}  // namespace tallomere
