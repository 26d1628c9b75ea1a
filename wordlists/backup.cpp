#include "wordlists/backup.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "base/language.h"
#include "base/messages.h"
#include "base/user_interface.h"
#include "wordlists/bookstand.h"

namespace tallomere {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyBufferSize = 64 * 1024;
constexpr int kProgressStep = 10;
// General-purpose flag bit 11: the entry name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;
// Zip's "version made by": 3 = Unix in the high byte, 2.0 in the low byte.
constexpr uLong kVersionMadeBy = (3u << 8) | 20u;
constexpr std::size_t kMaxEntryName = 4096;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string ProgramFolder() { return Program().programFolder; }

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

fs::path Normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec);
  return ec ? fs::path(path).lexically_normal() : p;
}

// Every file below the folder, in path order, without the given paths.
std::vector<fs::path> ListFiles(const fs::path& folder, const std::vector<fs::path>& excluded) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const fs::path p = Normal(it->path().string());
    if (std::find(excluded.begin(), excluded.end(), p) != excluded.end()) continue;
    files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

zip_fileinfo FileInfoOf(const fs::path& file) {
  zip_fileinfo info{};
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    std::tm local{};
    const std::time_t t = st.st_mtime;
    localtime_r(&t, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    info.external_fa = static_cast<uLong>(st.st_mode & 0777) << 16;
  }
  return info;
}

bool AddFile(zipFile zip, const fs::path& file, const std::string& entryName,
             std::vector<char>& buffer) {
  File in(std::fopen(file.c_str(), "rb"));
  if (!in) return false;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  const int zip64 = (!ec && size >= 0xFFFFFFFFull) ? 1 : 0;
  const zip_fileinfo info = FileInfoOf(file);
  if (zipOpenNewFileInZip4_64(zip, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                              Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, kUtf8NameFlag,
                              zip64) != ZIP_OK)
    return false;
  bool ok = true;
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (got > 0 && zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(got)) != ZIP_OK) {
      ok = false;
      break;
    }
    if (got < buffer.size()) {
      ok = !std::ferror(in.get());
      break;
    }
  }
  return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

// The current entry's name; false when its information cannot be read. A name
// that does not fit the buffer (the zip library would leave it without its
// terminator) comes back empty, which no check accepts.
bool CurrentEntryName(unzFile unz, std::string& name) {
  char buffer[kMaxEntryName];
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(unz, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  if (info.size_filename >= sizeof buffer)
    name.clear();
  else
    name.assign(buffer, static_cast<std::size_t>(info.size_filename));
  return true;
}

// Reads the archive back: the expected entries, in order, each with its CRC.
bool VerifyArchive(const std::string& path, const std::vector<std::string>& names,
                   std::vector<char>& buffer) {
  unzFile unz = unzOpen64(path.c_str());
  if (!unz) return false;
  bool ok = true;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(unz, &global) != UNZ_OK || global.number_entry != names.size()) ok = false;
  std::size_t i = 0;
  for (int r = ok ? unzGoToFirstFile(unz) : UNZ_END_OF_LIST_OF_FILE; ok && r == UNZ_OK;
       r = unzGoToNextFile(unz), ++i) {
    std::string name;
    if (!CurrentEntryName(unz, name) || i >= names.size() || names[i] != name ||
        unzOpenCurrentFile(unz) != UNZ_OK) {
      ok = false;
      break;
    }
    int got;
    while ((got = unzReadCurrentFile(unz, buffer.data(), static_cast<unsigned>(buffer.size()))) >
           0) {
    }
    if (unzCloseCurrentFile(unz) != UNZ_OK || got < 0) ok = false;
  }
  if (i != names.size()) ok = false;
  unzClose(unz);
  return ok;
}

}  // namespace

void RemoveBackupLeftovers() {
  std::error_code ec;
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator it(ProgramFolder(), ec), end; !ec && it != end; it.increment(ec))
    if (StartsWith(it->path().filename().string(), kBackupPrefix)) leftovers.push_back(it->path());
  for (const fs::path& p : leftovers) {
    std::error_code typeError;
    // A folder set aside by a restore that stopped between its two moves is
    // the user's original while the folder it came from is missing: it goes
    // back, and is never deleted.
    const std::string name = p.filename().string();
    if (StartsWith(name, kSetAsidePrefix)) {
      const fs::path original =
          p.parent_path() / name.substr(std::string_view(kSetAsidePrefix).size());
      if (!fs::exists(fs::symlink_status(original, typeError))) {
        fs::rename(p, original, typeError);
        continue;
      }
    }
    if (fs::is_directory(fs::symlink_status(p, typeError)))
      DeleteFolderTree(p.string());
    else
      fs::remove(p, typeError);
  }
}

ArchiveResult BackupLanguageFolder(const std::string& archivePath, IArchiveHost& host) {
  if (!host.Suspend()) {
    ShowMessage(MessageWith(msg::kBackupFailed, archivePath), MessageIcon::kExclamation);
    return ArchiveResult::kFailed;
  }
  const std::string temporary = archivePath + ".part";
  const fs::path languageFolder = fs::path(LanguageFolder());
  const std::vector<fs::path> files =
      ListFiles(languageFolder, {Normal(archivePath), Normal(temporary)});
  const fs::path programFolder = fs::path(ProgramFolder());

  bool failed = false;
  bool cancelled = false;
  std::vector<std::string> names;
  std::vector<char> buffer(kCopyBufferSize);
  zipFile zip = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
  if (!zip) {
    failed = true;
  } else {
    auto progress = Ui().OpenProgress("");
    progress->SetText(caption::kBackupProcessing);
    progress->SetButtonCaption(caption::kCancel);
    progress->SetRange(0, std::max<int>(1, kProgressStep * static_cast<int>(files.size())));
    progress->SetStep(kProgressStep);
    for (const fs::path& file : files) {
      if (progress->Poll() && Ui().Ask(MessageText(msg::kAskCancelBackup), Buttons::kYesNo,
                                       MessageIcon::kQuestion) == Answer::kYes) {
        cancelled = true;
        break;
      }
      progress->Step();
      const std::string name =
          kBackupPrefix + file.lexically_relative(programFolder).generic_string();
      if (!AddFile(zip, file, name, buffer)) {
        failed = true;
        break;
      }
      names.push_back(name);
    }
    progress.reset();
    if (zipClose(zip, nullptr) != ZIP_OK) failed = true;
  }
  if (!failed && !cancelled && !VerifyArchive(temporary, names, buffer)) failed = true;
  if (!failed && !cancelled && std::rename(temporary.c_str(), archivePath.c_str()) != 0)
    failed = true;
  if (failed || cancelled) std::remove(temporary.c_str());

  host.Resume();
  if (cancelled) {
    ShowMessage(MessageText(msg::kBackupCanceled));
    return ArchiveResult::kCancelled;
  }
  if (failed) {
    ShowMessage(MessageWith(msg::kBackupFailed, archivePath), MessageIcon::kExclamation);
    return ArchiveResult::kFailed;
  }
  ShowMessage(MessageText(msg::kBackupDone));
  return ArchiveResult::kDone;
}

bool IsSafeBackupEntry(const std::string& name) {
  if (!StartsWith(name, kBackupPrefix) || name.find("..") != std::string::npos ||
      name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
    return false;
  // "_VBK_<Language>/" (the folder entry other zip tools write for it) or
  // "_VBK_<Language>/<more components>", no empty or "." component.
  const std::string rest = name.substr(std::string_view(kBackupPrefix).size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return false;
  const std::string language = rest.substr(0, slash);
  bool known = false;
  for (int i = 0; i < kLanguageCount; ++i) known |= language == LanguageName(i);
  if (!known) return false;
  std::size_t start = 0;
  while (start <= rest.size()) {
    const std::size_t end = std::min(rest.find('/', start), rest.size());
    const std::string_view component = std::string_view(rest).substr(start, end - start);
    if (end < rest.size() || !component.empty()) {  // a trailing '/' marks a folder entry
      if (component.empty() || component == ".") return false;
    }
    start = end + 1;
  }
  return true;
}

namespace {

bool UnpackCurrent(unzFile unz, const fs::path& target, std::vector<char>& buffer) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec || unzOpenCurrentFile(unz) != UNZ_OK) return false;
  File out(std::fopen(target.c_str(), "wb"));
  bool ok = static_cast<bool>(out);
  int got = 0;
  while (ok &&
         (got = unzReadCurrentFile(unz, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
    ok = std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got), out.get()) ==
         static_cast<std::size_t>(got);
  if (got < 0) ok = false;
  if (out && std::fclose(out.release()) != 0) ok = false;
  if (unzCloseCurrentFile(unz) != UNZ_OK) ok = false;  // CRC checked here
  return ok;
}

// Puts every "_VBK_" folder or file in place of its target. The target is first
// moved aside (under a "_VBK_" name the next restore removes) and only deleted
// once the restored copy is in place; a failed move puts it back.
bool ReplaceTargets(const std::string& archivePath) {
  const fs::path programFolder(ProgramFolder());
  std::vector<fs::path> restored;
  std::error_code ec;
  for (fs::directory_iterator it(programFolder, ec), end; !ec && it != end; it.increment(ec))
    if (StartsWith(it->path().filename().string(), kBackupPrefix)) restored.push_back(it->path());
  std::sort(restored.begin(), restored.end());
  const fs::path archive = Normal(archivePath);
  bool ok = true;
  for (const fs::path& from : restored) {
    const std::string name =
        from.filename().string().substr(std::string_view(kBackupPrefix).size());
    const fs::path target = programFolder / name;
    const fs::path aside = programFolder / (std::string(kSetAsidePrefix) + name);
    std::error_code e;
    // An archive inside the folder being replaced goes into the restored copy.
    const fs::path normalTarget = Normal(target.string());
    const auto rel = archive.lexically_relative(normalTarget);
    if (!rel.empty() && *rel.begin() != ".." && fs::is_regular_file(archive, e) &&
        !fs::exists(from / rel, e)) {
      fs::create_directories((from / rel).parent_path(), e);
      fs::copy_file(archive, from / rel, e);
    }
    const bool hadTarget = fs::exists(fs::symlink_status(target, e));
    if (hadTarget) {
      fs::rename(target, aside, e);
      if (e) {
        ok = false;
        continue;
      }
    }
    fs::rename(from, target, e);
    if (e) {
      ok = false;
      if (hadTarget) fs::rename(aside, target, e);
      continue;
    }
    if (hadTarget) {
      if (fs::is_directory(fs::symlink_status(aside, e)))
        DeleteFolderTree(aside.string());
      else
        fs::remove(aside, e);
    }
  }
  return ok;
}

}  // namespace

ArchiveResult RestoreBackup(const std::string& archivePath, IArchiveHost& host, int* skipped) {
  if (skipped) *skipped = 0;
  if (!host.Suspend()) {
    ShowMessage(MessageWith(msg::kRestoreFailed, archivePath), MessageIcon::kExclamation);
    return ArchiveResult::kFailed;
  }
  RemoveBackupLeftovers();

  bool failed = false;
  bool cancelled = false;
  int skippedCount = 0;
  const fs::path programFolder(ProgramFolder());
  std::vector<char> buffer(kCopyBufferSize);
  unzFile unz = unzOpen64(archivePath.c_str());
  unz_global_info64 global{};
  if (!unz || unzGetGlobalInfo64(unz, &global) != UNZ_OK) {
    failed = true;
  } else {
    auto progress = Ui().OpenProgress("");
    progress->SetText(caption::kRestoring);
    progress->SetButtonCaption(caption::kCancel);
    const auto count = static_cast<int>(std::min<ZPOS64_T>(global.number_entry, 1 << 26));
    progress->SetRange(0, std::max(1, kProgressStep * count));
    progress->SetStep(kProgressStep);
    int r = unzGoToFirstFile(unz);
    for (int i = 0; i < count; ++i, r = unzGoToNextFile(unz)) {
      if (progress->Poll() && Ui().Ask(MessageText(msg::kAskCancelRestore), Buttons::kYesNo,
                                       MessageIcon::kQuestion) == Answer::kYes) {
        cancelled = true;
        break;
      }
      progress->Step();
      std::string entry;
      if (r != UNZ_OK || !CurrentEntryName(unz, entry)) {
        failed = true;
        break;
      }
      if (!IsSafeBackupEntry(entry)) {
        ++skippedCount;
        continue;
      }
      const fs::path target = programFolder / entry;
      if (entry.back() == '/') {  // a folder entry of another zip tool
        std::error_code ec;
        fs::create_directories(target, ec);
        if (ec) failed = true;
      } else if (!UnpackCurrent(unz, target, buffer)) {
        failed = true;
      }
      if (failed) break;
    }
  }
  if (unz) unzClose(unz);
  if (skipped) *skipped = skippedCount;

  ArchiveResult result = ArchiveResult::kDone;
  if (cancelled) {
    RemoveBackupLeftovers();
    ShowMessage(MessageText(msg::kRestoreCanceled));
    result = ArchiveResult::kCancelled;
  } else if (failed || !ReplaceTargets(archivePath)) {
    RemoveBackupLeftovers();
    ShowMessage(MessageWith(msg::kRestoreFailed, archivePath), MessageIcon::kExclamation);
    result = ArchiveResult::kFailed;
  } else if (skippedCount > 0) {
    ShowMessage(MessagePrintf(msg::kRestoreDoneWithSkipped, skippedCount),
                MessageIcon::kExclamation);
  } else {
    ShowMessage(MessageText(msg::kRestoreDone));
  }
  host.Resume();
  return result;
}

}  // namespace tallomere
