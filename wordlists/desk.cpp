#include "wordlists/desk.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "base/code_page.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "study/study_actions.h"
#include "wordlists/item_path.h"
#include "wordlists/wordlist_file.h"

namespace tallomere {

namespace fs = std::filesystem;

namespace {

// The sort key of a full path: lower-cased in the language's code page, with
// the item separator '\' between the components (it sorts after digits and
// '.', where the disk's '/' sorts before them).
std::string PathSortKey(const std::string& utf8Path) {
  const auto bytes = FromUtf8(utf8Path);
  std::string key = LoweredItemPath(bytes ? *bytes : utf8Path);
  std::replace(key.begin(), key.end(), '/', kItemSeparator);
  return key;
}

// Word lists this long read every study record at once instead of one by one.
constexpr std::size_t kReadAllRecordsFrom = 256;

// Whether an entry that matches a renamed or deleted item's path, letter case
// ignored, stood for that item: it has the item's own spelling (up to its
// length), or nothing is left at it. On a disk that tells letter cases apart,
// an entry spelled otherwise that is still there names another file or folder.
bool StoodForItem(std::string_view entry, std::string_view itemPath) {
  if (entry.compare(0, itemPath.size(), itemPath) == 0) return true;
  std::error_code ec;
  return !fs::exists(fs::symlink_status(ItemDiskPath(entry), ec));
}

// Whether two item paths equal but for letter case name one item: they are
// spelled alike, or the disk does not hold both as two files or folders (one
// that tells letter cases apart holds Basic and basic as two).
bool SameItem(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const std::string diskA = ItemDiskPath(a);
  const std::string diskB = ItemDiskPath(b);
  std::error_code ec;
  if (!fs::exists(diskA, ec) || !fs::exists(diskB, ec)) return true;
  return fs::equivalent(diskA, diskB, ec);
}

bool IsItem(std::string_view entry, std::string_view path) {
  return ItemPathsEqual(entry, path) && SameItem(entry, path);
}

bool LiesInside(std::string_view path, std::string_view folder) {
  return ItemPathInside(path, folder) && SameItem(path.substr(0, folder.size()), folder);
}

}  // namespace

bool DeskEntryIsWordbook(std::string_view entry) {
  std::error_code ec;
  if (fs::is_directory(ItemDiskPath(entry), ec)) return true;
  return !IsWordlistName(entry);
}

std::vector<std::string> DeskEntryFiles(std::string_view entry) {
  // An entry of a profile from elsewhere may climb out of the language folder
  // (up to the root folder): it stands for no item of the Bookstand.
  if (ItemPathClimbsUp(entry)) return {};
  const std::string full = ItemDiskPath(entry);
  std::vector<std::pair<std::string, std::string>> found;  // key, path
  std::error_code ec;
  if (fs::is_directory(full, ec)) {
    // Linked folders are wordbooks of the Bookstand like the others, each
    // walked once: a link back up the tree would go round and round.
    std::set<std::string> walked{fs::canonical(full, ec).string()};
    constexpr auto kOptions = fs::directory_options::skip_permission_denied |
                              fs::directory_options::follow_directory_symlink;
    for (fs::recursive_directory_iterator it(full, kOptions, ec), end; !ec && it != end;
         it.increment(ec)) {
      std::error_code typeError;
      if (it->is_symlink(typeError) && it->is_directory(typeError)) {
        if (!FirstWalkThroughLink(it->path().string(), walked)) it.disable_recursion_pending();
        continue;
      }
      const std::string name = it->path().filename().string();
      if (IsWordlistName(name) && !it->is_directory(typeError)) {
        std::string path = it->path().string();
        found.emplace_back(PathSortKey(path), std::move(path));
      }
    }
  } else if (IsWordlistName(entry)) {
    found.emplace_back(PathSortKey(full), full);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> files;
  files.reserve(found.size());
  for (auto& f : found) files.push_back(std::move(f.second));
  return files;
}

bool DeskGathersAnyFile(const std::vector<std::string>& entries,
                        const std::vector<std::string>& diskPaths) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const std::string& path : diskPaths)
    if (fs::is_regular_file(path, ec)) files.push_back(path);
  if (files.empty()) return false;
  for (const std::string& entry : entries) {
    if (entry.empty()) continue;
    for (const std::string& gathered : DeskEntryFiles(entry))
      for (const std::string& file : files)
        if (fs::equivalent(gathered, file, ec)) return true;
  }
  return false;
}

void CollectDeskWords(const std::vector<std::string>& entries, std::vector<WordNumber>& words) {
  // The files' lines are looked up together, a bounded number at a time, until
  // the list is full; of a file's lines only their keys are kept, once each.
  constexpr std::size_t kLinesAtOnce = 65536;
  WordLookUpBatch batch;
  std::vector<std::uint32_t> places;
  for (const std::string& entry : entries) {
    if (entry.empty()) continue;
    for (const std::string& file : DeskEntryFiles(entry)) {
      if (words.size() >= kMaxCollectedWords) return;
      AddWordlistEntries(file, batch, places);
      if (places.size() >= kLinesAtOnce) {
        AppendKnownWords(batch, places, words);
        batch = WordLookUpBatch();
        places.clear();
      }
    }
  }
  AppendKnownWords(batch, places, words);
}

void RebuildDeskWords(DeskState& desk, StudyRecordFile& records, IStudyEvents& events) {
  desk.ClearPools();
  std::vector<WordNumber> words;
  CollectDeskWords(desk.entries, words);
  RemoveDuplicateNumbers(words);

  std::vector<StudyRecordBytes> all;
  const bool haveAll = words.size() >= kReadAllRecordsFrom && records.ReadAll(all);
  for (const WordNumber n : words) {
    if (desk.wordCount >= kMaxDeskWords) break;
    if (haveAll && n < all.size())
      AddDeskWord(desk, n, StudyRecord::FromBytes(all[n]));
    else
      AddDeskWord(desk, records, n);
  }
  desk.reloadNeeded = false;
  const std::uint16_t bits = desk.currentWord == kNoWord
                                 ? 0
                                 : StudyAttributeBits(ReadStudyRecord(records, desk.currentWord));
  events.RefreshStatisticPanel(bits, desk);
}

Desk::Desk(DeskState& state, StudyRecordFile& records, IStudyEvents& events)
    : state_(state), records_(records), events_(events) {
  for (const std::string& entry : state_.entries) {
    const bool wordbook = DeskEntryIsWordbook(entry);
    items_.push_back({ItemTitle(entry, !wordbook), !wordbook});
  }
}

void Desk::RemoveEntry(std::size_t i) {
  state_.entries.erase(state_.entries.begin() + static_cast<std::ptrdiff_t>(i));
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool Desk::Show() {
  bool changed = false;
  items_.clear();
  auto& entries = state_.entries;
  for (std::size_t i = 0; i < entries.size();) {
    std::error_code ec;
    const std::string full = entries[i].empty() ? std::string() : ItemDiskPath(entries[i]);
    const bool exists = !full.empty() && fs::exists(full, ec);
    const bool folder = exists && fs::is_directory(full, ec);
    if (!exists ||
        (!folder && LoweredItemPath(entries[i]).find(kWordlistExtension) == std::string::npos)) {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
      continue;
    }
    items_.push_back({ItemTitle(entries[i], !folder), !folder});
    ++i;
  }
  if (state_.reloadNeeded) {
    RebuildWords();
    changed = true;
  }
  return changed;
}

bool Desk::LoadItem(std::string_view path, bool isWordbook, std::string_view label) {
  for (std::size_t i = 0; i < state_.entries.size();) {
    const std::string& entry = state_.entries[i];
    const bool equal = IsItem(entry, path);
    const bool inside = EntryIsWordbook(i) && LiesInside(path, entry);
    if (!isWordbook) {
      if ((equal && !EntryIsWordbook(i)) || inside) return false;
      ++i;
    } else {
      if (equal || inside) return false;
      if (LiesInside(entry, path))
        RemoveEntry(i);  // the next entry moved into its place
      else
        ++i;
    }
  }
  items_.push_back({std::string(label), !isWordbook});
  state_.entries.emplace_back(path);
  RebuildWords();
  return true;
}

bool Desk::Unload(const std::vector<std::size_t>& selected) {
  std::vector<std::size_t> chosen;
  for (const std::size_t i : selected)
    if (i < items_.size()) chosen.push_back(i);
  if (chosen.empty()) {
    ShowMessage(MessageText(msg::kSelectDeskItemBeforeUnloading));
    return false;
  }
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) RemoveEntry(*it);
  RebuildWords();
  return true;
}

bool Desk::RemoveEntriesUnder(std::string_view path) {
  bool removed = false;
  bool insideWordbook = false;
  for (std::size_t i = 0; i < state_.entries.size();) {
    const std::string& entry = state_.entries[i];
    if ((ItemPathsEqual(entry, path) || ItemPathInside(entry, path)) && StoodForItem(entry, path)) {
      RemoveEntry(i);
      removed = true;
    } else {
      insideWordbook |= EntryIsWordbook(i) && LiesInside(path, entry);
      ++i;
    }
  }
  if (removed || insideWordbook) RebuildWords();
  return removed;
}

bool Desk::RenameEntry(std::string_view oldPath, std::string_view newPath,
                       std::string_view newLabel) {
  for (std::size_t i = 0; i < state_.entries.size(); ++i) {
    if (ItemPathsEqual(state_.entries[i], oldPath) && StoodForItem(state_.entries[i], oldPath)) {
      state_.entries[i] = std::string(newPath);
      items_[i].label = std::string(newLabel);
      return true;
    }
  }
  return false;
}

bool Desk::HoldsWordlist(std::string_view path) const {
  for (std::size_t i = 0; i < state_.entries.size(); ++i) {
    const std::string& entry = state_.entries[i];
    if (EntryIsWordbook(i) ? LiesInside(path, entry) : IsItem(entry, path)) return true;
  }
  return false;
}

}  // namespace tallomere
