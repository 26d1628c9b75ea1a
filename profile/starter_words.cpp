/*
 * Brings the supplied words and their wordbook into the current language folder, with an empty
 * mark file standing for unfinished work. InstallStarterWords imports first, then copies the
 * wordbook, and removes the mark only after both succeeded. Either failure returns -1 and leaves
 * the mark, so a later call can repeat the whole job over what is already there.
 */
#include "profile/starter_words.h"

#include <filesystem>
#include <system_error>

#include "base/binary_file.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "base/user_interface.h"
#include "dictionary/ddf_header_reader.h"
#include "dictionary/ddf_importer.h"

namespace tallomere {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStarterDdf = "Starter3000.ddf";

std::string PendingMarkPath() {
  return LanguageFolder() + std::string(kStarterWordbook) + ".pending";
}

// Copies the wordlists of the supplied wordbook into a new wordbook folder;
// the folder appears under its name only once every file is in it.
bool PlaceWordbook(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (fs::exists(to, error)) return true;
  fs::path part = to;
  part += ".part";
  // A copy that was cut short may have left this folder; clearing it keeps its old files out of
  // the new wordbook.
  fs::remove_all(part, error);
  fs::copy(from, part, fs::copy_options::recursive, error);
  if (!error) fs::rename(part, to, error);
  if (!error) return true;
  fs::remove_all(part, error);
  return false;
}

}  // namespace

std::string StarterFolder() { return Program().programFolder + "starter/"; }

bool HasStarterWords(const std::string& folder) {
  std::error_code error;
  return fs::is_regular_file(folder + std::string(kStarterDdf), error);
}

void MarkStarterWordsPending() {
  BinaryFile mark;
  mark.Open(PendingMarkPath(), BinaryFile::Mode::kCreate);  // without it, no starter words
}

bool StarterWordsPending() { return FileExists(PendingMarkPath()); }

int InstallStarterWords(const std::string& folder) {
  DdfImportOptions options;
  options.path = folder + std::string(kStarterDdf);
  // Reading the header fills fieldMap, so it must come before the items are taken from it below.
  if (ReadDdfHeader(options.path, options.fieldMap) < 0) return -1;
  options.appliedItems = options.fieldMap.items;
  options.words = DdfWords::kAll;
  options.method = DdfMethod::kFillEmpty;
  options.reportTotal = false;
  const int imported = ImportDdf(options);
  if (imported < 0) return -1;
  const std::string name(kStarterWordbook);
  const std::string wordbook = LanguageFolder() + name;
  if (!PlaceWordbook(folder + name, wordbook)) {
    ShowMessage(MessageWith(msg::kCantWriteData, wordbook), MessageIcon::kExclamation);
    return -1;
  }
  // Removing the mark earlier would lose the wordbook if the program ended during the copy.
  RemoveFile(PendingMarkPath());
  return imported;
}

}  // namespace tallomere
