#pragma once

// Bookstand item paths: the labels from the root wordbook (the language name)
// down to the item, joined with '\', a wordlist's path ending in its file's own
// ".wlf" extension; for example English\Verbs\Irregular.wlf. They are relative
// to the program folder and in the language's code page, as the profile keeps
// them; on disk the names are UTF-8 and the separator is '/'.

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tallomere {

inline constexpr char kItemSeparator = '\\';
inline constexpr std::string_view kWordlistExtension = ".wlf";

// The file or folder on disk of an item path: program folder + the path in
// UTF-8 with '/' between the components.
std::string ItemDiskPath(std::string_view itemPath);

// A name read from the disk as code-page bytes; nullopt when the code page
// cannot hold it or it holds a '\' (it could not be part of an item path).
std::optional<std::string> ItemNameFromDisk(std::string_view utf8Name);

// For a file about to be written: true, after the message that refuses the
// name, when it is a wordlist inside the language folder and a name of its
// path below that folder is one no item path can hold (see ItemNameFromDisk),
// so the Bookstand and the Desk could never show it.
bool RefuseNameBookstandCannotShow(const std::string& diskPath);

// Linked folders of the Bookstand are walked once each (a link back up the
// tree would go round and round): true the first time a walk meets the folder
// the link at diskPath leads to, which joins the canonical paths in walked;
// false for a folder met before or a link that leads nowhere.
bool FirstWalkThroughLink(const std::string& diskPath, std::set<std::string>& walked);

// One of the path's components is "..": no item of the Bookstand is named so.
bool ItemPathClimbsUp(std::string_view itemPath);

// Last four characters, compared without regard to letter case, are ".wlf".
bool IsWordlistName(std::string_view name);

// Lower-cased by the current code page's letters (for the Desk's and the
// Bookstand's comparisons that ignore letter case).
std::string LoweredItemPath(std::string_view path);
bool ItemPathsEqual(std::string_view a, std::string_view b);
// The path lies inside the folder: it begins with the folder and a '\'
// (letter case ignored).
bool ItemPathInside(std::string_view path, std::string_view folder);

// The last component; for a file without its extension (cut at the last '.').
std::string ItemTitle(std::string_view itemPath, bool isFile);

}  // namespace tallomere
