/*
 * Builds the study wordlist and keeps the shown entry in step with it. Build filters, orders and
 * cuts the Desk's words; moving, inserting and dropping then go through ShowAt, so that position,
 * current word, record copy and statistic panel change together. A word may stand in the list more
 * than once, so the entry shown is known by its position, not by its number. Mark changes are left
 * to ApplyStudyAction, whose result becomes the record copy.
 */
#include "study/study_session.h"

#include <algorithm>

#include "base/messages.h"
#include "base/random_source.h"
#include "base/replacing_file.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"

namespace tallomere {

// The two exact values are tested first because they have rules of their own. Options 7 take a
// master-marked word of level 1, but one more bit, as in 0x4007, leads to the general rule, which
// refuses it.
bool StudyFilterAccepts(std::uint32_t options, WordNumber number, const StudyRecord& record,
                        std::uint32_t recordCount) {
  if (number >= recordCount) return false;
  const int level = StudyLevel(record);
  if (options == kOnlyNegativeStudyOptions) return level < 3;
  if (options == kDefaultStudyOptions) return !record.masterMark;
  if ((options & study_option::kCheckMarked) && record.checkMark) return true;
  if ((options & study_option::kMasterMarked) && record.masterMark) return true;
  // Levels 0 to 6 line up with option bits 0 to 6, so level 3 asks for 0x0008, study index 0.
  return !record.masterMark && (options & (1u << level)) != 0;
}

void ShuffleStudyWords(std::vector<WordNumber>& words) {
  // A Fenwick tree over "still left" flags finds the k-th remaining entry in
  // O(log n), so the draw order is exactly that of removing entries from a
  // list one by one, without the quadratic moves.
  const std::size_t n = words.size();
  if (n < 2) {
    if (n == 1) Random().Next();  // one draw, as for any other count
    return;
  }
  std::vector<std::uint32_t> tree(n + 1, 0);
  // Each slot adds its finished total to its parent, which fills the tree in one pass. The term i
  // & (~i + 1) is the lowest set bit of i; for n = 5 the slots end as 1, 2, 1, 4, 1.
  for (std::size_t i = 1; i <= n; ++i) {
    tree[i] += 1;
    const std::size_t parent = i + (i & (~i + 1));
    if (parent <= n) tree[parent] += tree[i];
  }
  // The largest power of two within n, the first step of the search below: 4 for n = 5.
  std::size_t topBit = 1;
  while (topBit * 2 <= n) topBit *= 2;
  std::vector<WordNumber> order;
  order.reserve(n);
  for (std::size_t left = n; left > 0; --left) {
    std::uint32_t k = Random().Next() % left;  // 0-based rank among the remaining
    std::size_t index = 0;
    // Skips a block when all its remaining entries rank before k. With n = 5 and k = 2 on the
    // first draw, block 4 holds 4 and is not skipped, block 2 holds 2 and is, leaving k = 0; slot
    // 3 holds 1 and stays, so words[2] is chosen.
    for (std::size_t step = topBit; step > 0; step /= 2) {
      if (index + step <= n && tree[index + step] <= k) {
        index += step;
        k -= tree[index];
      }
    }
    // index + 1 is the 1-based slot of the chosen entry.
    order.push_back(words[index]);
    // Takes the entry out of every block that covers it, so later ranks count only what is left.
    for (std::size_t i = index + 1; i <= n; i += i & (~i + 1)) tree[i] -= 1;
  }
  words.swap(order);
}

bool StudySession::Build(std::uint32_t options, std::vector<WordNumber> deskWords,
                         std::uint32_t& profileOptions) {
  options_ = options;
  words_.clear();
  current_ = kNoWord;
  record_ = StudyRecord{};
  context_.desk.currentWord = kNoWord;

  if (!(options & study_option::kDuplicates)) RemoveDuplicateNumbers(deskWords);

  const std::uint32_t recordCount = StoreCount(kMainStore);
  std::vector<StudyRecordBytes> all;
  // For more than 64 words the records are read in one go. If that fails, or a number lies beyond
  // what was read, the word's record is read singly.
  const bool haveAll = deskWords.size() > 64 && context_.records.ReadAll(all);
  for (WordNumber n : deskWords) {
    // The limit counts accepted words; those the filter refuses do not use it up.
    if (words_.size() >= kStudyWordlistLimit) break;
    const StudyRecord record = haveAll && n < all.size() ? StudyRecord::FromBytes(all[n])
                                                         : ReadStudyRecord(context_.records, n);
    if (StudyFilterAccepts(options, n, record, recordCount)) words_.push_back(n);
  }

  if (!words_.empty()) {
    if (options & study_option::kRandomOrder) {
      ShuffleStudyWords(words_);
    } else if (options & study_option::kAlphabetical) {
      // Sorting a copy keeps words_ intact when SortBySpelling reports a failure.
      std::vector<WordNumber> sorted = words_;
      if (SortBySpelling(sorted) == 0) words_.swap(sorted);  // else the Desk order stays
    }
  }
  // The cut comes after the ordering, so a random list of 100 is drawn from all accepted words and
  // not just from the first 100 on the Desk.
  if (maximum_ >= 0 && words_.size() > static_cast<std::size_t>(maximum_))
    words_.resize(static_cast<std::size_t>(maximum_));

  position_ = kStudyPositionBuilt;
  // ShowAt would put up the empty-list message, so an empty build refreshes the panel itself.
  if (!words_.empty())
    ShowAt(0);
  else
    context_.events.RefreshStatisticPanel(0, context_.desk);  // no word is current now
  if (profileOptions == options) return false;
  profileOptions = options;
  return true;
}

bool StudySession::ShowAt(int i) {
  if (words_.empty()) {
    current_ = kNoWord;
    record_ = StudyRecord{};
    context_.desk.currentWord = kNoWord;
    context_.events.RefreshStatisticPanel(0, context_.desk);
    ShowMessage(MessageText(msg::kStudyWordlistEmpty), MessageIcon::kExclamation);
    return false;
  }
  if (i >= Count()) i = 0;
  if (i < 0) i = Count() - 1;
  position_ = i;
  current_ = words_[static_cast<std::size_t>(i)];
  record_ = ReadStudyRecord(context_.records, current_);
  context_.desk.currentWord = current_;
  context_.events.RefreshStatisticPanel(StudyAttributeBits(record_), context_.desk);
  return true;
}

bool StudySession::ScrollBy(int delta) {
  // An empty list must leave here: std::clamp below needs an upper bound that is not under 0.
  if (words_.empty()) return ShowAt(0);
  return ShowAt(std::clamp(std::max(position_, 0) + delta, 0, Count() - 1));
}

bool StudySession::ScrollTo(int position) {
  if (words_.empty()) return ShowAt(0);
  return ShowAt(std::clamp(position, 0, Count() - 1));
}

// Both questions are asked before the list changes, so No to the first or Cancel to the second
// leaves it as it was.
bool StudySession::Insert(WordNumber number) {
  if (std::find(words_.begin(), words_.end(), number) != words_.end() &&
      Ui().Ask(MessageText(msg::kAskInsertDuplicateStudyWord), Buttons::kYesNo,
               MessageIcon::kQuestion) != Answer::kYes)
    return false;
  int at = 0;
  if (!words_.empty()) {
    const Answer answer = Ui().Ask(MessageText(msg::kAskInsertBeforeCurrentWord),
                                   Buttons::kYesNoCancel, MessageIcon::kQuestion);
    if (answer == Answer::kCancel) return false;
    const int current = std::clamp(position_, 0, Count() - 1);
    // With entry 2 current, Yes inserts at 2 and pushes the current entry to 3, No inserts at 3.
    // The new entry is the one shown either way.
    at = answer == Answer::kYes ? current : current + 1;
  }
  words_.insert(words_.begin() + at, number);
  return ShowAt(at);
}

bool StudySession::DropCurrentEntry(bool withSound) {
  if (words_.empty()) return false;
  const int at = std::clamp(position_, 0, Count() - 1);
  words_.erase(words_.begin() + at);
  // Stepping back makes position_ + 1 the entry that slid into the gap. After the last of three is
  // dropped, ShowAt(2) finds two entries and wraps to the first; after the only one, ShowAt says
  // that the list is empty, and the drop still counts as done.
  position_ = at - 1;
  if (withSound && context_.soundOn) context_.events.PlaySound(kDropWordSound);
  ShowAt(position_ + 1);
  return true;
}

bool StudySession::Remove(WordNumber number) {
  // Every entry of the word goes, duplicates too: one left behind would show
  // an empty word and give its marks to the freed number.
  const bool isCurrent = number == current_;
  const int shown = position_;
  int position = shown;
  bool found = false;
  std::size_t kept = 0;
  for (int i = 0; i < Count(); ++i) {
    const WordNumber w = words_[static_cast<std::size_t>(i)];
    // The shown entry is spared here, since DropCurrentEntry takes it out below.
    if (w == number && !(isCurrent && i == shown)) {
      found = true;
      // Every entry removed above the shown one moves it up: in 5, 7, 5, 9 with 9 shown at 3,
      // removing 5 leaves it at 1.
      if (i < shown) --position;
      continue;
    }
    words_[kept++] = w;
  }
  words_.resize(kept);
  if (isCurrent) {
    // Has to be set before the drop, which erases the entry at position_.
    position_ = position;
    return DropCurrentEntry(true);  // the entry shown, with the sound
  }
  if (position != shown) ShowAt(position);  // the same word, further up
  return found;
}

bool StudySession::ToggleCheck() {
  // Having nothing to toggle counts as success; false is kept for a failed write.
  if (words_.empty() || current_ == kNoWord) return true;
  bool failed = false;
  record_ = ApplyStudyAction(context_, current_, StudyAction::kToggleCheck, &failed);
  return !failed;
}

bool StudySession::ToggleMaster() {
  if (words_.empty() || current_ == kNoWord) return true;
  bool failed = false;
  record_ = ApplyStudyAction(context_, current_, StudyAction::kToggleMaster, &failed);
  if (failed) return false;
  // Reached only after the record was written, so a failed write cannot cost the list its word.
  // Taking the mark off keeps the entry.
  if (record_.masterMark) DropCurrentEntry(false);
  return true;
}

std::string StudySession::MarkText() const {
  std::string text;
  if (record_.checkMark) text += "(i)";
  if (record_.masterMark) text += "(m)";
  return text;
}

StudySession::SaveResult StudySession::SaveWordlist(const std::string& path) const {
  if (words_.empty()) return SaveResult::kNotCreated;
  // The file is replaced only once it is whole: a failed writing keeps the
  // wordlist that was there.
  ReplacingFile file;
  if (!file.Open(path)) return SaveResult::kNotCreated;
  std::string text;
  for (WordNumber n : words_) {
    text += GetSpelling(n);
    text += "\r\n";
  }
  return file.Write(text) && file.Commit() ? SaveResult::kSaved : SaveResult::kWriteFailed;
}

}  // namespace tallomere
