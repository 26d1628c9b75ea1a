/*
 * Checks the study wordlist from the choice of words to the saved file: the filter, the shuffle,
 * the options dialog's values, and a session that builds a list, moves through it, edits it and
 * writes it out. The session tests share a fixture with eight saved words, a record file, the desk
 * state and a recorder of sounds and panel bits. Each list comes from a fresh session, while
 * records, desk and recorded events carry over within a test. Questions are answered from a queue
 * that has to be filled before the call that asks.
 */
#include "study/study_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/messages.h"
#include "base/random_source.h"
#include "dictionary/tests/dictionary_fixture.h"
#include "testing/file_size_limit.h"
#include "testing/recording_study_events.h"

namespace tallomere {
namespace {

// A row's record is always tried as word 5 of 10, so its result depends on the options and the
// record alone.
struct FilterRow {
  const char* name;
  std::uint32_t options;
  StudyRecord record;
  bool accepted;
};

TEST(StudyFilterTest, OptionsWordsAndMarks) {
  const StudyRecord fresh{0, 0, 0, 0};
  // The score is -40 - 60 = -100, so without the mark this would be a plain index -2 word.
  const StudyRecord minus2Master{-20, -20, 0, 1};  // level 1, master mark
  const StudyRecord checkedPlus3{30, 30, 1, 0};
  const StudyRecord master{0, 0, 0, 1};
  const StudyRecord minus1{-10, -10, 0, 0};
  using namespace study_option;
  // A master mark normally keeps a word out unless the master option is set. The option word 7 on
  // its own is the exception: adding the uppercase bit to it is enough to bring the ordinary rule
  // back.
  const FilterRow rows[] = {
      {"255 takes an unmarked word", 255, fresh, true},
      {"255 never takes a master mark", 255, master, false},
      {"7 takes a negative master-marked word", 7, minus2Master, true},
      {"7 leaves index 0", 7, fresh, false},
      {"7 with uppercase is an ordinary word", 7 | kUppercase, minus2Master, false},
      {"7 with uppercase takes a plain negative word", 7 | kUppercase, minus1, true},
      {"check mark only takes a checked +3", kCheckMarked, checkedPlus3, true},
      {"check mark only leaves an unmarked word", kCheckMarked, fresh, false},
      {"master mark only takes a master mark", kMasterMarked, master, true},
      {"index 0 leaves a master-marked index 0", kIndexZero, master, false},
      {"positive indices take +3", kPositiveIndices, checkedPlus3, true},
      {"index 0 with random order", kIndexZero | kRandomOrder, fresh, true},
  };
  for (const FilterRow& row : rows)
    EXPECT_EQ(StudyFilterAccepts(row.options, 5, row.record, 10), row.accepted) << row.name;
  // Word numbers start at 0, so with 10 records the last valid one is 9.
  EXPECT_FALSE(StudyFilterAccepts(255, 10, fresh, 10)) << "beyond the record count";
}

TEST(StudyShuffleTest, SameOrderAsTakingEntriesOutOfAList) {
  for (const std::size_t n : {0u, 1u, 2u, 7u, 1000u}) {
    std::vector<WordNumber> words(n);
    for (std::size_t i = 0; i < n; ++i) words[i] = static_cast<WordNumber>(i * 3);
    Random().Seed(99);
    // The reference draws one number per entry and closes the gap after each pick, so the entries
    // left keep their order. A shuffle that swaps the last entry into the gap would pick the same
    // first word but could differ from then on.
    std::vector<WordNumber> left = words, expected;
    while (!left.empty()) {
      const std::size_t at = Random().Next() % left.size();
      expected.push_back(left[at]);
      left.erase(left.begin() + static_cast<long>(at));
    }
    // Both runs need the same seed, because the comparison is of exact orders and not just of the
    // words they contain.
    Random().Seed(99);
    std::vector<WordNumber> shuffled = words;
    ShuffleStudyWords(shuffled);
    EXPECT_EQ(shuffled, expected) << n;
  }
}

TEST(StudyOptionsDialogTest, OpensWithOriginalOrderAndAnUncheckedMaximum) {
  using namespace study_option;
  // The random order bit is passed in on purpose: the dialog does not take the order over from the
  // options but opens with the original one.
  const StudyOptionsItems items =
      StudyOptionsDialogItems(kIndexZero | kCheckMarked | kRandomOrder | kDuplicates, 4, 7);
  EXPECT_FALSE(items.negativeIndices);
  EXPECT_TRUE(items.indexZero);
  EXPECT_TRUE(items.checkMark);
  EXPECT_TRUE(items.duplicates);
  EXPECT_EQ(items.order, StudyOrder::kOriginal);
  EXPECT_FALSE(items.maximumChecked);
  EXPECT_EQ(items.maximumBox, 100);
  // A single index bit checks its whole group, and OK sets the whole group.
  StudyOptionsItems group = StudyOptionsDialogItems(0x0002 | kUppercase, 1, 5);
  EXPECT_TRUE(group.negativeIndices);
  group.order = StudyOrder::kAlphabet;
  // Only bit 0x0002 went in, but the checkbox stands for the group, so the whole negative group
  // comes out.
  EXPECT_EQ(StudyOptionsWord(group), kNegativeIndices | kUppercase | kAlphabetical);

  struct Row {
    bool checked;
    int box;
    int maximum;
  };
  // An unchecked box means 30000 whatever number it holds, 0 is accepted as a real maximum, and a
  // negative number leaves the previous maximum, here 1234, in force.
  for (const Row row :
       {Row{false, 5, 30000}, Row{true, 0, 0}, Row{true, 250, 250}, Row{true, -1, 1234}}) {
    StudyOptionsItems it;
    it.maximumChecked = row.checked;
    it.maximumBox = row.box;
    EXPECT_EQ(StudyMaximumAfterOk(it, 1234), row.maximum);
  }
  // Out-of-range values are replaced by a default and not cut to the limit: 31 repeats become 1,
  // not 30, and an interval of 51 becomes 5, not 50.
  EXPECT_EQ(StoredVoiceRepeat(31), 1);
  EXPECT_EQ(StoredVoiceRepeat(30), 30);
  EXPECT_EQ(StoredVoiceInterval(51), 5);
  EXPECT_EQ(StoredVoiceInterval(50), 50);
}

// Eight words in the dictionary: "delta", "Alpha", "charlie", "bravo", ...
class StudySessionTest : public testing::DictionaryTest {
 protected:
  // The base class has to be set up first, since the words are saved through its dictionary. The
  // fixed seed makes random orders repeatable.
  void SetUp() override {
    DictionaryTest::SetUp();
    const char* spellings[] = {"delta", "Alpha", "charlie", "bravo",
                               "echo",  "golf",  "foxtrot", "hotel"};
    for (WordNumber n = 0; n < 8; ++n) SaveWord(n, spellings[n]);
    ASSERT_TRUE(records_.Open(LanguageFile(".smk")));
    Random().Seed(3);
  }
  void TearDown() override {
    records_.Close();
    DictionaryTest::TearDown();
  }
  // Replaces the session, so a reference returned by an earlier call is dead after the next one.
  // The maximum is set before the list is built because the build is what cuts the list to it. The
  // profile's option word is a throwaway here.
  StudySession& Build(std::uint32_t options, std::vector<WordNumber> desk, int maximum = 3000) {
    session_ = std::make_unique<StudySession>(StudyContext{records_, desk_, events_, true});
    session_->SetMaximum(maximum);
    std::uint32_t profile = 255;
    session_->Build(options, std::move(desk), profile);
    return *session_;
  }
  std::vector<WordNumber> Words() const { return session_->Words(); }

  StudyRecordFile records_;
  DeskState desk_;
  testing::RecordingStudyEvents events_;
  // Declared last and so destroyed first, while the records, desk and events handed to the session
  // still exist.
  std::unique_ptr<StudySession> session_;
};

TEST_F(StudySessionTest, DuplicatesOrderAndMaximum) {
  const std::vector<WordNumber> desk = {0, 1, 2, 1, 3};
  // The first of the two entries for word 1 stays and the later one goes, so the desk's order is
  // kept.
  EXPECT_EQ(Build(255, desk).Words(), (std::vector<WordNumber>{0, 1, 2, 3}));
  EXPECT_EQ(Build(255 | study_option::kDuplicates, desk).Words(),
            (std::vector<WordNumber>{0, 1, 2, 1, 3}));
  // By spelling: Alpha (1), bravo (3), charlie (2), delta (0), hotel (7).
  EXPECT_EQ(Build(255 | study_option::kAlphabetical, {0, 1, 2, 3, 7}).Words(),
            (std::vector<WordNumber>{1, 3, 2, 0, 7}));
  EXPECT_EQ(Build(255, desk, 2).Words(), (std::vector<WordNumber>{0, 1}));
  EXPECT_TRUE(Build(255, desk, 0).Empty());
  EXPECT_EQ(session_->Position(), kStudyPositionBuilt);

  StudySession& shuffled = Build(255 | study_option::kRandomOrder, {0, 1, 2, 3, 4, 5, 6, 7});
  // Only the set of words is checked; the exact order is the shuffle test's matter.
  std::vector<WordNumber> sorted = shuffled.Words();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<WordNumber>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Build(255 | study_option::kRandomOrder, {4}).Words(), (std::vector<WordNumber>{4}));
}

TEST_F(StudySessionTest, BuildShowsTheFirstWordAndReplacesTheProfilesOptions) {
  WriteStudyRecord(records_, 2, {0, 0, 1, 0});
  StudySession session(StudyContext{records_, desk_, events_, true});
  std::uint32_t profile = 255;
  // The result tells whether the profile's option word changed, not whether words were found: 255
  // becomes the check mark option here, and the same build below returns false.
  EXPECT_TRUE(session.Build(study_option::kCheckMarked, {0, 1, 2, 3}, profile));
  EXPECT_EQ(profile, study_option::kCheckMarked);
  EXPECT_EQ(session.Words(), (std::vector<WordNumber>{2}));
  EXPECT_EQ(session.Position(), 0);
  EXPECT_EQ(session.CurrentWord(), 2u);
  EXPECT_EQ(desk_.currentWord, 2u);
  EXPECT_EQ(session.MarkText(), "(i)");
  EXPECT_EQ(events_.panelBits.back(), StudyAttributeBits({0, 0, 1, 0}));
  EXPECT_FALSE(session.Build(study_option::kCheckMarked, {0, 1}, profile)) << "unchanged";
  EXPECT_TRUE(session.Empty());
  EXPECT_EQ(desk_.currentWord, kNoWord);
  EXPECT_EQ(events_.panelBits.back(), 0) << "the panel's lamps go out with the word";
  EXPECT_TRUE(ui_.Texts().empty()) << "an empty build says nothing";
  // Moving in an empty list is what brings up the message; building one stays silent.
  EXPECT_FALSE(session.Next());
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kStudyWordlistEmpty));
}

TEST_F(StudySessionTest, MovesWrapAndTheScrollBarDoesNot) {
  StudySession& s = Build(255, {0, 1, 2, 3, 4});
  EXPECT_TRUE(s.Previous());
  EXPECT_EQ(s.Position(), 4);
  EXPECT_TRUE(s.Next());
  EXPECT_EQ(s.Position(), 0);
  // A scroll past either end stops at that end and still returns true, unlike Previous and Next,
  // which wrap round.
  EXPECT_TRUE(s.ScrollBy(-s.PageStep()));
  EXPECT_EQ(s.Position(), 0);
  EXPECT_TRUE(s.ScrollTo(99));
  EXPECT_EQ(s.Position(), 4);
  std::vector<WordNumber> desk(25);
  // Only eight words exist, so the numbers repeat, and the list reaches 25 entries only with
  // duplicates allowed.
  for (WordNumber n = 0; n < 25; ++n) desk[n] = n % 8;
  StudySession& long_ = Build(255 | study_option::kDuplicates, desk);
  EXPECT_EQ(long_.PageStep(), 3);
  StudySession& one = Build(255, {6});
  EXPECT_TRUE(one.Next());
  EXPECT_EQ(one.CurrentWord(), 6u);
}

TEST_F(StudySessionTest, InsertAsksBeforeOrAfter) {
  struct Row {
    const char* name;
    // One answer for each question expected, in order. A word already in the list first asks
    // whether to insert it again; then Yes means before the current entry, No after it, and Cancel
    // leaves the list alone.
    std::vector<Answer> answers;
    WordNumber word;
    std::vector<WordNumber> words;
    int position;
  };
  // The list 0 1 2 with entry 1 current.
  const Row rows[] = {
      {"before", {Answer::kYes}, 5, {0, 5, 1, 2}, 1},
      {"after", {Answer::kNo}, 5, {0, 1, 5, 2}, 2},
      {"cancel", {Answer::kCancel}, 5, {0, 1, 2}, 1},
      {"duplicate refused", {Answer::kNo}, 2, {0, 1, 2}, 1},
      {"duplicate inserted after", {Answer::kYes, Answer::kNo}, 2, {0, 1, 2, 2}, 2},
  };
  for (const Row& row : rows) {
    StudySession& s = Build(255, {0, 1, 2});
    s.Next();
    ui_.ClearTexts();
    for (Answer a : row.answers) ui_.QueueAnswers({a});
    s.Insert(row.word);
    EXPECT_EQ(Words(), row.words) << row.name;
    EXPECT_EQ(s.Position(), row.position) << row.name;
    // As many texts as answers proves that no question was skipped and no extra one asked.
    EXPECT_EQ(ui_.Texts().size(), row.answers.size()) << row.name;
  }
  // The maximum of 0 limits the build alone: a word can still be inserted afterwards.
  StudySession& empty = Build(255, {}, 0);
  ui_.ClearTexts();
  EXPECT_TRUE(empty.Insert(3));
  EXPECT_TRUE(ui_.Texts().empty()) << "no before/after question for an empty list";
  EXPECT_EQ(empty.Position(), 0);
  EXPECT_EQ(empty.CurrentWord(), 3u);
}

TEST_F(StudySessionTest, DropShowsTheNextEntryAndRemoveFollowsThePosition) {
  StudySession& s = Build(255, {0, 1, 2, 3});
  s.Last();
  EXPECT_TRUE(s.DropCurrent());
  EXPECT_EQ(Words(), (std::vector<WordNumber>{0, 1, 2}));
  EXPECT_EQ(s.CurrentWord(), 0u) << "after the last entry: the first";
  EXPECT_EQ(events_.sounds, (std::vector<std::string>{"DECCNT"}));
  // The list is 0 1 2 at position 0; this moves to word 1, and dropping it leaves 0 2 with the
  // position still 1, now on word 2.
  s.Next();
  EXPECT_TRUE(s.DropCurrent());
  EXPECT_EQ(s.CurrentWord(), 2u) << "the entry after the dropped one";

  StudySession& r = Build(255, {0, 1, 2, 3});
  r.ScrollTo(2);
  EXPECT_TRUE(r.Remove(0));  // before the current entry
  // The entry removed stood before the current one, so the position goes from 2 to 1 to stay on
  // word 2.
  EXPECT_EQ(r.Position(), 1);
  EXPECT_EQ(r.CurrentWord(), 2u);
  EXPECT_TRUE(r.Remove(3));  // after it
  EXPECT_EQ(r.CurrentWord(), 2u);
  events_.sounds.clear();
  EXPECT_TRUE(r.Remove(2));  // the current word: dropped, with the sound
  EXPECT_EQ(Words(), (std::vector<WordNumber>{1}));
  EXPECT_EQ(events_.sounds, (std::vector<std::string>{"DECCNT"}));
  EXPECT_FALSE(r.Remove(7));

  // Duplicates: every entry of a deleted word goes, whether it is shown or not.
  StudySession& d = Build(255 | study_option::kDuplicates, {0, 1, 0, 2, 0, 3});
  // Position 3 is word 2. Two of the three entries of word 0 stand before it, so the position
  // falls by 2 to 1.
  d.ScrollTo(3);
  EXPECT_TRUE(d.Remove(0));
  EXPECT_EQ(Words(), (std::vector<WordNumber>{1, 2, 3}));
  EXPECT_EQ(d.Position(), 1);
  EXPECT_EQ(d.CurrentWord(), 2u);
  ui_.QueueAnswers({Answer::kYes, Answer::kNo});  // inserted again, after the current entry
  ASSERT_TRUE(d.Insert(1));
  EXPECT_EQ(Words(), (std::vector<WordNumber>{1, 2, 1, 3}));
  d.ScrollTo(0);
  EXPECT_TRUE(d.Remove(1));
  EXPECT_EQ(Words(), (std::vector<WordNumber>{2, 3}));
  EXPECT_EQ(d.CurrentWord(), 2u);
}

TEST_F(StudySessionTest, AMasterMarkTakesTheWordOutWithoutTheSound) {
  // Option 255 refuses master-marked words, so marking the current word also takes it out of the
  // list. The mark is written to the record file, and the sound is the mark's own, not the one for
  // a dropped word.
  StudySession& s = Build(255, {0, 1});
  s.ToggleMaster();
  EXPECT_EQ(Words(), (std::vector<WordNumber>{1}));
  EXPECT_EQ(s.CurrentWord(), 1u);
  EXPECT_EQ(events_.sounds, (std::vector<std::string>{"MOUTCHK"}));
  EXPECT_EQ(ReadStudyRecord(records_, 0).masterMark, 1);
  s.ToggleCheck();
  EXPECT_EQ(s.MarkText(), "(i)");
  s.ToggleMaster();  // the last word: the list empties and says so
  EXPECT_TRUE(s.Empty());
  EXPECT_EQ(ui_.LastText(), MessageText(msg::kStudyWordlistEmpty));
}

TEST_F(StudySessionTest, SaveWordlistWritesSpellingsWithCrLf) {
  StudySession& s = Build(255 | study_option::kDuplicates, {1, 0, 1});
  const std::string path = folder_.Path() + "saved.wlf";
  using Result = StudySession::SaveResult;
  ASSERT_EQ(s.SaveWordlist(path), Result::kSaved);
  EXPECT_EQ(testing::ReadBytes(path), "Alpha\r\ndelta\r\nAlpha\r\n");
  EXPECT_EQ(s.SaveWordlist(folder_.Path() + "missing/x.wlf"), Result::kNotCreated);
  // On Linux this device can be opened but fails writes as a full disk does, which separates a
  // failed write from a file that can't be created.
  EXPECT_EQ(s.SaveWordlist("/dev/full"), Result::kWriteFailed);
  // On a full disk (writes beyond 8 bytes fail) the wordlist that was there stays.
  {
    // The list needs 3 x 7 = 21 bytes, so a limit of 8 stops the write partway. The old content
    // has to survive that, and the inner block ends the limit's scope before the file is read
    // back.
    const testing::FileSizeLimit limit(8);
    ASSERT_TRUE(limit.Set());
    EXPECT_EQ(s.SaveWordlist(path), Result::kWriteFailed);
  }
  EXPECT_EQ(testing::ReadBytes(path), "Alpha\r\ndelta\r\nAlpha\r\n");
  // An empty list gives the same result as a path that can't be created, even though this path is
  // writable.
  EXPECT_EQ(Build(255, {}).SaveWordlist(path), Result::kNotCreated);
}

}  // namespace
}  // namespace tallomere
