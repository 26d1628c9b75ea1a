/*
 * Checks the Bookstand against real folders and files on disk. The fixture writes a small language
 * folder, Build turns it into a tree of items, and the tests look items up by path with Find
 * before creating, renaming, deleting, editing or loading them. Results are checked on three
 * sides: the tree, the disk, and the Desk, whose loaded entries and word count show up in state_.
 * Messages and questions are collected by ui_, so an answer other than its default has to be
 * queued before the call that asks.
 */
#include "wordlists/bookstand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "wordlists/tests/wordlists_fixture.h"

namespace tallomere {
namespace {

class BookstandTest : public testing::WordlistsTest {
 protected:
  // The names are chosen for their edge cases. Basic2 begins with the whole name of Basic without
  // lying inside it, x.WLF has its extension in capitals, and readme.txt is no wordlist and must
  // stay out of the tree. Only a.wlf holds a word, the registered "apple", so a word count of 1
  // means that a.wlf is loaded.
  void SetUp() override {
    WordlistsTest::SetUp();
    Register("apple");
    Write("English/Basic/a.wlf", "apple\n");
    Write("English/Basic/Deep/d.wlf", "");
    Write("English/Basic2/b.wlf", "");
    Write("English/zeta.wlf", "");
    Write("English/x.WLF", "");
    Write("English/Alpha.wlf", "");
    Write("English/readme.txt", "");
  }
  // Flattens the tree with a parent before its children, putting "+" before an open wordbook.
  // Items below a closed wordbook are listed too, so the result shows the whole tree and not just
  // what is unfolded.
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (BookstandItem* item : bookstand_.AllItems())
      paths.push_back((item->open ? "+" : "") + Bookstand::ItemPath(*item));
    return paths;
  }
  Desk MakeDesk() { return Desk(state_, records_, NoStudyEvents()); }

  // The Bookstand works on this very vector: a test fills it after construction and before Build,
  // and RecordOpenWordbooks writes its result back here. It is declared before bookstand_ so that
  // it is constructed first and destroyed last.
  std::vector<std::string> openWordbooks_;
  Bookstand bookstand_{openWordbooks_};
};

TEST_F(BookstandTest, TheTreeIsTheFolderSortedIgnoringCase) {
  // Deep is listed as open while its parent Basic is not. Build still marks Deep open, and opens
  // the root although the list doesn't name it.
  openWordbooks_ = {"English\\Basic\\Deep", "English\\Basic2"};
  bookstand_.Build();
  EXPECT_EQ(Paths(),
            (std::vector<std::string>{
                "+English", "English\\Alpha.wlf", "English\\Basic", "English\\Basic\\a.wlf",
                "+English\\Basic\\Deep", "English\\Basic\\Deep\\d.wlf", "+English\\Basic2",
                "English\\Basic2\\b.wlf", "English\\x.WLF", "English\\zeta.wlf"}));
  // Find accepts '/' as well as '\' between the components.
  EXPECT_EQ(bookstand_.Find("English/x.WLF")->label, "x");
  // Recording visits no wordbook below a closed one.
  bookstand_.RecordOpenWordbooks();
  // Deep was open but lies below the closed Basic, so it drops out of the record, while the root
  // is now written into it.
  EXPECT_EQ(openWordbooks_, (std::vector<std::string>{"English", "English\\Basic2"}));
}

TEST_F(BookstandTest, AnEmptyLanguageFolderShowsOnlyTheClosedRoot) {
  std::filesystem::remove_all(Disk("English"));
  std::filesystem::create_directories(Disk("English"));
  bookstand_.Build();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"English"}));
}

TEST_F(BookstandTest, NewItemsTakeTheFirstFreeName) {
  bookstand_.Build();
  // Made after Build, so the tree doesn't know these two folders. The free name has to be found on
  // the disk: the plain name and "(1)" are taken, which leaves "(2)".
  std::filesystem::create_directories(Disk("English/Basic/New Wordbook"));
  std::filesystem::create_directories(Disk("English/Basic/New Wordbook(1)"));
  BookstandItem* a = bookstand_.Find("English\\Basic\\a.wlf");
  BookstandItem* book = bookstand_.NewWordbook(a);  // a wordlist's wordbook
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(Bookstand::ItemPath(*book), "English\\Basic\\New Wordbook(2)");
  EXPECT_EQ(book->parent->children.back().get(), book);
  EXPECT_TRUE(book->parent->open);

  // With nothing selected, the new wordlist goes into the root wordbook.
  BookstandItem* list = bookstand_.NewWordlist(nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->label, "New Wordlist 1");
  EXPECT_TRUE(Exists("English/New Wordlist 1.wlf"));
  // Numbers 2 to 10 join the first one. With all ten names taken, the next call gives up and
  // returns null.
  for (int i = 2; i <= 10; ++i) ASSERT_NE(bookstand_.NewWordlist(nullptr), nullptr);
  EXPECT_EQ(bookstand_.NewWordlist(nullptr), nullptr);
}

TEST_F(BookstandTest, RenameMovesTheFileAndItsDeskEntry) {
  bookstand_.Build();
  Desk desk = MakeDesk();
  desk.LoadItem("English\\Basic\\a.wlf", false, "a");
  std::string newPath;
  EXPECT_EQ(bookstand_.Rename(bookstand_.Root(), "Other", &desk), RenameOutcome::kRoot);
  const struct {
    std::string name;
    RenameOutcome outcome;
  } refusals[] = {
      {"", RenameOutcome::kEmpty},       {"a/b", RenameOutcome::kBadName},
      {"a\\b", RenameOutcome::kBadName}, {"..", RenameOutcome::kBadName},
      {"Alpha", RenameOutcome::kTaken},  {std::string(260, 'x'), RenameOutcome::kTooLong},
  };
  // The new name is given without its extension, so "Alpha" collides with Alpha.wlf. Finding
  // zeta.wlf by its old path in each round also shows that the refusal before it left the item
  // alone.
  for (const auto& refusal : refusals) {
    EXPECT_EQ(bookstand_.Rename(bookstand_.Find("English\\zeta.wlf"), refusal.name, &desk),
              refusal.outcome)
        << refusal.name;
    EXPECT_FALSE(RenameRefusalText(refusal.outcome).empty());
  }
  EXPECT_TRUE(Exists("English/zeta.wlf"));
  EXPECT_EQ(bookstand_.Rename(bookstand_.Find("English\\Basic"), "Basic2", &desk),
            RenameOutcome::kTaken);
  // The extension is kept: "Fruit" becomes Fruit.wlf in the path, on the disk and in the Desk's
  // entry, while the label goes without it.
  EXPECT_EQ(bookstand_.Rename(bookstand_.Find("English\\Basic\\a.wlf"), "Fruit", &desk, &newPath),
            RenameOutcome::kRenamed);
  EXPECT_EQ(newPath, "English\\Basic\\Fruit.wlf");
  EXPECT_TRUE(Exists("English/Basic/Fruit.wlf"));
  EXPECT_EQ(state_.entries, (std::vector<std::string>{"English\\Basic\\Fruit.wlf"}));
  EXPECT_EQ(desk.Items()[0].label, "Fruit");
  EXPECT_EQ(bookstand_.Rename(nullptr, "x", &desk), RenameOutcome::kNoItem);
  EXPECT_EQ(ui_.LastText(), "Before renaming, select a wordlist or a wordbook in the Bookstand.");
}

TEST_F(BookstandTest, DeleteTakesTheItemAndItsDeskEntriesAway) {
  bookstand_.Build();
  Desk desk = MakeDesk();
  desk.LoadItem("English\\Basic\\a.wlf", false, "a");
  desk.LoadItem("English\\Basic\\Deep", true, "Deep");
  desk.LoadItem("English\\Basic2\\b.wlf", false, "b");
  ASSERT_EQ(state_.wordCount, 1);

  EXPECT_FALSE(bookstand_.Delete(nullptr, desk));
  EXPECT_FALSE(bookstand_.Delete(bookstand_.Root(), desk));
  // Answers only the first question. The second deletion below asks again with nothing queued, and
  // the scripted interface's default lets it go on.
  ui_.QueueAnswers({Answer::kNo});
  EXPECT_FALSE(bookstand_.Delete(bookstand_.Find("English\\Basic"), desk));
  EXPECT_TRUE(Exists("English/Basic/a.wlf"));
  bool deskChanged = false;
  EXPECT_TRUE(bookstand_.Delete(bookstand_.Find("English\\Basic"), desk, &deskChanged));
  EXPECT_TRUE(deskChanged);
  EXPECT_FALSE(Exists("English/Basic"));
  // Deleting Basic takes away the entry of a.wlf and that of the wordbook Deep below it.
  // Basic2\b.wlf stays, because sharing the first letters of a path is not lying inside the
  // folder.
  EXPECT_EQ(state_.entries, (std::vector<std::string>{"English\\Basic2\\b.wlf"}));
  EXPECT_EQ(state_.wordCount, 0);
  EXPECT_EQ(bookstand_.Find("English\\Basic"), nullptr);  // refreshed
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{
                             "Before deleting, select a wordlist or a wordbook in the Bookstand.",
                             "You cannot delete the 'base' wordbook in the Bookstand.",
                             "Delete the wordbook and the wordlists in it?",
                             "Delete the wordbook and the wordlists in it?"}));
  // deskChanged is still true from the deletion before, so the false checked next shows that
  // Delete sets it in either case.
  EXPECT_TRUE(bookstand_.Delete(bookstand_.Find("English\\zeta.wlf"), desk, &deskChanged));
  EXPECT_FALSE(deskChanged);
  EXPECT_EQ(ui_.LastText(), "Delete the wordlist?");
}

// The disk tells letter cases apart: A.wlf is another wordlist than a.wlf,
// and basic2 another wordbook than Basic2.
TEST_F(BookstandTest, RenameAndDeleteKeepTheDeskEntriesOfItemsSpelledOtherwise) {
  // Needs a file system that tells letter cases apart; elsewhere this would overwrite a.wlf with
  // an empty file.
  Write("English/Basic/A.wlf", "");
  Write("English/basic2/c.wlf", "");
  bookstand_.Build();
  Desk desk = MakeDesk();
  desk.LoadItem("English\\Basic\\a.wlf", false, "a");
  desk.LoadItem("English\\basic2\\c.wlf", false, "c");
  const std::vector<std::string> entries = state_.entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(bookstand_.Rename(bookstand_.Find("English\\Basic\\A.wlf"), "Fruit", &desk),
            RenameOutcome::kRenamed);
  EXPECT_EQ(state_.entries, entries);
  EXPECT_EQ(desk.Items()[0].label, "a");
  ui_.QueueAnswers({Answer::kYes});
  // Starts as true so that the false expected below must come from Delete itself.
  bool deskChanged = true;
  EXPECT_TRUE(bookstand_.Delete(bookstand_.Find("English\\Basic2"), desk, &deskChanged));
  EXPECT_FALSE(deskChanged);
  EXPECT_EQ(state_.entries, entries);
  EXPECT_EQ(state_.wordCount, 1);
}

// A wordbook linked in from elsewhere (a folder shared with another program)
// is taken off the Bookstand; the folder it names keeps its wordlists.
TEST_F(BookstandTest, DeletingALinkedWordbookDeletesTheLinkOnly) {
  Write("Shared/fruit.wlf", "apple\r\n");  // beside the language folder
  Write("Shared/Sub/more.wlf", "apple\r\n");
  std::filesystem::create_directory_symlink(Disk("Shared"), Disk("English/Shared"));
  bookstand_.Build();
  Desk desk = MakeDesk();
  // The tree follows the link, so the wordlists that must survive the deletion really were shown
  // below the item being deleted.
  ASSERT_NE(bookstand_.Find("English\\Shared\\Sub\\more.wlf"), nullptr);
  ui_.QueueAnswers({Answer::kYes});
  EXPECT_TRUE(bookstand_.Delete(bookstand_.Find("English\\Shared"), desk));
  // symlink_status looks at the link itself. A plain exists would follow it, and would also report
  // a dangling link as gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Disk("English/Shared"))));
  EXPECT_TRUE(Exists("Shared/fruit.wlf"));
  EXPECT_TRUE(Exists("Shared/Sub/more.wlf"));
  EXPECT_TRUE(Exists("English/English.fat"));
}

// A link back up the tree is a wordbook filled once, as the Desk gathers it:
// inside it the same link is an empty wordbook, and the tree ends.
TEST_F(BookstandTest, ALinkBackUpTheTreeIsFilledOnce) {
  namespace fs = std::filesystem;
  // Reaching Basic as an ordinary folder doesn't count as meeting it through a link, so "back" is
  // filled with Basic's content once. The "back" found inside that content leads to the same
  // folder again and stays empty.
  fs::create_directory_symlink(Disk("English/Basic"), Disk("English/Basic/Deep/back"));
  bookstand_.Build();
  EXPECT_EQ(
      Paths(),
      (std::vector<std::string>{
          "+English", "English\\Alpha.wlf", "English\\Basic", "English\\Basic\\a.wlf",
          "English\\Basic\\Deep", "English\\Basic\\Deep\\back", "English\\Basic\\Deep\\back\\a.wlf",
          "English\\Basic\\Deep\\back\\Deep", "English\\Basic\\Deep\\back\\Deep\\back",
          "English\\Basic\\Deep\\back\\Deep\\d.wlf", "English\\Basic\\Deep\\d.wlf",
          "English\\Basic2", "English\\Basic2\\b.wlf", "English\\x.WLF", "English\\zeta.wlf"}));
  // A link to the language folder itself shows nothing inside.
  fs::remove(Disk("English/Basic/Deep/back"));
  // Here even the first link stays empty, as the language folder counts as met from the start of
  // the walk.
  fs::create_directory_symlink(Disk("English"), Disk("English/Basic/all"));
  bookstand_.Build();
  const BookstandItem* all = bookstand_.Find("English\\Basic\\all");
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->isWordbook);
  EXPECT_TRUE(all->children.empty());
  EXPECT_EQ(Paths().size(), 11u);  // the ten items and the link
}

TEST_F(BookstandTest, EditRefusesWordbooksAndWordlistsOnTheDesk) {
  bookstand_.Build();
  Desk desk = MakeDesk();
  // Loads the wordbook as a whole, so Deep\d.wlf is on the Desk without an entry of its own and
  // must still be refused for editing.
  desk.LoadItem("English\\Basic", true, "Basic");
  EXPECT_FALSE(bookstand_.EditWordlistTarget(nullptr, desk));
  EXPECT_FALSE(bookstand_.EditWordlistTarget(bookstand_.Find("English\\Basic2"), desk));
  EXPECT_FALSE(bookstand_.EditWordlistTarget(bookstand_.Find("English\\Basic\\Deep\\d.wlf"), desk));
  EXPECT_EQ(ui_.Texts(),
            (std::vector<std::string>{
                "Before editing, select a wordlist in the Bookstand.",
                "You can edit a wordlist only. (not wordbook) ",
                "You cannot edit the wordlist that is now on the Desk.\n\nUnload it from the Desk "
                "first."}));
  // A wordlist that may be edited comes back as its path on disk, not as its item path.
  EXPECT_EQ(bookstand_.EditWordlistTarget(bookstand_.Find("English\\Basic2\\b.wlf"), desk),
            Disk("English/Basic2/b.wlf"));
}

TEST_F(BookstandTest, MarkedItemsAreLoadedAWordbookAsAWhole) {
  bookstand_.Build();
  Desk desk = MakeDesk();
  bookstand_.Find("English\\Basic")->marked = true;
  // Lies inside the marked Basic, which already brings it along, so it must not become a second
  // entry.
  bookstand_.Find("English\\Basic\\a.wlf")->marked = true;
  bookstand_.Find("English\\zeta.wlf")->marked = true;
  // Alpha.wlf is the selected item here, but marks take precedence and it is not loaded.
  EXPECT_TRUE(bookstand_.LoadOntoDesk(bookstand_.Find("English\\Alpha.wlf"), desk));
  EXPECT_EQ(state_.entries, (std::vector<std::string>{"English\\Basic", "English\\zeta.wlf"}));
  // Loading clears the marks; otherwise the next call would load the same items again instead of
  // the selected one.
  for (BookstandItem* item : bookstand_.AllItems()) EXPECT_FALSE(item->marked);
  // No mark: the selected item; neither: the message.
  EXPECT_TRUE(bookstand_.LoadOntoDesk(bookstand_.Find("English\\Alpha.wlf"), desk));
  EXPECT_EQ(state_.entries.back(), "English\\Alpha.wlf");
  EXPECT_FALSE(bookstand_.LoadOntoDesk(nullptr, desk));
  EXPECT_EQ(ui_.LastText(), "Before loading, select a wordlist or a wordbook in the Bookstand.");
}

}  // namespace
}  // namespace tallomere
