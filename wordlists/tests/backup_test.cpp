#include "wordlists/backup.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/string_table.h"
#include "testing/file_size_limit.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"

namespace tallomere {
namespace {

namespace fs = std::filesystem;

class CountingHost final : public IArchiveHost {
 public:
  bool Suspend() override {
    ++suspended;
    return suspendResult;
  }
  bool Resume() override { return ++resumed > failingResumes; }
  bool OpensLanguage(int) override { return true; }
  int suspended = 0;
  int resumed = 0;
  bool suspendResult = true;
  int failingResumes = 0;  // the first ones cannot open the dictionary
};

std::vector<std::string> EntryNames(const std::string& archive) {
  std::vector<std::string> names;
  unzFile unz = unzOpen64(archive.c_str());
  if (!unz) return names;
  for (int r = unzGoToFirstFile(unz); r == UNZ_OK; r = unzGoToNextFile(unz)) {
    char name[1024];
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(unz, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    names.emplace_back(name);
  }
  unzClose(unz);
  return names;
}

void WriteArchive(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, data] : entries) {
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteFile("English/English.usr", "profile");
    folder_.WriteFile("English/a.wlf", "apple\r\n");
    folder_.WriteFile("English/Verbs/Irregular.wlf", "go\r\n");
    folder_.WriteFile("Japanese/Japanese.usr", "other language");
    folder_.WriteFile("NorlVoca.pat", "voices");
    archive_ = folder_.Path() + "save.VBK";
  }
  bool Exists(const std::string& relative) const { return fs::exists(folder_.Path() + relative); }
  // The automatic backups made before a restore, oldest first.
  std::vector<std::string> SafetyCopies() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_.Path())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("before-restore-", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_.Path())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("_VBK_", 0) == 0) names.push_back(name);
    }
    return names;
  }

  testing::TempProgramFolder folder_;
  testing::ScriptedUserInterface ui_;
  CountingHost host_;
  std::string archive_;
};

TEST_F(BackupTest, ABackupRestoresTheLanguageFolderAsItWas) {
  ASSERT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kDone);
  EXPECT_EQ(EntryNames(archive_),
            (std::vector<std::string>{"_VBK_English/English.usr",
                                      "_VBK_English/Verbs/Irregular.wlf", "_VBK_English/a.wlf"}));
  EXPECT_EQ(ui_.LastText(), "The current content has been successfully backed up.");
  EXPECT_EQ(ui_.Progress()[0].texts[0], "Backup Processing...");
  EXPECT_EQ(ui_.Progress()[0].buttonCaption, "Cancel");
  EXPECT_EQ(ui_.Progress()[0].high, 30);
  EXPECT_FALSE(Exists("save.VBK.part"));

  fs::remove(folder_.Path() + "English/a.wlf");
  folder_.WriteFile("English/new.wlf", "made later");
  folder_.WriteFile("_VBK_English/junk.wlf", "left over");  // an interrupted run
  int skipped = -1;
  ASSERT_EQ(RestoreBackup(archive_, host_, &skipped), ArchiveResult::kDone);
  EXPECT_EQ(skipped, 0);
  EXPECT_EQ(folder_.ReadFile("English/a.wlf"), "apple\r\n");
  EXPECT_EQ(folder_.ReadFile("English/Verbs/Irregular.wlf"), "go\r\n");
  EXPECT_FALSE(Exists("English/new.wlf"));
  EXPECT_FALSE(Exists("English/junk.wlf"));
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_EQ(folder_.ReadFile("Japanese/Japanese.usr"), "other language");
  const std::vector<std::string> copies = SafetyCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ui_.LastText(),
            "The backed-up content has been successfully restored.\n\nThe former "
            "content has been backed up to '" +
                folder_.Path() + copies[0] + "'.");
  // The copy holds the folder as it was just before: with new.wlf, without a.wlf.
  EXPECT_EQ(EntryNames(folder_.Path() + copies[0]),
            (std::vector<std::string>{"_VBK_English/English.usr",
                                      "_VBK_English/Verbs/Irregular.wlf", "_VBK_English/new.wlf"}));
  EXPECT_EQ(host_.suspended, 2);
  EXPECT_EQ(host_.resumed, 2);
}

// An archive whose name is as long as a name may be (255 bytes) is made and
// restored: its temporary "<name>.part" was too long a name, so the backup
// always failed.
TEST_F(BackupTest, AnArchiveOfTheLongestNameIsMade) {
  const std::string archive = folder_.Path() + std::string(251, 'b') + ".VBK";
  ASSERT_EQ(BackupLanguageFolder(archive, host_), ArchiveResult::kDone);
  EXPECT_EQ(EntryNames(archive).size(), 3u);
  fs::remove(folder_.Path() + "English/a.wlf");
  ASSERT_EQ(RestoreBackup(archive, host_, nullptr), ArchiveResult::kDone);
  EXPECT_EQ(folder_.ReadFile("English/a.wlf"), "apple\r\n");
  for (const auto& entry : fs::directory_iterator(folder_.Path()))
    EXPECT_NE(entry.path().extension(), ".part") << "left behind";
}

TEST_F(BackupTest, CancellingABackupKeepsTheOlderArchive) {
  folder_.WriteFile("save.VBK", "older archive");
  ui_.PressProgressButtonAtPoll(2);
  ui_.QueueAnswers({Answer::kYes});
  EXPECT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kCancelled);
  EXPECT_EQ(folder_.ReadFile("save.VBK"), "older archive");
  EXPECT_FALSE(Exists("save.VBK.part"));
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{"Cancel this backup task?",
                                                   "Backup task has been canceled."}));
  EXPECT_EQ(host_.resumed, 1);
  // "No" goes on, and the new archive replaces the old file completely.
  ui_.PressProgressButtonAtPoll(5);
  ui_.QueueAnswers({Answer::kNo});
  EXPECT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kDone);
  EXPECT_EQ(EntryNames(archive_).size(), 3u);
}

TEST_F(BackupTest, CancellingARestoreLeavesNothingBehind) {
  ASSERT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kDone);
  fs::remove(folder_.Path() + "English/a.wlf");
  ui_.ClearTexts();
  ui_.PressProgressButtonAtPoll(5);  // the backup polled 3 times; the second entry
  ui_.QueueAnswers({Answer::kYes});
  EXPECT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kCancelled);
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_FALSE(Exists("English/a.wlf"));
  EXPECT_EQ(ui_.LastText(), "Restoring task has been canceled.");
}

// After the last entry is unpacked, the former folder is backed up in a
// progress window of its own; its button still stops the restore.
TEST_F(BackupTest, StoppingTheCopyOfTheFormerFolderStopsTheRestore) {
  ASSERT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kDone);
  fs::remove(folder_.Path() + "English/a.wlf");
  ui_.ClearTexts();
  ui_.PressProgressButtonAtPoll(7);  // backup 1-3, unpacking 4-6, the copy from 7
  ui_.QueueAnswers({Answer::kYes});
  EXPECT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kCancelled);
  EXPECT_FALSE(Exists("English/a.wlf"));
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_TRUE(SafetyCopies().empty());
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{"Cancel this restoring task?",
                                                   "Restoring task has been canceled."}));
}

TEST_F(BackupTest, HostileEntriesAreSkippedAndCounted) {
  WriteArchive(archive_, {{"../evil.txt", "x"},
                          {"/tmp/tallomere-absolute.txt", "x"},
                          {"_VBK_English\\back.wlf", "x"},
                          {"plain.txt", "x"},
                          {"_VBK_NorlVoca.pat", "replaced voices"},
                          {"_VBK_English/../../evil2.txt", "x"},
                          {"_VBK_Elsewhere/x.wlf", "x"},
                          {"_VBK_English/good.wlf", "good"}});
  int skipped = 0;
  ASSERT_EQ(RestoreBackup(archive_, host_, &skipped), ArchiveResult::kDone);
  EXPECT_EQ(skipped, 7);
  EXPECT_EQ(folder_.ReadFile("English/good.wlf"), "good");
  EXPECT_FALSE(Exists("English/a.wlf"));  // the folder was replaced as a whole
  EXPECT_EQ(folder_.ReadFile("NorlVoca.pat"), "voices");
  EXPECT_FALSE(fs::exists(fs::path(folder_.Path()).parent_path().parent_path() / "evil.txt"));
  EXPECT_FALSE(fs::exists("/tmp/tallomere-absolute.txt"));
  EXPECT_FALSE(Exists("Elsewhere"));
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_TRUE(ui_.LastText().starts_with(
      "The backed-up content has been restored, but 7 entries of the backup file were skipped "
      "because their names lie outside the language folders.\n\nThe former content has been "
      "backed up to '"));
}

TEST_F(BackupTest, AnOverlongEntryNameIsSkipped) {
  // A name longer than the name buffer comes back from the zip library without
  // its terminator; it is skipped like any other name that cannot be a file here.
  WriteArchive(archive_, {{"_VBK_English/" + std::string(5000, 'a') + ".wlf", "x"},
                          {"_VBK_English/good.wlf", "good"}});
  int skipped = 0;
  ASSERT_EQ(RestoreBackup(archive_, host_, &skipped), ArchiveResult::kDone);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(folder_.ReadFile("English/good.wlf"), "good");
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(BackupTest, ABrokenEntryReplacesNothing) {
  ASSERT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kDone);
  std::string bytes = folder_.ReadFile("save.VBK");
  const std::string name = "_VBK_English/Verbs/Irregular.wlf";
  const std::size_t at = bytes.find(name);  // the local header's name; the data follows
  ASSERT_NE(at, std::string::npos);
  bytes[at + name.size() + 1] = static_cast<char>(bytes[at + name.size() + 1] ^ 0x55);
  folder_.WriteFile("save.VBK", bytes);
  fs::remove(folder_.Path() + "English/a.wlf");
  EXPECT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kFailed);
  EXPECT_FALSE(Exists("English/a.wlf"));
  EXPECT_EQ(folder_.ReadFile("English/English.usr"), "profile");
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_EQ(ui_.LastText(),
            "Restoring task has failed: '" + archive_ +
                "' could not be unpacked completely, and nothing has been replaced.");
  // Not an archive at all.
  folder_.WriteFile("save.VBK", "not a zip");
  EXPECT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kFailed);
  EXPECT_EQ(host_.resumed, 3);
}

// A restored folder that cannot be opened (its dictionary or study records)
// does not stay: the former folder takes its place again and opens as before.
TEST_F(BackupTest, ARestoreThatCannotBeOpenedPutsTheFormerFolderBack) {
  ASSERT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kDone);
  fs::remove(folder_.Path() + "English/a.wlf");
  folder_.WriteFile("English/new.wlf", "made later");
  host_.failingResumes = 2;  // the backup's, then the restored folder's
  EXPECT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kFailed);
  EXPECT_EQ(host_.resumed, 3);
  EXPECT_EQ(folder_.ReadFile("English/new.wlf"), "made later");
  EXPECT_FALSE(Exists("English/a.wlf"));
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_EQ(ui_.LastText(), MessageWith(msg::kRestoredContentUnopenable, archive_));
}

TEST_F(BackupTest, AFullDiskLeavesNoPartialArchive) {
  std::mt19937 random(7);
  std::string noise(300000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  folder_.WriteFile("English/English.son", noise);
  folder_.WriteFile("save.VBK", "older archive");
  // Writes beyond 100,000 bytes fail as on a full disk.
  {
    const testing::FileSizeLimit limit(100000);
    ASSERT_TRUE(limit.Set());
    EXPECT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kFailed);
  }
  EXPECT_FALSE(Exists("save.VBK.part"));
  EXPECT_EQ(folder_.ReadFile("save.VBK"), "older archive");
  EXPECT_EQ(ui_.LastText(), "Backup task has failed: '" + archive_ +
                                "' could not be written completely, and no backup file has been "
                                "made.");
  // A host that cannot save the profile: nothing is started.
  host_.suspendResult = false;
  EXPECT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kFailed);
  EXPECT_EQ(host_.resumed, 1);
}

TEST_F(BackupTest, AnArchiveInsideTheLanguageFolderSurvivesItsOwnRestore) {
  const std::string inside = folder_.Path() + "English/backup.VBK";
  ASSERT_EQ(BackupLanguageFolder(inside, host_), ArchiveResult::kDone);
  EXPECT_EQ(EntryNames(inside).size(), 3u);  // not itself
  ASSERT_EQ(RestoreBackup(inside, host_), ArchiveResult::kDone);
  EXPECT_TRUE(Exists("English/backup.VBK"));
  EXPECT_TRUE(Exists("English/a.wlf"));
}

TEST_F(BackupTest, AFileOfTheLanguageFolderIsNeverOverwrittenByItsBackup) {
  // Such a file would be left out of the backup (an archive cannot hold
  // itself) and then replaced by it: lost in both places.
  folder_.WriteFile("English/old.vbk", "an older backup");
  const struct {
    const char* target;
    bool refused;
    std::size_t entries;  // of the backup made
  } cases[] = {
      {"English/English.usr", true, 0},
      {"English/Verbs/Irregular.wlf", true, 0},
      {"English/old.vbk", false, 3},  // the three files, not itself
      {"English/new.VBK", false, 4},  // and the older backup
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const std::string target = folder_.Path() + c.target;
    const std::string before = Exists(c.target) ? folder_.ReadFile(c.target) : "";
    const int suspended = host_.suspended;
    const ArchiveResult result = BackupLanguageFolder(target, host_);
    if (c.refused) {
      EXPECT_EQ(result, ArchiveResult::kFailed);
      EXPECT_EQ(folder_.ReadFile(c.target), before);
      EXPECT_EQ(ui_.LastText(), MessageWith(msg::kBackupOverwritesItsFolder, target));
      EXPECT_EQ(host_.suspended, suspended);  // refused before anything was closed
    } else {
      EXPECT_EQ(result, ArchiveResult::kDone);
      EXPECT_EQ(EntryNames(target).size(), c.entries);
    }
  }
}

TEST_F(BackupTest, AnOriginalSetAsideByAnInterruptedRestoreIsPutBack) {
  // A restore that stopped after moving English aside and before moving the
  // restored copy in: the original must come back, not be cleared away.
  fs::rename(folder_.Path() + "English", folder_.Path() + "_VBK_old_English");
  folder_.WriteFile("_VBK_English/English.usr", "restored copy");
  // A set-aside copy whose folder is back in place is a superseded one.
  folder_.WriteFile("_VBK_old_Japanese/Japanese.usr", "superseded");
  RemoveBackupLeftovers();
  EXPECT_EQ(folder_.ReadFile("English/English.usr"), "profile");
  EXPECT_EQ(folder_.ReadFile("English/a.wlf"), "apple\r\n");
  EXPECT_EQ(folder_.ReadFile("Japanese/Japanese.usr"), "other language");
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(BackupTest, ArchivesWhoseNamesBeginLikeTheWorkingFoldersAreNeverDeleted) {
  // A backup named like the working folders, restored and left in place by the
  // next start's clean-up; a file "_VBK_English" is no working folder either.
  const std::string archive = folder_.Path() + "_VBK_mybackup.VBK";
  ASSERT_EQ(BackupLanguageFolder(archive, host_), ArchiveResult::kDone);
  folder_.WriteFile("_VBK_Japanese", "a user's file");
  fs::remove(folder_.Path() + "English/a.wlf");
  ASSERT_EQ(RestoreBackup(archive, host_), ArchiveResult::kDone);
  EXPECT_TRUE(Exists("English/a.wlf"));
  RemoveBackupLeftovers();
  EXPECT_TRUE(Exists("_VBK_mybackup.VBK"));
  EXPECT_EQ(folder_.ReadFile("_VBK_Japanese"), "a user's file");
  EXPECT_FALSE(Exists("mybackup.VBK"));
  EXPECT_TRUE(Exists("Japanese/Japanese.usr"));
}

// Names without the UTF-8 flag, as a program working in the language's code
// page writes them, land under their UTF-8 names; unflagged names that are
// UTF-8 already stay as they are.
TEST_F(BackupTest, NamesInTheLanguagesCodePageAreRestoredUnderTheirUtf8Names) {
  WriteArchive(archive_, {{"_VBK_English/English.usr", "profile"},
                          {"_VBK_English/Gr\xFCn.wlf", "apple\r\n"},
                          {"_VBK_English/W\xC3\xB6rter/Obst.wlf", "pear\r\n"},
                          {"_VBK_Korean/\xB4\xDC\xBE\xEE.wlf", "word\r\n"}});
  ASSERT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kDone);
  EXPECT_EQ(folder_.ReadFile("English/Gr\xC3\xBCn.wlf"), "apple\r\n");
  EXPECT_EQ(folder_.ReadFile("English/W\xC3\xB6rter/Obst.wlf"), "pear\r\n");
  EXPECT_EQ(folder_.ReadFile("Korean/\xEB\x8B\xA8\xEC\x96\xB4.wlf"), "word\r\n");
}

// A stored entry written raw, so that its directory can declare any size.
void WriteRawEntry(zipFile zip, const std::string& name, const std::string& stored,
                   ZPOS64_T declaredSize) {
  zip_fileinfo info{};
  ASSERT_EQ(zipOpenNewFileInZip2_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0,
                                    1, 1),
            ZIP_OK);
  zipWriteInFileInZip(zip, stored.data(), static_cast<unsigned>(stored.size()));
  zipCloseFileInZipRaw64(
      zip, declaredSize,
      crc32(0, reinterpret_cast<const Bytef*>(stored.data()), static_cast<uInt>(stored.size())));
}

TEST_F(BackupTest, ArchivesBeyondWhatTheProgramWritesAreRefusedBeforeUnpacking) {
  struct Case {
    const char* name;
    std::function<void(zipFile)> entries;
    const char* message;
  };
  const Case cases[] = {
      {"an entry of 1 GiB",
       [](zipFile zip) { WriteRawEntry(zip, "_VBK_English/bomb.wlf", "stored", 1ull << 30); },
       "is larger than any file of the program can be"},
      {"packed beyond deflate's ratio",
       [](zipFile zip) {
         WriteRawEntry(zip, "_VBK_English/bomb.wlf", std::string(100, 'x'), 8ull << 20);
       },
       "is larger than any file of the program can be"},
      {"a name twice",
       [](zipFile zip) {
         WriteRawEntry(zip, "_VBK_English/a.wlf", "one", 3);
         WriteRawEntry(zip, "_VBK_English/a.wlf", "two", 3);
       },
       "holds the entry '_VBK_English/a.wlf' twice"},
      {"no entry of a language folder",
       [](zipFile zip) {
         WriteRawEntry(zip, "holiday/photo.jpg", "jpeg", 4);
         WriteRawEntry(zip, "_VBK_Other/a.wlf", "other", 5);
       },
       "holds no backed-up language folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zipFile zip = zipOpen64(archive_.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    c.entries(zip);
    zipClose(zip, nullptr);
    EXPECT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kFailed);
    EXPECT_NE(ui_.LastText().find(c.message), std::string::npos) << ui_.LastText();
    EXPECT_EQ(folder_.ReadFile("English/a.wlf"), "apple\r\n");
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_TRUE(SafetyCopies().empty());
  }
  // An entry holding more than it declares stops the restore while unpacking.
  zipFile zip = zipOpen64(archive_.c_str(), APPEND_STATUS_CREATE);
  WriteRawEntry(zip, "_VBK_English/a.wlf", std::string(5000, 'y'), 10);
  zipClose(zip, nullptr);
  EXPECT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kFailed);
  EXPECT_EQ(folder_.ReadFile("English/a.wlf"), "apple\r\n");
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(BackupTest, AnArchiveWithoutTheDictionaryAsksBeforeTheWordsAreReplaced) {
  folder_.WriteFile("English/English.fat", std::string(60, 'w'));  // one word
  WriteArchive(archive_, {{"_VBK_English/English.usr", "only the profile"}});
  ui_.QueueAnswers({Answer::kNo});
  EXPECT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kCancelled);
  EXPECT_NE(ui_.Texts()[0].find("holds no dictionary of English"), std::string::npos);
  EXPECT_EQ(folder_.ReadFile("English/English.fat"), std::string(60, 'w'));
  EXPECT_TRUE(SafetyCopies().empty());
  ui_.QueueAnswers({Answer::kYes});
  EXPECT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kDone);
  EXPECT_FALSE(Exists("English/English.fat"));
  EXPECT_EQ(folder_.ReadFile("English/English.usr"), "only the profile");
  // The words are in the automatic backup.
  ASSERT_EQ(SafetyCopies().size(), 1u);
  const std::vector<std::string> names = EntryNames(folder_.Path() + SafetyCopies()[0]);
  EXPECT_NE(std::find(names.begin(), names.end(), "_VBK_English/English.fat"), names.end());
}

TEST_F(BackupTest, TheNewestFiveAutomaticBackupsAreKept) {
  for (int i = 1; i <= 6; ++i)
    folder_.WriteFile("before-restore-20000101-00000" + std::to_string(i) + ".VBK", "old");
  ASSERT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kDone);
  ASSERT_EQ(RestoreBackup(archive_, host_), ArchiveResult::kDone);
  const std::vector<std::string> copies = SafetyCopies();
  ASSERT_EQ(copies.size(), 5u);
  EXPECT_EQ(copies[0], "before-restore-20000101-000003.VBK");
  EXPECT_EQ(copies[4].substr(0, 17), "before-restore-20");
  EXPECT_NE(copies[4], "before-restore-20000101-000006.VBK");
}

TEST_F(BackupTest, LeftoversOfInterruptedWritesAreNeverBackedUpAndAreRemoved) {
  folder_.WriteFile("English/English.usr.part", "half a profile");
  folder_.WriteFile("English/Verbs/v.wlf.part", "half a wordlist");
  ASSERT_EQ(BackupLanguageFolder(archive_, host_), ArchiveResult::kDone);
  EXPECT_EQ(EntryNames(archive_).size(), 3u);
  // The temporary archive of a backup killed while it was written, named by
  // its note, goes at the next clean-up; nothing else of that name does.
  folder_.WriteFile("elsewhere/new.VBK.part", "half an archive");
  folder_.WriteFile("backup.pending", folder_.Path() + "elsewhere/new.VBK.part");
  RemoveBackupLeftovers();
  EXPECT_FALSE(Exists("elsewhere/new.VBK.part"));
  EXPECT_FALSE(Exists("backup.pending"));
  EXPECT_TRUE(Exists("save.VBK"));
}

TEST(BackupEntryTest, SafeNames) {
  testing::TempProgramFolder folder;
  EXPECT_TRUE(IsSafeBackupEntry("_VBK_English/English.usr"));
  EXPECT_TRUE(IsSafeBackupEntry("_VBK_Korean/Book/Sub/x.wlf"));
  EXPECT_TRUE(IsSafeBackupEntry("_VBK_English/Book/"));
  EXPECT_TRUE(IsSafeBackupEntry("_VBK_English/"));  // the folder entry of `zip -r`
  // Two dots inside a name climb nowhere: the wordlist was lost at its restore.
  EXPECT_TRUE(IsSafeBackupEntry("_VBK_English/a..b"));
  EXPECT_TRUE(IsSafeBackupEntry("_VBK_English/Etc.../Vol..2.wlf"));
  for (const char* bad :
       {"_VBK_English", "_VBK_/", "_VBK_English//x", "_VBK_English/./x", "_VBK_english/x",
        "x/_VBK_English/y", "_VBK_English/../x", "_VBK_English/x/..", "_VBK_English/x/../../y"})
    EXPECT_FALSE(IsSafeBackupEntry(bad)) << bad;
}

}  // namespace
}  // namespace tallomere
