#pragma once

// The Bookstand: the language folder as a tree. Folders are wordbooks, files
// whose names end in ".wlf" (any letter case) are wordlists; other files are
// not shown. The disk is its only store: the tree is built from the folders,
// and only the set of wordbooks shown open is kept (in the profile).
//
// This is the model; the tree control of the Desk & Bookstand screen shows it.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "wordlists/desk.h"

namespace tallomere {

struct BookstandItem {
  std::string label;  // code-page bytes; a wordlist's without its extension
  std::string name;   // the name on disk as code-page bytes (a wordlist's with its extension)
  bool isWordbook = true;
  bool open = false;
  bool marked = false;
  BookstandItem* parent = nullptr;
  std::vector<std::unique_ptr<BookstandItem>> children;
};

inline constexpr const char* kNewWordbookName = "New Wordbook";
inline constexpr const char* kNewWordlistName = "New Wordlist";
inline constexpr int kNewNameTries = 10;

// What became of a rename.
enum class RenameOutcome {
  kRenamed,
  kNoItem,  // nothing selected (message 61247 was shown)
  kRoot,    // the language's own wordbook keeps its name
  kEmpty,
  kBadName,          // holds '\\' or '/', or is "." or ".."
  kUnrepresentable,  // characters the language's code page cannot hold
  kTaken,
  kTooLong,
  kFailed,  // the file system refused
};

// A short line saying why a rename was refused (for the status bar); empty
// for kRenamed and kNoItem.
std::string_view RenameRefusalText(RenameOutcome outcome);

class Bookstand {
 public:
  // openWordbooks is the profile's list of the wordbooks shown open.
  explicit Bookstand(std::vector<std::string>& openWordbooks) : openWordbooks_(openWordbooks) {}

  // Builds the tree from the language folder (children sorted by label without
  // regard to letter case), opens the listed wordbooks that have children, and
  // the root when it has children.
  void Build();
  // Records the open wordbooks, then builds anew.
  void Refresh();
  // Empties the list and adds the path of every open wordbook whose parents are
  // open too.
  void RecordOpenWordbooks();

  BookstandItem* Root() { return root_.get(); }
  // The labels from the root joined with '\'; a wordlist's path ends in its
  // file's extension.
  static std::string ItemPath(const BookstandItem& item);
  // The item with this path ('/' accepted for '\'), or nullptr.
  BookstandItem* Find(std::string_view path);
  // Every item in tree order (parents before their children).
  std::vector<BookstandItem*> AllItems();

  // New wordbook / wordlist in the target (a wordlist's wordbook, or the root
  // when target is null): "New Wordbook", "New Wordbook(1)" .. "(9)";
  // "New Wordlist 1.wlf" .. "10.wlf". The new item is the parent's last child and
  // the parent is opened; nullptr when every name was taken.
  BookstandItem* NewWordbook(BookstandItem* target);
  BookstandItem* NewWordlist(BookstandItem* target);

  // Renames the item's file or folder to the text (+".wlf" for a wordlist).
  // Refused for the root, an empty text or a name that is taken or invalid
  // (no message; RenameRefusalText says why). On success the first Desk
  // entry equal to the old path takes the new path; newPath receives it.
  [[nodiscard]] RenameOutcome Rename(BookstandItem* item, std::string_view text, Desk* desk,
                                     std::string* newPath = nullptr);

  // Asks, deletes the file or the folder with everything in it (depth first,
  // stopping at the first failure), removes the Desk entries equal to the path
  // or inside it (rebuilding the Desk's words), and refreshes. Messages 61233,
  // 61234; true when the item was deleted. deskChanged tells whether any Desk
  // entry was removed (the profile then changed).
  bool Delete(BookstandItem* item, Desk& desk, bool* deskChanged = nullptr);

  // The file to open in the Wordlist Editor, or nullopt after the refusal
  // message (nothing selected, a wordbook, a wordlist on the Desk).
  std::optional<std::string> EditWordlistTarget(const BookstandItem* selected, const Desk& desk);

  // Loads every marked item onto the Desk (a marked wordbook as a whole; marks
  // inside it are only removed) and unmarks it; with no mark, the selected item;
  // with neither, message 61248. True when the Desk changed.
  bool LoadOntoDesk(BookstandItem* selected, Desk& desk);
  // Double click on a wordlist: loads only that one.
  static bool LoadItem(const BookstandItem& item, Desk& desk);

 private:
  // walked: the folders that links led to (and the language folder), each
  // filled once, so a link back up the tree does not go round and round.
  void Fill(BookstandItem& wordbook, const std::string& diskPath, std::set<std::string>& walked);
  BookstandItem* TargetWordbook(BookstandItem* target);
  BookstandItem* AddChild(BookstandItem& parent, std::string label, std::string name,
                          bool isWordbook);

  std::vector<std::string>& openWordbooks_;
  std::unique_ptr<BookstandItem> root_;
};

// Deletes a folder with everything in it, depth first; stops at the first file
// or folder that cannot be deleted (what was deleted stays deleted). A link,
// to a folder or not, is deleted as a link.
bool DeleteFolderTree(const std::string& diskPath);

}  // namespace tallomere
