#pragma once

// The study session: the study wordlist the Study screen steps through and
// "Print Wordlist" prints. It is built from the Desk's words, filtered by their
// study records under the study options word, ordered and cut to a maximum;
// afterwards words are inserted, dropped and removed, and the list is saved as
// a wordlist file. The session holds the position and the word shown there
// with a copy of its study record; the Study screen lays the word out and
// draws it after every call that shows one.

#include <cstdint>
#include <string>
#include <vector>

#include "study/study_actions.h"
#include "study/study_options.h"
#include "study/study_record.h"

namespace tallomere {

// The position right after a build, before the first word is shown.
inline constexpr int kStudyPositionBuilt = -2;
// At most this many Desk words are looked at (the Desk word limit).
inline constexpr std::size_t kStudyWordlistLimit = kMaxDeskWords;
inline constexpr std::string_view kDropWordSound = "DECCNT";

// The study filter for one word: false for numbers at or beyond the main
// store's record count; options word 7 takes every word of levels 0-2 (master
// marks too), 255 every word without master mark; any other word takes a word
// by its check mark (bit 7), its master mark (bit 8) or, without master mark,
// the bit of its level.
bool StudyFilterAccepts(std::uint32_t options, WordNumber number, const StudyRecord& record,
                        std::uint32_t recordCount);

// Random order: with n entries left, the entry at (Random().Next() mod n) of the
// remaining entries is moved to the end of the new order, until none is left.
void ShuffleStudyWords(std::vector<WordNumber>& words);

class StudySession {
 public:
  explicit StudySession(StudyContext context) : context_(context) {}

  // Rebuilds the list: Desk words in Desk order (duplicates kept with bit 15,
  // else the first occurrence of each), at most 20,000 of them looked at, those
  // the filter accepts, in Desk, alphabetical or random order, cut to the
  // maximum; the document's current word becomes none and then the first word
  // is shown (nothing is shown, and no message, for an empty list). The
  // profile's copy of the options word is replaced when it differs: true then
  // (the caller marks the profile changed).
  bool Build(std::uint32_t options, std::vector<WordNumber> deskWords,
             std::uint32_t& profileOptions);

  std::uint32_t Options() const { return options_; }
  bool Uppercase() const { return (options_ & study_option::kUppercase) != 0; }
  const std::vector<WordNumber>& Words() const { return words_; }
  int Count() const { return static_cast<int>(words_.size()); }
  bool Empty() const { return words_.empty(); }
  // -2 right after a build, otherwise the entry shown (0 .. count - 1).
  int Position() const { return position_; }
  int Maximum() const { return maximum_; }
  void SetMaximum(int maximum) { maximum_ = maximum; }
  // The word shown and the copy of its study record; kNoWord when none is.
  WordNumber CurrentWord() const { return current_; }
  const StudyRecord& RecordCopy() const { return record_; }
  void SetSoundOn(bool on) { context_.soundOn = on; }

  // Shows entry i, wrapped (past the end: the first; below 0: the last): the
  // current word, its record copy, the document's current word and the
  // statistic panel follow. On an empty list the document's current word
  // becomes none and "The study wordlist is empty. ..." is shown; false then.
  bool ShowAt(int i);
  bool Next() { return ShowAt(position_ + 1); }
  bool Previous() { return ShowAt(position_ - 1); }
  bool First() { return ShowAt(0); }
  bool Last() { return ShowAt(Count() - 1); }
  // The scroll bar: moves by lines or pages, or to the thumb's position, held
  // within the list (no wrapping).
  int PageStep() const { return Count() / 10 + 1; }
  bool ScrollBy(int delta);
  bool ScrollTo(int position);

  // Inserts a word before or after the current entry after the two questions
  // (the duplicate question, then before = Yes / after = No / Cancel; an empty
  // list asks only the first). True when inserted and shown.
  bool Insert(WordNumber number);
  // Removes the current entry, plays "DECCNT" (sounds on) and shows the entry
  // after it (after the last one: the first). False for an empty list.
  bool DropCurrent() { return DropCurrentEntry(true); }
  // A word deleted from the dictionary leaves the list with all its entries:
  // the current entry is dropped (with the sound) when it is that word, the
  // others are removed and the position follows. False when it is not in the
  // list.
  bool Remove(WordNumber number);

  // "&Check Mark" / "&Master Mark" on the current word; the record copy takes
  // the result. A word that now has the master mark leaves the list like a
  // dropped word, without the sound. Nothing happens on an empty list. False
  // when the record could not be written (said in a message): the word stays.
  bool ToggleCheck();
  bool ToggleMaster();
  // "(i)" for a check mark followed by "(m)" for a master mark.
  std::string MarkText() const;

  // Writes each entry's spelling and CR LF (the wordlist file format), without
  // a message: kNotCreated, with nothing written, for an empty list or a file
  // that cannot be created; kWriteFailed when the writing failed (a full disk),
  // which leaves the file that was there as it was.
  enum class SaveResult { kSaved, kNotCreated, kWriteFailed };
  SaveResult SaveWordlist(const std::string& path) const;

 private:
  bool DropCurrentEntry(bool withSound);

  StudyContext context_;
  std::uint32_t options_ = kDefaultStudyOptions;
  std::vector<WordNumber> words_;
  int position_ = kStudyPositionBuilt;
  int maximum_ = kStudyMaximumOnOpen;
  WordNumber current_ = kNoWord;
  StudyRecord record_;
};

}  // namespace tallomere
