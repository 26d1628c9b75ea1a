#pragma once

// Backup and restore of a language folder as a ZIP archive (".VBK").
//
// Archive: one entry per file of the language folder, at any depth, no folder
// entries, no password. Entry name: "_VBK_" + the file's path relative to the
// program folder with '/' between the components (UTF-8, flagged so), e.g.
// _VBK_English/English.usr, _VBK_English/Verbs/Irregular.wlf. Entries come in
// path order.
//
// Restore unpacks every entry into the program folder under its entry name, so
// a language folder first comes out as "_VBK_" + its name beside the real one,
// and replaces the real one only when everything was unpacked.

#include <string>

namespace tallomere {

inline constexpr const char* kBackupPrefix = "_VBK_";
// A folder a restore replaces waits under this prefix until the restored copy
// has taken its place.
inline constexpr const char* kSetAsidePrefix = "_VBK_old_";

// The program around the work: Suspend saves the profile and closes the
// dictionary, so every file of the language folder is complete and closed
// (false: the work does not start); Resume opens both again (false when the
// dictionary, the profile or the study records could not be opened; the
// dictionary is then left closed). A restore also asks, while the current
// folder is closed, whether the dictionary, the profile and the study records
// of every other language folder it replaced open (false once their failure
// was shown).
class IArchiveHost {
 public:
  virtual ~IArchiveHost() = default;
  virtual bool Suspend() = 0;
  virtual bool Resume() = 0;
  virtual bool OpensLanguage(int language) = 0;
};

enum class ArchiveResult { kDone, kCancelled, kFailed };

// Writes the archive of the current language folder. The archive is written
// under a temporary name, read back with every entry's CRC checked, and only
// then put in place of an existing file of the chosen name; a cancelled or
// failed backup leaves no partial archive (and an older file of that name
// untouched). Shows the final message.
ArchiveResult BackupLanguageFolder(const std::string& archivePath, IArchiveHost& host);

// Restores the language folders an archive holds. An entry name that is not
// flagged as UTF-8 and is not UTF-8 is read in its language's code page.
// Entries whose names are not safe (absolute, holding ".." or '\', not
// beginning with "_VBK_" followed by a language folder) are skipped and
// counted. Refused before anything is unpacked: an entry name twice, an entry
// larger or packed more tightly than a file of the program can be, too little
// free space. When a language folder holds words and the archive has no header
// file for it, the user is asked first. Before a language folder is replaced,
// the folders to be replaced are written to
// "before-restore-YYYYMMDD-HHMMSS.VBK" in the program folder (the newest five
// kept), which the final message names. When any entry cannot be unpacked no
// folder is replaced; when the dictionary, the profile or the study records
// of a language folder replaced, the current one or another, cannot be opened
// after the replacement, the former folders are put back. Shows the final message;
// skipped receives the count.
ArchiveResult RestoreBackup(const std::string& archivePath, IArchiveHost& host,
                            int* skipped = nullptr);

// The entry name checks of restore; true when the entry may be unpacked.
bool IsSafeBackupEntry(const std::string& name);
// The language index of an entry "_VBK_<Language>/...", or -1.
int BackupEntryLanguage(const std::string& name);

// Removes what an interrupted restore or backup left in the program folder:
// the working folders "_VBK_<Language>", a language folder set aside (put back
// when its place is empty), and the temporary archive of a backup. Nothing
// else is touched, whatever its name.
void RemoveBackupLeftovers();

}  // namespace tallomere
