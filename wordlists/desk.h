#pragma once

// The Desk: the wordlists and wordbooks the user studies now. Its entries are
// Bookstand item paths kept in the profile; its words are the word numbers of
// every wordlist the entries stand for (a wordbook: every wordlist below it, as
// found on disk at each rebuild), sorted into the nine Desk pools.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/study_record_file.h"
#include "study/desk_state.h"
#include "study/study_events.h"

namespace tallomere {

// The full paths of the wordlist files an entry stands for, sorted ignoring
// letter case (for a wordbook, every ".wlf" file at any depth below it, in
// linked folders too, each linked folder walked once).
std::vector<std::string> DeskEntryFiles(std::string_view entry);

// Whether any file at diskPaths is one of the wordlists the entries stand for
// (a wordlist entry, or a wordlist below a wordbook entry), compared as files:
// another name of it through a link is the same file. The entries' folders
// are walked once, however many paths are asked about.
bool DeskGathersAnyFile(const std::vector<std::string>& entries,
                        const std::vector<std::string>& diskPaths);

// Appends, for each entry in order, the words of its wordlists; no duplicates
// are removed; the list stops growing at 60,000.
void CollectDeskWords(const std::vector<std::string>& entries, std::vector<WordNumber>& words);

// Collects, removes duplicates (first occurrence kept), pools at most 20,000
// words by their study records, clears the reload flag and refreshes the
// statistic panel.
void RebuildDeskWords(DeskState& desk, StudyRecordFile& records, IStudyEvents& events);

// One item of the Desk list the screen shows, one per entry.
struct DeskItem {
  std::string label;
  bool isWordlist = true;
  bool operator==(const DeskItem&) const = default;
};

// The Desk list and its commands. The entries live in the DeskState; the list
// exists while the Desk screen does.
class Desk {
 public:
  Desk(DeskState& state, StudyRecordFile& records, IStudyEvents& events);

  const std::vector<DeskItem>& Items() const { return items_; }
  DeskState& State() { return state_; }

  // Fills the list from the entries, dropping (silently) empty entries, entries
  // with nothing on disk and file entries that are not wordlists; rebuilds the
  // words when the reload flag is set. True when the profile changed.
  bool Show();

  // Loads a Bookstand item unless it is on the Desk already or lies inside a
  // wordbook on the Desk; a wordbook takes the place of the entries inside it.
  // Letter case is ignored, except between two items the disk holds apart.
  // True when it was loaded (the words are rebuilt; the profile changed).
  bool LoadItem(std::string_view path, bool isWordbook, std::string_view label);

  // Removes the selected items (indices into Items()); message 61228 and false
  // when none is selected. True when the words were rebuilt.
  bool Unload(const std::vector<std::size_t>& selected);

  // Removes every entry equal to the path or lying inside it (a deleted
  // Bookstand item); true when any was removed. The words are rebuilt then,
  // and when the item lay inside a wordbook on the Desk, whose words it gave.
  // Letter case is ignored, but an entry spelled otherwise whose file or
  // folder is still there names another item and stays.
  bool RemoveEntriesUnder(std::string_view path);

  // Replaces the first entry equal to oldPath (letter case ignored, as in
  // RemoveEntriesUnder) by newPath and its label; true when one was found.
  bool RenameEntry(std::string_view oldPath, std::string_view newPath, std::string_view newLabel);

  // The wordlist is on the Desk by itself or inside a wordbook on the Desk.
  bool HoldsWordlist(std::string_view path) const;

  void RebuildWords() { RebuildDeskWords(state_, records_, events_); }

 private:
  bool EntryIsWordbook(std::size_t i) const { return !items_[i].isWordlist; }
  void RemoveEntry(std::size_t i);

  DeskState& state_;
  StudyRecordFile& records_;
  IStudyEvents& events_;
  std::vector<DeskItem> items_;
};

// The kind of an entry as it is on disk: a folder, or else by its name.
bool DeskEntryIsWordbook(std::string_view entry);

}  // namespace tallomere
