#include "profile/norl_doc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "base/language.h"
#include "base/settings_store.h"
#include "dictionary/word_store.h"
#include "testing/scripted_user_interface.h"
#include "testing/temp_program_folder.h"

namespace tallomere {
namespace {

// A version-63 profile of defaults: fields 1..13 take 26 bytes, 14..23 51
// bytes, the 30 font records 884 (34 bytes for each of the 16 records of
// "Times New Roman", 25 for each "Pronun", 24 for each "Arial"), 25..37 62.
constexpr std::size_t kDefaultProfileSize = 26 + 51 + 884 + 62;

std::uint16_t WordAt(const std::string& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                    (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

// Every field away from its default, the long forms of a string and a list
// included.
void FillNonDefault(CNorlDoc& doc) {
  doc.languageIndex = 1;
  doc.reservedText1 = "r1";
  doc.reservedText2 = std::string(70000, 'x');  // longer than 65533: 32-bit length
  for (int i = 0; i < 70000; ++i) doc.openWordbooks.push_back("English\\" + std::to_string(i));
  doc.desk.entries = {"English\\Basic", "English\\a.wlf"};
  doc.testFlags = 15;
  doc.meaningDisplay = 2;
  doc.extractChoicesFromDesk = 0;
  doc.soundOn = false;
  doc.dictionaryExtended = true;
  doc.testAttribute = 32786;
  doc.testStyle = 32812;
  doc.studyOptions = 0x8401;
  doc.displaySwitches = 1;
  doc.printFlags = 2;
  doc.showPeriod = 3;
  doc.numberColour = 4;
  doc.backgroundColour = 5;
  doc.printHeader = "My List";
  doc.showPeriod2 = 6;
  doc.checkColour = 7;
  doc.studyWordlistName = "STUDY.WLF";
  doc.reservedFlag = 1;
  doc.fonts[0].faceName = "Courier";
  doc.fonts[0].italic = 1;
  doc.fonts[29].pointSize = 99;
  doc.printFontSizes = {1, 2, 3, 4};
  doc.lastScreen = cmd::kTest;
  doc.reservedWord = 8;
  doc.margins = {11, 12, 13, 14};
  doc.voiceRepeat = 9;
  doc.voiceInterval = 10;
  doc.reservedWords[18] = 0xBEEF;
}

class NorlDocTest : public ::testing::Test {
 protected:
  testing::TempProgramFolder folder_;
  testing::ScriptedUserInterface ui_;
  CNorlDoc doc_;
};

TEST_F(NorlDocTest, DefaultsMakeAComplete63FileOfKnownLayout) {
  const std::string bytes = doc_.Serialize();
  ASSERT_EQ(bytes.size(), kDefaultProfileSize);
  // version, language, two empty texts, two empty lists
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x3F\x00\x00\x00\x00\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(WordAt(bytes, 14), 1);      // extract choices from the Desk
  EXPECT_EQ(WordAt(bytes, 16), 1);      // general flags: sound on
  EXPECT_EQ(WordAt(bytes, 18), 32785);  // test attribute
  EXPECT_EQ(WordAt(bytes, 20), 32811);  // test style
  EXPECT_EQ(bytes.substr(22, 4), std::string("\xFF\x00\x00\x00", 4));  // study options
  EXPECT_EQ(WordAt(bytes, 26), 1663);
  EXPECT_EQ(bytes.substr(40, 16), std::string("\x0FWord List Title"));
  // font record 0: height -35, weight 700, not italic, not underlined, colour
  // 0x800000, "Times New Roman", 260
  EXPECT_EQ(bytes.substr(77, 34), std::string("\xDD\xFF\xFF\xFF\xBC\x02\x00\x00\x00\x00"
                                              "\x00\x00\x80\x00\x0FTimes New Roman\x04\x01\x00\x00",
                                              34));
  EXPECT_EQ(WordAt(bytes, kDefaultProfileSize - 62 + 8), 32772);  // last screen
}

TEST_F(NorlDocTest, EveryFieldRoundTripsWithTheLongForms) {
  FillNonDefault(doc_);
  const std::string bytes = doc_.Serialize();
  CNorlDoc read;
  ASSERT_TRUE(read.Deserialize(bytes));
  EXPECT_EQ(read.Serialize(), bytes);
  EXPECT_EQ(read.openWordbooks.size(), 70000u);
  EXPECT_EQ(read.reservedText2.size(), 70000u);
  EXPECT_FALSE(read.soundOn);
  EXPECT_TRUE(read.dictionaryExtended);
  EXPECT_EQ(read.desk.entries, doc_.desk.entries);
  EXPECT_EQ(read.fonts[29].pointSize, 99);
}

TEST_F(NorlDocTest, EveryTruncatedPrefixFailsToRead) {
  doc_.desk.entries = {"English\\a.wlf"};
  const std::string bytes = doc_.Serialize();
  CNorlDoc read;
  for (std::size_t n = 1; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(read.Deserialize(std::string_view(bytes).substr(0, n)));
  }
  EXPECT_TRUE(read.Deserialize(""));  // an empty file holds defaults
  EXPECT_TRUE(read.Deserialize(bytes + "trailing"));
}

TEST_F(NorlDocTest, OlderVersionsEndBeforeTheirGate) {
  const std::uint16_t versions[] = {20, 32, 38, 41, 49, 54, 61, 62};
  CNorlDoc full;
  FillNonDefault(full);
  full.openWordbooks = {"E"};
  full.reservedText2 = "";
  std::string image = full.Serialize();
  for (const std::uint16_t version : versions) {
    SCOPED_TRACE(version);
    image[0] = static_cast<char>(version);
    CNorlDoc read;
    ASSERT_TRUE(read.Deserialize(image));
    EXPECT_EQ(read.studyOptions, 0x8401u);  // field 13 is always there
    EXPECT_EQ(read.displaySwitches, version <= 20 ? 1663 : 1);
    EXPECT_EQ(read.printHeader, version <= 20 ? "Word List Title" : "My List");
    EXPECT_EQ(read.showPeriod2, version <= 32 ? 14 : 6);
    EXPECT_EQ(read.studyWordlistName, version <= 38 ? "UNTITLED.WLF" : "STUDY.WLF");
    EXPECT_EQ(read.fonts[0].faceName, version <= 41 ? "Times New Roman" : "Courier");
    EXPECT_EQ(read.printFontSizes[0], version < 50 ? 18 : 1);
    EXPECT_EQ(read.margins[3], version < 55 ? 10 : 14);
    EXPECT_EQ(read.voiceRepeat, version < 62 ? 1 : 9);
    EXPECT_EQ(read.voiceInterval, 5);
    EXPECT_EQ(read.reservedWords[18], 0);
  }
  // A version-20 file ends after field 13: 26 bytes of defaults and empty lists.
  std::string v20 = CNorlDoc().Serialize().substr(0, 26);
  v20[0] = 20;
  CNorlDoc read;
  EXPECT_TRUE(read.Deserialize(v20));
  EXPECT_EQ(read.Serialize().size(), kDefaultProfileSize);
}

TEST_F(NorlDocTest, ReadingSplitsTheFlagsCutsFacesAndTakesWideTexts) {
  CNorlDoc doc;
  doc.fonts[3].faceName = std::string(40, 'F');  // longer than the file's readers keep
  doc.reservedFlag = 0xFFFF;
  std::string image = doc.Serialize();
  image[16] = static_cast<char>(0xFE);  // general flags: every bit but sound
  image[17] = static_cast<char>(0xFF);
  // Field 3 in the 16-bit-character form: 0xFF, 0xFFFE, count 2, "Hi".
  image.replace(4, 1, std::string("\xFF\xFE\xFF\x02H\0i\0", 8));
  CNorlDoc read;
  ASSERT_TRUE(read.Deserialize(image));
  EXPECT_EQ(read.reservedText1, "Hi");
  EXPECT_FALSE(read.soundOn);
  EXPECT_TRUE(read.dictionaryExtended);
  EXPECT_EQ(read.fonts[3].faceName, std::string(31, 'F'));
  EXPECT_EQ(read.reservedFlag, 1);
  const std::string written = read.Serialize();
  EXPECT_EQ(written[4], '\x02');          // written back in the 8-bit form
  EXPECT_EQ(WordAt(written, 16 + 2), 2);  // general flags rebuilt from the two switches
}

TEST_F(NorlDocTest, VoiceRepeatAndIntervalOutsideTheirRangesAreReadAsTheDefaults) {
  struct Case {
    std::uint16_t repeat, interval, readRepeat, readInterval;
  };
  for (const Case c : {Case{30, 50, 30, 50}, Case{31, 51, 1, 5}, Case{40, 60, 1, 5},
                       Case{0, 0, 0, 0}, Case{65535, 65535, 1, 5}}) {
    SCOPED_TRACE(c.repeat);
    CNorlDoc doc;
    doc.voiceRepeat = c.repeat;
    doc.voiceInterval = c.interval;
    CNorlDoc read;
    ASSERT_TRUE(read.Deserialize(doc.Serialize()));
    EXPECT_EQ(read.voiceRepeat, c.readRepeat);
    EXPECT_EQ(read.voiceInterval, c.readInterval);
    // The next save writes what was read: fields 35 and 36 stand before the
    // 19 reserved words at the end.
    const std::string written = read.Serialize();
    const std::size_t end = written.size() - 2 * kProfileReservedWords;
    EXPECT_EQ(WordAt(written, end - 4), c.readRepeat);
    EXPECT_EQ(WordAt(written, end - 2), c.readInterval);
  }
}

TEST_F(NorlDocTest, ResetKeepsTheSpareFontsAndTheDictionarySize) {
  doc_.fonts[0].height = 1;
  doc_.fonts[25].faceName = "Spare";
  doc_.dictionaryExtended = true;
  doc_.soundOn = false;
  doc_.desk.entries = {"English\\a.wlf"};
  doc_.desk.pools[3] = {1, 2};
  doc_.desk.wordCount = 2;
  doc_.desk.currentWord = 1;
  doc_.ResetToDefaults();
  EXPECT_EQ(doc_.fonts[0], DefaultDisplayFont(0));
  EXPECT_EQ(doc_.fonts[25].faceName, "Spare");
  EXPECT_TRUE(doc_.dictionaryExtended);
  EXPECT_TRUE(doc_.soundOn);
  EXPECT_TRUE(doc_.desk.entries.empty());
  EXPECT_TRUE(doc_.desk.pools[3].empty());
  EXPECT_EQ(doc_.desk.wordCount, 0);
  EXPECT_EQ(doc_.desk.currentWord, kNoWord);
}

TEST_F(NorlDocTest, OpenTakesTheLanguageAndSaveWritesItEverywhere) {
  testing::TempProgramFolder korean(kKorean);
  const std::string path = LanguageFile(".usr");
  CNorlDoc doc;
  ASSERT_TRUE(doc.Open(path));  // missing: created empty
  EXPECT_EQ(doc.languageIndex, kKorean);
  EXPECT_EQ(doc.Title(), "Korean");
  EXPECT_TRUE(doc.StudyRecords().IsOpen());
  EXPECT_EQ(std::filesystem::file_size(LanguageFile(".smk")), 240000u);
  doc.SetModified();
  ASSERT_TRUE(doc.Save());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(doc.StudyRecords().IsOpen());
  EXPECT_EQ(Settings().ReadInt("Language", "Idx", -1), kKorean);
  const std::string bytes = korean.ReadFile("Korean/Korean.usr");
  EXPECT_EQ(bytes.size(), kDefaultProfileSize);
  EXPECT_EQ(WordAt(bytes, 2), kKorean);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// The profile is written under a temporary name and renamed into place, so a
// write gives the file a new inode.
TEST_F(NorlDocTest, OnlyASaveOfChangedBytesWritesTheFile) {
  const std::string path = LanguageFile(".usr");
  auto inode = [&path] {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  ASSERT_TRUE(doc_.Open(path));
  ASSERT_TRUE(doc_.Save());
  const ino_t written = inode();
  ASSERT_NE(written, 0u);

  ASSERT_TRUE(doc_.Open(path));
  doc_.SetModified();
  ASSERT_TRUE(doc_.Save());
  EXPECT_EQ(inode(), written);
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_FALSE(doc_.StudyRecords().IsOpen());

  ASSERT_TRUE(doc_.Open(path));
  doc_.desk.entries = {"English\\a.wlf"};
  ASSERT_TRUE(doc_.Save());
  EXPECT_NE(inode(), written);
  CNorlDoc reopened;
  ASSERT_TRUE(reopened.Open(path));
  EXPECT_EQ(reopened.desk.entries, (std::vector<std::string>{"English\\a.wlf"}));
}

// The profile written at a close keeps the permissions of the one it
// replaces: a private or read-only profile became 0644.
TEST_F(NorlDocTest, ASaveKeepsTheProfilesPermissions) {
  const std::string path = LanguageFile(".usr");
  for (const mode_t mode : {mode_t{0600}, mode_t{0400}}) {
    ASSERT_TRUE(doc_.Open(path));
    ASSERT_TRUE(doc_.Save());
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(doc_.Open(path));
    doc_.desk.entries = {"English\\" + std::to_string(mode) + ".wlf"};
    ASSERT_TRUE(doc_.Save());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    CNorlDoc reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.desk.entries, doc_.desk.entries);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  }
}

TEST_F(NorlDocTest, ADamagedProfileIsKeptAsideAndOnlyASaveWritesANewOne) {
  CNorlDoc full;
  FillNonDefault(full);
  full.openWordbooks.clear();
  const std::string image = full.Serialize();
  // Cut inside field 19, the print header; then a second damaged file, which
  // must not overwrite the first copy.
  const std::string cut = image.substr(0, image.find("My List") + 3);
  const std::string path = LanguageFile(".usr");
  for (const char* aside : {"English/English.usr.damaged", "English/English.usr.damaged.2"}) {
    SCOPED_TRACE(aside);
    folder_.WriteFile("English/English.usr", cut);
    ui_.ClearTexts();
    CNorlDoc doc;
    ASSERT_TRUE(doc.Open(path));
    EXPECT_EQ(folder_.ReadFile(aside), cut);
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing written yet
    EXPECT_EQ(doc.printHeader, "Word List Title");
    EXPECT_TRUE(doc.desk.entries.empty());
    ASSERT_EQ(ui_.Texts().size(), 1u);
    EXPECT_NE(ui_.LastText().find(folder_.Path() + aside), std::string::npos);
    EXPECT_TRUE(doc.Save());
    EXPECT_EQ(folder_.ReadFile("English/English.usr").size(), kDefaultProfileSize);
  }
  // A missing profile opens silently with the defaults.
  ui_.ClearTexts();
  std::filesystem::remove(path);
  CNorlDoc fresh;
  EXPECT_TRUE(fresh.Open(path));
  EXPECT_TRUE(ui_.Texts().empty());
}

// A folder where the profile or the study-record file should be can never be
// used: Open fails, says which file it is, and leaves the folder alone.
TEST_F(NorlDocTest, AFolderInPlaceOfItsFilesFailsWithAMessage) {
  for (const char* name : {"English/English.usr", "English/English.smk"}) {
    SCOPED_TRACE(name);
    const std::string folder = folder_.Path() + name;
    std::filesystem::create_directories(folder + "/x");
    ui_.ClearTexts();
    CNorlDoc doc;
    EXPECT_FALSE(doc.Open(LanguageFile(".usr")));
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Can't open '" + folder + "' file."});
    EXPECT_FALSE(doc.StudyRecords().IsOpen());
    EXPECT_TRUE(std::filesystem::exists(folder + "/x"));
    std::filesystem::remove_all(folder);
  }
}

TEST_F(NorlDocTest, AFailedSaveChangesNothing) {
  ASSERT_TRUE(doc_.Open(LanguageFile(".usr")));
  doc_.SetModified();
  Settings().WriteInt("Language", "Idx", 3);
  EXPECT_FALSE(doc_.Save(folder_.Path() + "missing/English.usr"));
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_TRUE(doc_.StudyRecords().IsOpen());
  EXPECT_EQ(Settings().ReadInt("Language", "Idx", -1), 3);
}

TEST_F(NorlDocTest, DeskEntriesOfMissingFilesOpenFine) {
  CNorlDoc saved;
  saved.desk.entries = {"English\\gone.wlf"};
  folder_.WriteFile("English/English.usr", saved.Serialize());
  ASSERT_TRUE(doc_.Open(LanguageFile(".usr")));
  EXPECT_EQ(doc_.desk.entries, (std::vector<std::string>{"English\\gone.wlf"}));
}

TEST_F(NorlDocTest, BackupAndRestoreSaveTheProfileAndOpenItAgain) {
  ASSERT_EQ(OpenDictionary(true), 0);
  ASSERT_TRUE(doc_.Open(LanguageFile(".usr")));
  doc_.desk.entries = {"English\\a.wlf"};
  doc_.desk.reloadNeeded = false;
  const std::string archive = folder_.Path() + "b.VBK";
  ASSERT_TRUE(doc_.BackupData(archive));
  EXPECT_TRUE(doc_.StudyRecords().IsOpen());
  EXPECT_TRUE(IsDictionaryOpen());
  EXPECT_TRUE(doc_.desk.reloadNeeded);
  EXPECT_EQ(doc_.desk.entries, (std::vector<std::string>{"English\\a.wlf"}));  // saved first

  doc_.desk.entries.clear();
  doc_.printHeader = "changed after the backup";
  ASSERT_TRUE(doc_.RestoreData(archive));
  EXPECT_EQ(doc_.desk.entries, (std::vector<std::string>{"English\\a.wlf"}));
  EXPECT_EQ(doc_.printHeader, "Word List Title");
  EXPECT_TRUE(doc_.StudyRecords().IsOpen());
  EXPECT_TRUE(IsDictionaryOpen());
  CloseDictionary(true);
}

}  // namespace
}  // namespace tallomere
