#include "wordlists/backup.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/language.h"
#include "base/messages.h"
#include "base/replacing_file.h"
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
// The temporaries of interrupted writes.
constexpr const char* kPartExtension = ".part";
// No file of a language folder comes near 512 MiB (a full dictionary's detail
// file is far below it), and deflate cannot pack more than about 1,032 bytes
// into one: an entry beyond either is not one of the program's files.
constexpr ZPOS64_T kMaxEntrySize = 512ull << 20;
constexpr ZPOS64_T kMaxPackingRatio = 1100;
constexpr ZPOS64_T kRatioCheckedFrom = 1ull << 20;
// Free space a restore keeps beyond what it writes.
constexpr ZPOS64_T kSpaceMarginFixed = 8ull << 20;
constexpr ZPOS64_T kSpaceMarginShare = 10;  // plus a tenth
// Automatic backups written before a restore, in the program folder; the
// newest five are kept.
constexpr const char* kSafetyCopyPrefix = "before-restore-";
constexpr const char* kArchiveExtension = ".VBK";
constexpr std::size_t kSafetyCopiesKept = 5;
// Names the temporary archive while a backup is written, so that the next start
// removes it when the backup was interrupted.
constexpr const char* kPendingNote = "backup.pending";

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

// Every file below the folders, in path order, without the given paths and
// without the temporaries of interrupted writes ("*.part"). False when a
// folder below cannot be read: the walk ends there, and the files it did not
// reach would be missing from the archive.
bool ListFiles(const std::vector<fs::path>& folders, const std::vector<fs::path>& excluded,
               std::vector<fs::path>& files) {
  files.clear();
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      if (!it->is_regular_file(typeError) || it->path().extension() == kPartExtension) continue;
      const fs::path p = Normal(it->path().string());
      if (std::find(excluded.begin(), excluded.end(), p) != excluded.end()) continue;
      files.push_back(it->path());
    }
    if (ec) return false;
  }
  std::sort(files.begin(), files.end());
  return true;
}

// The zip library's file access through BinaryFile, so that an archive is
// written by the same file layer as every other file of the program.
voidpf ZCALLBACK OpenArchiveFile(voidpf, const void* name, int mode) {
  auto file = std::make_unique<BinaryFile>();
  const BinaryFile::Mode how = (mode & ZLIB_FILEFUNC_MODE_CREATE)  ? BinaryFile::Mode::kCreate
                               : (mode & ZLIB_FILEFUNC_MODE_WRITE) ? BinaryFile::Mode::kOpenExisting
                                                                   : BinaryFile::Mode::kReadOnly;
  if (!name || !file->Open(static_cast<const char*>(name), how)) return nullptr;
  return file.release();
}

uLong ZCALLBACK ReadArchiveFile(voidpf, voidpf stream, void* buffer, uLong size) {
  const std::int64_t got = static_cast<BinaryFile*>(stream)->Read(buffer, size);
  return got < 0 ? 0 : static_cast<uLong>(got);
}

uLong ZCALLBACK WriteArchiveFile(voidpf, voidpf stream, const void* buffer, uLong size) {
  return static_cast<BinaryFile*>(stream)->Write(buffer, size) ? size : 0;
}

ZPOS64_T ZCALLBACK TellArchiveFile(voidpf, voidpf stream) {
  return static_cast<ZPOS64_T>(static_cast<BinaryFile*>(stream)->Position());
}

long ZCALLBACK SeekArchiveFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<BinaryFile*>(stream);
  std::int64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file->Position();
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = file->Length();
  return file->Seek(base + static_cast<std::int64_t>(offset)) < 0 ? -1 : 0;
}

int ZCALLBACK CloseArchiveFile(voidpf, voidpf stream) {
  auto* file = static_cast<BinaryFile*>(stream);
  const bool ok = file->Sync() && file->Close();
  delete file;
  return ok ? 0 : -1;
}

int ZCALLBACK ArchiveFileError(voidpf, voidpf) { return 0; }

zipFile CreateArchive(const std::string& path) {
  zlib_filefunc64_def functions{OpenArchiveFile,  ReadArchiveFile, WriteArchiveFile,
                                TellArchiveFile,  SeekArchiveFile, CloseArchiveFile,
                                ArchiveFileError, nullptr};
  return zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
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
bool CurrentEntryName(unzFile unz, std::string& name, unz_file_info64* sizes = nullptr) {
  char buffer[kMaxEntryName];
  unz_file_info64 local{};
  unz_file_info64& info = sizes ? *sizes : local;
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

fs::path WorkingFolder(int language) {
  return fs::path(ProgramFolder()) / (std::string(kBackupPrefix) + LanguageName(language));
}

fs::path SetAsideFolder(int language) {
  return fs::path(ProgramFolder()) / (std::string(kSetAsidePrefix) + LanguageName(language));
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

void RemovePath(const fs::path& path) {
  std::error_code ec;
  if (IsFolder(path))
    DeleteFolderTree(path.string());
  else
    fs::remove(path, ec);
}

// The note that names a backup's temporary archive while it is written.
std::string PendingNotePath() { return ProgramFolder() + kPendingNote; }

// Writes every file below the folders (except the archive itself and
// temporaries) into the archive: first as "<path>.part", read back with every
// entry's CRC checked, then renamed into place. A symbolic link at the path
// stays a link: the file it names is the one written. A device or a named pipe,
// which cannot be read back, is refused. The progress window's button
// asks the cancel question. A cancelled or failed run leaves no
// temporary and an older file of the name untouched.
ArchiveResult WriteArchive(const std::string& path, const std::vector<fs::path>& folders,
                           int cancelQuestion) {
  if (IsSpecialFile(path)) return ArchiveResult::kFailed;
  const std::string archivePath = FileBehindLinks(path);
  const std::string temporary = TemporaryPathBeside(archivePath);
  std::vector<fs::path> files;
  if (!ListFiles(folders, {Normal(archivePath), Normal(temporary)}, files))
    return ArchiveResult::kFailed;
  const fs::path programFolder = fs::path(ProgramFolder());

  bool failed = !WriteFileAtomically(PendingNotePath(), Normal(temporary).string());
  bool cancelled = false;
  std::vector<std::string> names;
  std::vector<char> buffer(kCopyBufferSize);
  zipFile zip = failed ? nullptr : CreateArchive(temporary);
  if (!zip) {
    failed = true;
  } else {
    auto progress = Ui().OpenProgress("");
    progress->SetText(caption::kBackupProcessing);
    progress->SetButtonCaption(caption::kCancel);
    progress->SetRange(0, std::max<int>(1, kProgressStep * static_cast<int>(files.size())));
    progress->SetStep(kProgressStep);
    for (const fs::path& file : files) {
      if (progress->Poll() && Ui().Ask(MessageText(cancelQuestion), Buttons::kYesNo,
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
  if (!failed && !cancelled && !RenameFile(temporary, archivePath)) failed = true;
  if (failed || cancelled) RemoveFile(temporary);
  RemoveFile(PendingNotePath());
  if (cancelled) return ArchiveResult::kCancelled;
  return failed ? ArchiveResult::kFailed : ArchiveResult::kDone;
}

// Whether the backup file would replace one of the files it backs up: an
// existing file of the language folder other than a backup archive. Left out
// of the archive, which cannot hold itself, and then replaced by it, that file
// would be lost in both places.
bool ReplacesABackedUpFile(const std::string& archivePath) {
  std::error_code ec;
  if (!fs::is_regular_file(archivePath, ec)) return false;
  const fs::path rel = Normal(archivePath).lexically_relative(Normal(LanguageFolder()));
  if (rel.empty() || *rel.begin() == "..") return false;
  return AsciiLowered(rel.extension().string()) != AsciiLowered(kArchiveExtension);
}

}  // namespace

void RemoveBackupLeftovers() {
  // Only what a restore itself makes is removed: the working folder
  // "_VBK_<Language>" of each language, and a folder set aside as
  // "_VBK_old_<Language>". An archive or any other file whose name merely
  // begins with "_VBK_" stays.
  for (int language = 0; language < kLanguageCount; ++language) {
    const fs::path aside = SetAsideFolder(language);
    if (IsFolder(aside)) {
      // A folder set aside by a restore that stopped between its two moves is
      // the user's original while the folder it came from is missing: it goes
      // back, and is never deleted.
      const fs::path original = fs::path(ProgramFolder()) / LanguageName(language);
      std::error_code ec;
      if (!fs::exists(fs::symlink_status(original, ec)))
        fs::rename(aside, original, ec);
      else
        DeleteFolderTree(aside.string());
    }
    if (IsFolder(WorkingFolder(language))) DeleteFolderTree(WorkingFolder(language).string());
  }
  // The temporary archive of an interrupted backup, and its note.
  RemoveFile(PendingNotePath() + kPartExtension);
  std::string temporary;
  if (ReadWholeFile(PendingNotePath(), temporary)) {
    if (fs::path(temporary).extension() == kPartExtension) RemoveFile(temporary);
    RemoveFile(PendingNotePath());
  }
}

ArchiveResult BackupLanguageFolder(const std::string& archivePath, IArchiveHost& host) {
  if (ReplacesABackedUpFile(archivePath)) {
    ShowMessage(MessageWith(msg::kBackupOverwritesItsFolder, archivePath),
                MessageIcon::kExclamation);
    return ArchiveResult::kFailed;
  }
  if (!host.Suspend()) {
    ShowMessage(MessageWith(msg::kBackupFailed, archivePath), MessageIcon::kExclamation);
    return ArchiveResult::kFailed;
  }
  const ArchiveResult result =
      WriteArchive(archivePath, {fs::path(LanguageFolder())}, msg::kAskCancelBackup);
  host.Resume();
  if (result == ArchiveResult::kCancelled)
    ShowMessage(MessageText(msg::kBackupCanceled));
  else if (result == ArchiveResult::kFailed)
    ShowMessage(MessageWith(msg::kBackupFailed, archivePath), MessageIcon::kExclamation);
  else
    ShowMessage(MessageText(msg::kBackupDone));
  return result;
}

bool IsSafeBackupEntry(const std::string& name) {
  if (!StartsWith(name, kBackupPrefix) || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  // "_VBK_<Language>/" (the folder entry other zip tools write for it) or
  // "_VBK_<Language>/<more components>", no empty, "." or ".." component (a
  // name such as "Vol..2.wlf" is a file of the folder like any other).
  const std::string rest = name.substr(std::string_view(kBackupPrefix).size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return false;
  if (BackupEntryLanguage(name) < 0) return false;
  std::size_t start = 0;
  while (start <= rest.size()) {
    const std::size_t end = std::min(rest.find('/', start), rest.size());
    const std::string_view component = std::string_view(rest).substr(start, end - start);
    if (end < rest.size() || !component.empty()) {  // a trailing '/' marks a folder entry
      if (component.empty() || component == "." || component == "..") return false;
    }
    start = end + 1;
  }
  return true;
}

int BackupEntryLanguage(const std::string& name) {
  if (!StartsWith(name, kBackupPrefix)) return -1;
  const std::string rest = name.substr(std::string_view(kBackupPrefix).size());
  const std::string language = rest.substr(0, rest.find('/'));
  for (int i = 0; i < kLanguageCount; ++i)
    if (language == LanguageName(i) && language.size() < rest.size()) return i;
  return -1;
}

namespace {

// Unpacks the current entry; false when it cannot be written completely or
// holds more than the size it declares.
bool UnpackCurrent(unzFile unz, const fs::path& target, ZPOS64_T declaredSize,
                   std::vector<char>& buffer) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec || unzOpenCurrentFile(unz) != UNZ_OK) return false;
  File out(std::fopen(target.c_str(), "wb"));
  bool ok = static_cast<bool>(out);
  int got = 0;
  ZPOS64_T written = 0;
  while (ok &&
         (got = unzReadCurrentFile(unz, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
    written += static_cast<ZPOS64_T>(got);
    ok = written <= declaredSize && std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got),
                                                out.get()) == static_cast<std::size_t>(got);
  }
  if (got < 0) ok = false;
  if (out && std::fclose(out.release()) != 0) ok = false;
  if (unzCloseCurrentFile(unz) != UNZ_OK) ok = false;  // CRC checked here
  return ok;
}

// A language folder a restore has replaced: the former one waits set aside
// until the restored one is known to open.
struct ReplacedFolder {
  fs::path target;
  fs::path aside;
  bool hadTarget = false;
};

// Puts every working folder in place of its language folder. The language
// folder is first moved aside (as "_VBK_old_<Language>"); a failed move puts
// it back. What was replaced is added to replaced, whose set-aside folders
// stay until the caller keeps or undoes the replacement.
bool ReplaceTargets(const std::string& archivePath, std::vector<ReplacedFolder>& replaced) {
  const fs::path archive = Normal(archivePath);
  bool ok = true;
  for (int language = 0; language < kLanguageCount; ++language) {
    const fs::path from = WorkingFolder(language);
    if (!IsFolder(from)) continue;
    const fs::path target = fs::path(ProgramFolder()) / LanguageName(language);
    const fs::path aside = SetAsideFolder(language);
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
    if (hadTarget && !RenameFile(target.string(), aside.string())) {
      ok = false;
      continue;
    }
    if (!RenameFile(from.string(), target.string())) {
      ok = false;
      if (hadTarget) RenameFile(aside.string(), target.string());
      continue;
    }
    SyncPath(ProgramFolder());
    replaced.push_back({target, aside, hadTarget});
  }
  return ok;
}

// Keeps the replacement: the former folders go.
void KeepReplaced(const std::vector<ReplacedFolder>& replaced) {
  for (const ReplacedFolder& r : replaced)
    if (r.hadTarget) RemovePath(r.aside);
}

// Undoes the replacement: each former folder takes its place again.
void PutBackReplaced(const std::vector<ReplacedFolder>& replaced) {
  for (const ReplacedFolder& r : replaced) {
    RemovePath(r.target);
    if (r.hadTarget) RenameFile(r.aside.string(), r.target.string());
  }
  SyncPath(ProgramFolder());
}

ZPOS64_T FolderSize(const fs::path& folder) {
  ZPOS64_T total = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (it->is_regular_file(e)) total += it->file_size(e);
  }
  return total;
}

struct ArchiveEntry {
  std::string name;
  ZPOS64_T size = 0;
  ZPOS64_T packed = 0;
  bool safe = false;
};

// Every entry's name and sizes; false when the directory cannot be read.
bool ReadEntries(unzFile unz, std::vector<ArchiveEntry>& entries) {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(unz, &global) != UNZ_OK) return false;
  int r = unzGoToFirstFile(unz);
  for (ZPOS64_T i = 0; i < global.number_entry; ++i, r = unzGoToNextFile(unz)) {
    ArchiveEntry entry;
    unz_file_info64 info{};
    if (r != UNZ_OK || !CurrentEntryName(unz, entry.name, &info)) return false;
    // A name that is neither flagged nor well-formed as UTF-8 was written in
    // the language's code page (as a program working in that code page
    // writes it); on disk names are UTF-8.
    const int language = BackupEntryLanguage(entry.name);
    if ((info.flag & kUtf8NameFlag) == 0 && language >= 0 && !IsUtf8(entry.name))
      entry.name = ToUtf8(entry.name, LanguageCodePage(language));
    entry.size = info.uncompressed_size;
    entry.packed = info.compressed_size;
    entry.safe = IsSafeBackupEntry(entry.name);
    entries.push_back(std::move(entry));
  }
  return true;
}

// What must be said before anything is unpacked: no entry of a language
// folder (another program's archive), an entry name twice, an entry no file of
// the program can be, or too little free space for what the restore writes
// (the entries and the automatic backup of the folders it replaces). Empty
// when the archive may be restored.
std::string RefusalOf(const std::string& archivePath, const std::vector<ArchiveEntry>& entries,
                      const std::vector<int>& languages) {
  std::vector<std::string> names;
  for (const ArchiveEntry& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  const auto twice = std::adjacent_find(names.begin(), names.end());
  if (languages.empty()) return MessageWith(msg::kRestoreNoLanguageFolder, archivePath);
  if (twice != names.end())
    return MessagePrintf(msg::kRestoreDuplicateEntry, archivePath.c_str(), twice->c_str());
  ZPOS64_T needed = 0;
  for (const ArchiveEntry& e : entries) {
    if (!e.safe) continue;
    const bool packedTooTightly =
        e.size >= kRatioCheckedFrom && e.size / std::max<ZPOS64_T>(e.packed, 1) > kMaxPackingRatio;
    if (e.size > kMaxEntrySize || packedTooTightly)
      return MessagePrintf(msg::kRestoreEntryTooLarge, e.name.c_str(), archivePath.c_str());
    needed += e.size;
  }
  for (const int language : languages)
    needed += FolderSize(fs::path(ProgramFolder()) / LanguageName(language));
  needed += kSpaceMarginFixed + needed / kSpaceMarginShare;
  std::error_code ec;
  const fs::space_info space = fs::space(ProgramFolder(), ec);
  if (!ec && space.available < needed) {
    const int megabytes =
        static_cast<int>(std::min<ZPOS64_T>((needed + (1u << 20) - 1) >> 20, INT_MAX));
    return MessagePrintf(msg::kRestoreNoSpace, archivePath.c_str(), megabytes);
  }
  return {};
}

// The languages whose folders the archive replaces, in index order.
std::vector<int> RestoredLanguages(const std::vector<ArchiveEntry>& entries) {
  std::vector<int> languages;
  for (const ArchiveEntry& e : entries) {
    const int language = e.safe ? BackupEntryLanguage(e.name) : -1;
    if (language >= 0 && std::find(languages.begin(), languages.end(), language) == languages.end())
      languages.push_back(language);
  }
  std::sort(languages.begin(), languages.end());
  return languages;
}

// True when the restore may go on: for each language whose folder holds words
// (a header file that is not empty) while the archive holds no header file of
// it, the user agrees to lose them.
bool AgreesToLoseDictionaries(const std::vector<ArchiveEntry>& entries,
                              const std::vector<int>& languages) {
  for (const int language : languages) {
    const std::string name = LanguageName(language);
    const fs::path header = fs::path(ProgramFolder()) / name / (name + ".fat");
    std::error_code ec;
    const auto size = fs::file_size(header, ec);
    if (ec || size == 0) continue;
    const std::string entry = kBackupPrefix + name + "/" + name + ".fat";
    const bool inArchive = std::any_of(entries.begin(), entries.end(),
                                       [&](const ArchiveEntry& e) { return e.name == entry; });
    if (!inArchive &&
        Ui().Ask(MessagePrintf(msg::kAskRestoreWithoutDictionary, name.c_str(), name.c_str()),
                 Buttons::kYesNo, MessageIcon::kQuestion) != Answer::kYes)
      return false;
  }
  return true;
}

// Whether every language folder restored beside the current one opens: a
// folder that does not would stop every start on its language.
bool OtherLanguagesOpen(IArchiveHost& host, const std::vector<int>& languages) {
  return std::all_of(languages.begin(), languages.end(), [&host](int language) {
    return language == Program().languageIndex || host.OpensLanguage(language);
  });
}

// "before-restore-YYYYMMDD-HHMMSS.VBK" in the program folder, numbered when a
// copy of that second exists.
std::string SafetyCopyPath() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = ProgramFolder() + kSafetyCopyPrefix + stamp;
  std::string path = base + kArchiveExtension;
  for (int n = 2; fs::exists(path); ++n) path = base + "-" + std::to_string(n) + kArchiveExtension;
  return path;
}

// Keeps the newest automatic backups (their names sort by time).
void PruneSafetyCopies() {
  std::vector<fs::path> copies;
  std::error_code ec;
  for (fs::directory_iterator it(ProgramFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (StartsWith(name, kSafetyCopyPrefix) && it->path().extension() == kArchiveExtension)
      copies.push_back(it->path());
  }
  std::sort(copies.begin(), copies.end());
  for (std::size_t i = 0; i + kSafetyCopiesKept < copies.size(); ++i) fs::remove(copies[i], ec);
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
  std::string refusal;
  int skippedCount = 0;
  const fs::path programFolder(ProgramFolder());
  std::vector<char> buffer(kCopyBufferSize);
  std::vector<ArchiveEntry> entries;
  std::vector<int> languages;
  unzFile unz = unzOpen64(archivePath.c_str());
  if (!unz || !ReadEntries(unz, entries)) {
    failed = true;
  } else {
    languages = RestoredLanguages(entries);
    refusal = RefusalOf(archivePath, entries, languages);
    if (refusal.empty() && !AgreesToLoseDictionaries(entries, languages)) cancelled = true;
  }
  if (!failed && !cancelled && refusal.empty()) {
    auto progress = Ui().OpenProgress("");
    progress->SetText(caption::kRestoring);
    progress->SetButtonCaption(caption::kCancel);
    const auto count = static_cast<int>(std::min<std::size_t>(entries.size(), 1 << 26));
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
      const ArchiveEntry& entry = entries[static_cast<std::size_t>(i)];
      if (r != UNZ_OK) {
        failed = true;
        break;
      }
      if (!entry.safe) {
        ++skippedCount;
        continue;
      }
      const fs::path target = programFolder / entry.name;
      if (entry.name.back() == '/') {  // a folder entry of another zip tool
        std::error_code ec;
        fs::create_directories(target, ec);
        if (ec) failed = true;
      } else if (!UnpackCurrent(unz, target, entry.size, buffer)) {
        failed = true;
      }
      if (failed) break;
    }
  }
  if (unz) unzClose(unz);
  if (skipped) *skipped = skippedCount;

  // Before anything is replaced, the folders the restore replaces are backed
  // up into the program folder.
  // Its progress window's button stops the restore, which has replaced
  // nothing yet.
  std::string safetyCopy;
  bool safetyCopyFailed = false;
  if (!failed && !cancelled && refusal.empty()) {
    std::vector<fs::path> replaced;
    for (const int language : languages)
      if (IsFolder(programFolder / LanguageName(language)))
        replaced.push_back(programFolder / LanguageName(language));
    if (!replaced.empty()) {
      safetyCopy = SafetyCopyPath();
      const ArchiveResult copied = WriteArchive(safetyCopy, replaced, msg::kAskCancelRestore);
      cancelled = copied == ArchiveResult::kCancelled;
      safetyCopyFailed = copied == ArchiveResult::kFailed;
      if (copied == ArchiveResult::kDone) PruneSafetyCopies();
    }
  }

  ArchiveResult result = ArchiveResult::kDone;
  std::vector<ReplacedFolder> replaced;
  bool resumed = false;
  if (cancelled) {
    RemoveBackupLeftovers();
    ShowMessage(MessageText(msg::kRestoreCanceled));
    result = ArchiveResult::kCancelled;
  } else if (!refusal.empty()) {
    ShowMessage(refusal, MessageIcon::kExclamation);
    result = ArchiveResult::kFailed;
  } else if (safetyCopyFailed) {
    RemoveBackupLeftovers();
    ShowMessage(MessageWith(msg::kSafetyCopyFailed, safetyCopy), MessageIcon::kExclamation);
    result = ArchiveResult::kFailed;
  } else if (failed || !ReplaceTargets(archivePath, replaced)) {
    PutBackReplaced(replaced);
    RemoveBackupLeftovers();
    ShowMessage(MessageWith(msg::kRestoreFailed, archivePath), MessageIcon::kExclamation);
    result = ArchiveResult::kFailed;
  } else {
    resumed = true;
    if (OtherLanguagesOpen(host, languages) && host.Resume()) {
      KeepReplaced(replaced);
      std::string text = skippedCount > 0
                             ? MessagePrintf(msg::kRestoreDoneWithSkipped, skippedCount)
                             : std::string(MessageText(msg::kRestoreDone));
      if (!safetyCopy.empty()) text += "\n\n" + MessageWith(msg::kRestoreSafetyCopy, safetyCopy);
      ShowMessage(text, skippedCount > 0 ? MessageIcon::kExclamation : MessageIcon::kInformation);
    } else {
      // What was restored cannot be opened: the former folders come back.
      PutBackReplaced(replaced);
      RemoveBackupLeftovers();
      host.Resume();
      ShowMessage(MessageWith(msg::kRestoredContentUnopenable, archivePath),
                  MessageIcon::kExclamation);
      result = ArchiveResult::kFailed;
    }
  }
  if (!resumed) host.Resume();
  return result;
}

}  // namespace tallomere
