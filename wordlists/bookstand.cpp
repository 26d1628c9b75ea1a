/*
 * Mirrors the language folder as a tree of items in memory and carries out the screen's commands
 * on it. An item stores only its own name; ItemPath joins the names up to the root, and that path
 * leads both to the disk and to the Desk's entries. Build makes the tree, after which the other
 * methods can work on it. Creating and renaming change the disk first and then patch the tree in
 * place, while deleting rebuilds it. Item pointers from before a Build or Refresh dangle
 * afterwards.
 */
#include "wordlists/bookstand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "wordlists/item_path.h"

namespace tallomere {

namespace fs = std::filesystem;

bool DeleteFolderTree(const std::string& diskPath) {
  std::error_code ec;
  // A link to a folder goes as a link: the folder it names lies elsewhere.
  if (fs::is_symlink(fs::symlink_status(diskPath, ec))) return fs::remove(diskPath, ec);
  // The whole listing is taken before anything is deleted, because it is unspecified whether a
  // directory iterator notices entries removed while it runs.
  std::vector<fs::path> children;
  for (fs::directory_iterator it(diskPath, ec), end; !ec && it != end; it.increment(ec))
    children.push_back(it->path());
  if (ec) return false;
  for (const fs::path& child : children) {
    std::error_code typeError;
    // symlink_status does not follow links, so a link to a folder counts as a non-folder and is
    // removed itself, its target left alone.
    const bool folder = fs::is_directory(fs::symlink_status(child, typeError));
    if (folder ? !DeleteFolderTree(child.string()) : !fs::remove(child, typeError)) return false;
  }
  // remove takes only an empty folder, so it must come after the children.
  return fs::remove(diskPath, ec);
}

namespace {

// The longest file or folder name the file systems here take, in bytes.
constexpr std::size_t kLongestDiskName = 255;

// Labels compare without regard to letter case, wordbooks and wordlists mixed.
void SortChildren(BookstandItem& item) {
  // Being stable, the sort keeps items with equal lowered labels, such as a wordbook and a
  // wordlist both labelled Basic, in the order the disk listed them.
  std::stable_sort(item.children.begin(), item.children.end(), [](const auto& a, const auto& b) {
    return LoweredItemPath(a->label) < LoweredItemPath(b->label);
  });
}

void Collect(BookstandItem& item, std::vector<BookstandItem*>& out) {
  out.push_back(&item);
  for (auto& child : item.children) Collect(*child, out);
}

}  // namespace

// Appends without sorting. The children are held by unique_ptr, so the returned pointer survives
// later growth or sorting of the vector; it dies with the tree.
BookstandItem* Bookstand::AddChild(BookstandItem& parent, std::string label, std::string name,
                                   bool isWordbook) {
  auto child = std::make_unique<BookstandItem>();
  child->label = std::move(label);
  child->name = std::move(name);
  child->isWordbook = isWordbook;
  child->parent = &parent;
  parent.children.push_back(std::move(child));
  return parent.children.back().get();
}

// Adds what the folder holds and recurses, leaving this level unsorted for the caller to sort. An
// error while listing ends the level quietly with the items read so far.
void Bookstand::Fill(BookstandItem& wordbook, const std::string& diskPath,
                     std::set<std::string>& walked) {
  std::error_code ec;
  for (fs::directory_iterator it(diskPath, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string utf8Name = it->path().filename().string();
    const auto name = ItemNameFromDisk(utf8Name);
    if (!name) continue;  // no item path can name it
    std::error_code typeError;
    // is_directory follows links, so a linked folder becomes a wordbook too. When its target was
    // walked before, the item stays in the tree but without children.
    if (it->is_directory(typeError)) {
      BookstandItem* child = AddChild(wordbook, *name, *name, true);
      // A linked folder is a wordbook like the others, filled once, as the
      // Desk gathers it.
      if (it->is_symlink(typeError) && !FirstWalkThroughLink(it->path().string(), walked)) continue;
      Fill(*child, it->path().string(), walked);
      SortChildren(*child);
    } else if (IsWordlistName(*name)) {
      // The extension is cut by length because its letter case may vary: "Unit 1.WLF" gets the
      // label "Unit 1" and keeps its full name for the disk.
      AddChild(wordbook, name->substr(0, name->size() - kWordlistExtension.size()), *name, false);
    }
  }
}

void Bookstand::Build() {
  root_ = std::make_unique<BookstandItem>();
  root_->label = root_->name = LanguageName(Program().languageIndex);
  const std::string folder = ItemDiskPath(root_->name);
  std::error_code ec;
  // The language folder itself counts as walked from the start, so a link back to it is not filled
  // again.
  std::set<std::string> walked{fs::canonical(folder, ec).string()};
  Fill(*root_, folder, walked);
  SortChildren(*root_);
  for (BookstandItem* item : AllItems()) {
    // A wordbook without children stays closed even if listed, and so the next RecordOpenWordbooks
    // leaves it out.
    if (!item->isWordbook || item->children.empty()) continue;
    const std::string path = ItemPath(*item);
    if (std::find(openWordbooks_.begin(), openWordbooks_.end(), path) != openWordbooks_.end())
      item->open = true;
  }
  if (!root_->children.empty()) root_->open = true;
}

void Bookstand::Refresh() {
  // Must come before Build, which starts with closed items and reopens them from this list.
  RecordOpenWordbooks();
  Build();
}

void Bookstand::RecordOpenWordbooks() {
  openWordbooks_.clear();
  // The list is already empty here, so a new Bookstand needs Build first: Refresh would lose the
  // profile's open wordbooks.
  if (!root_) return;
  std::vector<const BookstandItem*> stack{root_.get()};
  while (!stack.empty()) {
    const BookstandItem* item = stack.back();
    stack.pop_back();
    // The children of a closed wordbook are not pushed, so open wordbooks below it are forgotten.
    if (!item->isWordbook || !item->open) continue;
    openWordbooks_.push_back(ItemPath(*item));
    for (auto it = item->children.rbegin(); it != item->children.rend(); ++it)
      stack.push_back(it->get());
  }
}

// Joins names, not labels, the root's included: wordlist C.wlf in wordbook B under root A gives
// A\B\C.wlf.
std::string Bookstand::ItemPath(const BookstandItem& item) {
  std::vector<const BookstandItem*> chain;
  for (const BookstandItem* p = &item; p; p = p->parent) chain.push_back(p);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path.push_back(kItemSeparator);
    path += (*it)->name;
  }
  return path;
}

BookstandItem* Bookstand::Find(std::string_view path) {
  std::string wanted(path);
  std::replace(wanted.begin(), wanted.end(), '/', kItemSeparator);
  // Paths are compared byte for byte, so letter case matters here, unlike in the Desk's matching.
  for (BookstandItem* item : AllItems())
    if (ItemPath(*item) == wanted) return item;
  return nullptr;
}

std::vector<BookstandItem*> Bookstand::AllItems() {
  std::vector<BookstandItem*> items;
  if (root_) Collect(*root_, items);
  return items;
}

// Null comes back only when no tree was built, since the root is a wordbook and a wordlist thus
// has a parent.
BookstandItem* Bookstand::TargetWordbook(BookstandItem* target) {
  if (!target) return root_.get();
  return target->isWordbook ? target : target->parent;
}

BookstandItem* Bookstand::NewWordbook(BookstandItem* target) {
  BookstandItem* parent = TargetWordbook(target);
  if (!parent) return nullptr;
  const std::string folder = ItemDiskPath(ItemPath(*parent)) + "/";
  for (int i = 0; i < kNewNameTries; ++i) {
    char name[64];
    if (i == 0)
      std::snprintf(name, sizeof name, "%s", kNewWordbookName);
    else
      std::snprintf(name, sizeof name, "%s(%d)", kNewWordbookName, i);
    std::error_code ec;
    // For an existing folder create_directory returns false without an error; other failures set
    // ec. Both move on to the next name, so nullptr can also mean that the folder could not be
    // written to.
    if (fs::create_directory(folder + name, ec) && !ec) {
      BookstandItem* item = AddChild(*parent, name, name, true);
      parent->open = true;
      return item;
    }
  }
  return nullptr;
}

BookstandItem* Bookstand::NewWordlist(BookstandItem* target) {
  BookstandItem* parent = TargetWordbook(target);
  if (!parent) return nullptr;
  const std::string folder = ItemDiskPath(ItemPath(*parent)) + "/";
  for (int i = 1; i <= kNewNameTries; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s %d.wlf", kNewWordlistName, i);
    const std::string path = folder + name;
    // Asked before opening, so that a file already there is not opened for creating.
    if (FileExists(path)) continue;
    BinaryFile file;
    if (!file.Open(path, BinaryFile::Mode::kCreate)) continue;
    file.Close();
    const std::string fileName = name;
    BookstandItem* item = AddChild(
        *parent, fileName.substr(0, fileName.size() - kWordlistExtension.size()), fileName, false);
    parent->open = true;
    return item;
  }
  return nullptr;
}

std::string_view RenameRefusalText(RenameOutcome outcome) {
  switch (outcome) {
    case RenameOutcome::kRenamed:
    case RenameOutcome::kNoItem:
      return {};
    case RenameOutcome::kRoot:
      return "The language's own wordbook keeps its name.";
    case RenameOutcome::kEmpty:
      return "A name cannot be empty.";
    case RenameOutcome::kBadName:
      return "A name cannot hold / or \\, nor be . or ..";
    case RenameOutcome::kUnrepresentable:
      return "A name can only hold the characters of this language.";
    case RenameOutcome::kTaken:
      return "That name is taken here.";
    case RenameOutcome::kTooLong:
      return "That name is too long.";
    case RenameOutcome::kFailed:
      break;
  }
  // Reached by kFailed through its break. With no default case, compilers can warn when a new
  // outcome is not handled.
  return "The name could not be changed on the disk.";
}

// The checks run first, and the tree and the Desk change only once the disk rename has succeeded,
// so a refusal leaves everything as it was.
RenameOutcome Bookstand::Rename(BookstandItem* item, std::string_view text, Desk* desk,
                                std::string* newPath) {
  if (!item) {
    ShowMessage(MessageText(msg::kSelectBeforeRenaming));
    return RenameOutcome::kNoItem;
  }
  if (!item->parent) return RenameOutcome::kRoot;
  if (text.empty()) return RenameOutcome::kEmpty;
  if (text.find(kItemSeparator) != std::string_view::npos ||
      text.find('/') != std::string_view::npos || text == "." || text == "..")
    return RenameOutcome::kBadName;
  // Taken before the name changes, since ItemPath reads the current names.
  const std::string oldPath = ItemPath(*item);
  std::string name(text);
  if (!item->isWordbook) name += kWordlistExtension;
  const std::string path = ItemPath(*item->parent) + kItemSeparator + name;
  const std::string from = ItemDiskPath(oldPath);
  const std::string to = ItemDiskPath(path);
  // Measured on the disk name with its extension, as its encoding can need more bytes than the
  // code page. A plain ASCII wordlist label may have 251 bytes; 252 plus ".wlf" makes 256 and is
  // refused.
  if (fs::path(to).filename().string().size() > kLongestDiskName) return RenameOutcome::kTooLong;
  std::error_code ec;
  // A taken name is refused: the file system here would replace it silently.
  if (fs::exists(fs::symlink_status(to, ec))) return RenameOutcome::kTaken;
  fs::rename(from, to, ec);
  if (ec == std::errc::filename_too_long) return RenameOutcome::kTooLong;
  if (ec) return RenameOutcome::kFailed;
  // Paths of items below follow by themselves, being built from the names on demand. The item
  // keeps its place among its siblings until the next Build sorts them.
  item->name = name;
  item->label = std::string(text);
  // Must follow the disk rename: an entry spelled in other letter case is taken for this item only
  // if nothing is left at its path.
  if (desk) desk->RenameEntry(oldPath, path, item->label);
  if (newPath) *newPath = path;
  return RenameOutcome::kRenamed;
}

bool Bookstand::Delete(BookstandItem* item, Desk& desk, bool* deskChanged) {
  if (deskChanged) *deskChanged = false;
  if (!item) {
    ShowMessage(MessageText(msg::kSelectBeforeDeleting));
    return false;
  }
  if (!item->parent) {
    ShowMessage(MessageText(msg::kCantDeleteBaseWordbook));
    return false;
  }
  const int question = item->isWordbook ? msg::kAskDeleteWordbook : msg::kAskDeleteWordlist;
  if (Ui().Ask(MessageText(question), Buttons::kYesNo, MessageIcon::kQuestion) != Answer::kYes)
    return false;
  // Copied now, because the Desk needs it after the file is gone.
  const std::string path = ItemPath(*item);
  const std::string disk = ItemDiskPath(path);
  std::error_code ec;
  const bool deleted = item->isWordbook ? DeleteFolderTree(disk) : fs::remove(disk, ec);
  if (deleted) {
    // Comes after the deletion because the Desk rebuilds its words from the files it finds on
    // disk.
    const bool removed = desk.RemoveEntriesUnder(path);
    if (deskChanged) *deskChanged = removed;
  }
  // Runs after a failure too, since a folder may have been deleted in part. From here on item
  // dangles.
  Refresh();  // the tree shows what is really on disk
  return deleted;
}

std::optional<std::string> Bookstand::EditWordlistTarget(const BookstandItem* selected,
                                                         const Desk& desk) {
  if (!selected) {
    ShowMessage(MessageText(msg::kSelectBeforeEditing));
    return std::nullopt;
  }
  if (selected->isWordbook) {
    ShowMessage(MessageText(msg::kCanEditWordlistOnly));
    return std::nullopt;
  }
  const std::string path = ItemPath(*selected);
  // True also when a wordbook on the Desk contains the wordlist, not just when it is listed by
  // itself.
  if (desk.HoldsWordlist(path)) {
    ShowMessage(MessageText(msg::kCantEditWordlistOnDesk));
    return std::nullopt;
  }
  return ItemDiskPath(path);
}

bool Bookstand::LoadItem(const BookstandItem& item, Desk& desk) {
  return desk.LoadItem(ItemPath(item), item.isWordbook, item.label);
}

bool Bookstand::LoadOntoDesk(BookstandItem* selected, Desk& desk) {
  bool anyMarked = false;
  bool changed = false;
  // Walk from the root; a marked wordbook is loaded whole and the marks inside
  // it are only removed.
  std::vector<std::pair<BookstandItem*, bool>> stack;  // item, inside a loaded wordbook
  if (root_) stack.emplace_back(root_.get(), false);
  while (!stack.empty()) {
    auto [item, covered] = stack.back();
    stack.pop_back();
    bool nowCovered = covered;
    if (item->marked) {
      anyMarked = true;
      item->marked = false;
      if (!covered) {
        // Written with |= so that LoadItem runs for each marked item; a short-circuiting || would
        // stop loading after the first change.
        changed |= LoadItem(*item, desk);
        // With wordbook B and its wordlist C both marked, B is loaded and C is popped as covered,
        // so C only loses its mark.
        nowCovered = item->isWordbook;
      }
    }
    // Pushed in reverse so that items are popped, and loaded, in tree order.
    for (auto it = item->children.rbegin(); it != item->children.rend(); ++it)
      stack.emplace_back(it->get(), nowCovered);
  }
  // One mark is enough to ignore the selection, even if nothing new was loaded.
  if (anyMarked) return changed;
  if (!selected) {
    ShowMessage(MessageText(msg::kSelectBeforeLoading));
    return false;
  }
  return LoadItem(*selected, desk);
}

}  // namespace tallomere
