/*
 * Converts between item paths, held in the code page with kItemSeparator between parts, and disk
 * paths, held in UTF-8 with '/'. ItemDiskPath goes out to the disk and ItemNameFromDisk comes back
 * one name at a time; a name it rejects is also what makes RefuseNameBookstandCannotShow warn.
 * Comparisons of item paths lower both sides by the current code page. No state is kept here: the
 * set of walked folders belongs to the caller.
 */
#include "wordlists/item_path.h"

#include <algorithm>
#include <filesystem>

#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "base/user_interface.h"

namespace tallomere {

std::string ItemDiskPath(std::string_view itemPath) {
  std::string utf8 = ToUtf8(itemPath);
  for (char& c : utf8)
    if (c == kItemSeparator) c = '/';
  return Program().programFolder + utf8;
}

std::optional<std::string> ItemNameFromDisk(std::string_view utf8Name) {
  auto bytes = FromUtf8(utf8Name);
  // A separator inside a name would read as two parts once joined into an item path.
  if (!bytes || bytes->empty() || bytes->find(kItemSeparator) != std::string::npos)
    return std::nullopt;
  return bytes;
}

namespace {

bool BookstandCannotShow(std::string_view diskPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(fs::u8path(diskPath), ec);
  if (ec || !IsWordlistName(file.filename().string())) return false;
  const fs::path folder = fs::weakly_canonical(fs::u8path(LanguageFolder()).parent_path(), ec);
  if (ec) return false;
  // With folder /p, /p/x/a.wlf gives x/a.wlf, while /q/a.wlf gives ../q/a.wlf and is not judged.
  const fs::path below = file.lexically_relative(folder);
  if (below.empty() || *below.begin() == "..") return false;
  return std::any_of(below.begin(), below.end(),
                     [](const fs::path& name) { return !ItemNameFromDisk(name.string()); });
}

}  // namespace

bool RefuseNameBookstandCannotShow(const std::string& diskPath) {
  if (!BookstandCannotShow(diskPath)) return false;
  ShowMessage(MessageWith(msg::kNameBookstandCannotShow, diskPath), MessageIcon::kExclamation);
  return true;
}

// Links to one folder share a canonical path, so a second visit returns false and cycles end; an
// unresolvable path also returns false.
bool FirstWalkThroughLink(const std::string& diskPath, std::set<std::string>& walked) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(diskPath, ec);
  return !ec && walked.insert(target.string()).second;
}

bool ItemPathClimbsUp(std::string_view itemPath) {
  // Whole parts are compared: "a\..", split at 0 and 2, climbs, but "a..b" does not.
  for (std::size_t start = 0; start <= itemPath.size();) {
    const std::size_t end = std::min(itemPath.find(kItemSeparator, start), itemPath.size());
    if (itemPath.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

bool IsWordlistName(std::string_view name) {
  // The size test comes first because the subtraction would wrap on a shorter name.
  return name.size() >= kWordlistExtension.size() &&
         AsciiLowered(name.substr(name.size() - kWordlistExtension.size())) == kWordlistExtension;
}

std::string LoweredItemPath(std::string_view path) {
  return CodePageLowered(path, CurrentCodePage());
}

bool ItemPathsEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LoweredItemPath(a) == LoweredItemPath(b);
}

bool ItemPathInside(std::string_view path, std::string_view folder) {
  // At least one character must follow the separator, so neither "a" nor "a\" is inside "a".
  if (path.size() <= folder.size() + 1 || path[folder.size()] != kItemSeparator) return false;
  return LoweredItemPath(path.substr(0, folder.size())) == LoweredItemPath(folder);
}

std::string ItemTitle(std::string_view itemPath, bool isFile) {
  const std::size_t slash = itemPath.rfind(kItemSeparator);
  std::string_view name = slash == std::string_view::npos ? itemPath : itemPath.substr(slash + 1);
  if (isFile) {
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
  }
  return std::string(name);
}

}  // namespace tallomere
