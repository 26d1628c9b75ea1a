#pragma once

// The user profile document: the program's one document, one file per
// language (<Language>/<Language>.usr). It holds the Desk, the open wordbooks,
// every study, test and print option, the display fonts and the last screen;
// in memory besides: the open study-record file, the Desk pools and the
// current word, and the modified flag.
//
// File format (little-endian, no padding). WORD = u16, DWORD = u32, String =
// length-prefixed text (dictionary/length_prefixed_text.h), String list = WORD
// count (65535: a DWORD count follows) then the Strings, Colour = DWORD
// 0x00BBGGRR, font record = CFontObject's serialised form (font_object.h).
// "From": the lowest version whose files hold the field; an older file ends
// before it and the fields after it keep their defaults. The defaults are the
// initialisers of ProfileFields below, and nowhere else.
//
//   no. field                     encoding        from  note
//    1  version                   WORD            all   always written as 63
//    2  language index            WORD            all   replaced by the current language
//    3  reserved text 1           String          all
//    4  reserved text 2           String          all
//    5  open wordbooks            String list     all
//    6  desk entries              String list     all
//    7  test flags                WORD            all
//    8  meaning display           WORD            all
//    9  extract choices from Desk WORD            all
//   10  general flags             WORD            all   bit 0 sound, bit 1 extended dictionary
//   11  test attribute            WORD            all
//   12  test style                WORD            all
//   13  study options word        DWORD           all
//   14  display item switches     WORD            21
//   15  print item flags          WORD            21
//   16  show period               WORD            21
//   17  number colour             Colour          21
//   18  background colour         Colour          21
//   19  print header              String          21
//   20  2nd show period           WORD            33
//   21  check colour              Colour          39
//   22  study wordlist name       String          39
//   23  reserved flag             WORD            39    only bit 0 kept
//   24  display fonts             30 font records 42
//   25..28 print font sizes 1, 2, 3, 8 columns  WORD  50
//   29  last screen               WORD            55
//   30  reserved word             WORD            55
//   31..34 margins left, right, top, bottom  WORD  55   millimetres
//   35  voice play repeat         WORD            62
//   36  voice play interval       WORD            63
//   37  reserved words            19 WORDs        63
//
// Nothing follows field 37. A file of length zero holds only defaults.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/command_ids.h"
#include "dictionary/study_record_file.h"
#include "profile/font_object.h"
#include "quiz/quiz_options.h"
#include "study/desk_state.h"
#include "study/study_actions.h"
#include "study/study_events.h"

namespace tallomere {

inline constexpr std::uint16_t kProfileVersion = 63;
inline constexpr int kProfileReservedWords = 19;

// The profile's 37 fields in file order, each initialised to its default.
struct ProfileFields {
  std::uint16_t version = kProfileVersion;
  std::uint16_t languageIndex = 0;
  std::string reservedText1;
  std::string reservedText2;
  std::vector<std::string> openWordbooks;  // item paths of the wordbooks shown open
  // field 6, the desk entries, is desk.entries
  std::uint16_t testFlags = 0;
  std::uint16_t meaningDisplay = 0;
  std::uint16_t extractChoicesFromDesk = 1;
  bool soundOn = true;              // field 10, bit 0
  bool dictionaryExtended = false;  // field 10, bit 1
  std::uint16_t testAttribute = cmd::kAttributeAll;
  std::uint16_t testStyle = cmd::kTest1;
  std::uint32_t studyOptions = 255;
  std::uint16_t displaySwitches = 1663;
  std::uint16_t printFlags = 575;
  std::uint16_t showPeriod = 24;
  std::uint32_t numberColour = 0xFFFFFF;
  std::uint32_t backgroundColour = 0x400000;
  std::string printHeader = "Word List Title";
  std::uint16_t showPeriod2 = 14;
  std::uint32_t checkColour = 0xFFFF7F;
  std::string studyWordlistName = "UNTITLED.WLF";
  std::uint16_t reservedFlag = 0;
  DisplayFonts fonts = [] {
    DisplayFonts defaults;
    ResetDisplayFonts(defaults);
    return defaults;
  }();
  std::array<std::uint16_t, 4> printFontSizes{18, 12, 8, 8};  // 1, 2, 3 and 8 columns
  std::uint16_t lastScreen = cmd::kDesk;
  std::uint16_t reservedWord = 0;
  std::array<std::uint16_t, 4> margins{10, 10, 10, 10};  // left, right, top, bottom
  std::uint16_t voiceRepeat = 1;
  std::uint16_t voiceInterval = 5;
  std::array<std::uint16_t, kProfileReservedWords> reservedWords{};
};

// CNorlDoc: the user profile document, one per language (LANG.usr). Like the
// other C-prefixed names, the name is kept from the program's design. The
// profile fields (ProfileFields) are read and changed directly by the screens,
// which then call SetModified().
class CNorlDoc : public ProfileFields {
 public:
  CNorlDoc() = default;
  CNorlDoc(const CNorlDoc&) = delete;
  CNorlDoc& operator=(const CNorlDoc&) = delete;

  // The test options as the fields above hold them (fields 7, 8, 9, 11, 12);
  // setting them marks the profile changed.
  StoredQuizOptions StoredTestOptions() const {
    return StoredQuizOptions{testStyle, testAttribute, testFlags, meaningDisplay,
                             extractChoicesFromDesk};
  }
  void SetStoredTestOptions(const StoredQuizOptions& stored);

  // --- In memory only: the Desk entries, pools, Desk word count, current word
  // and reload flag.
  DeskState desk;

  // Every field to its default, the Desk emptied, the current word none, the
  // study-record file closed; font slots 24..29 and the dictionary-window size
  // switch keep their values.
  void ResetToDefaults();

  // The file image of the fields (all 37, version 63).
  std::string Serialize() const;
  // Resets, then reads a file image; false when it is truncated or otherwise
  // unreadable (the fields then hold whatever was read; callers reset).
  bool Deserialize(std::string_view bytes);

  // Reads the profile; a missing file gives the defaults. A damaged or
  // unreadable file is moved aside as "<path>.damaged" (numbered when that
  // exists), which a message says, and the defaults are used; nothing is
  // written until the program saves. Then takes the current language, and
  // opens the language's study-record file. False when the path is not a file
  // or the study-record file could not be opened ("Can't open '%1' file."
  // names it).
  bool Open(const std::string& path);
  // Writes the profile atomically; false (and nothing else done) when that
  // fails. Then closes the study-record file, writes "Language"/"Idx" to the
  // settings store and clears the modified flag.
  bool Save(const std::string& path);
  bool Save() { return Save(path_); }
  const std::string& Path() const { return path_; }
  // The document's title: always the current language's name.
  std::string Title() const;

  bool IsModified() const { return modified_; }
  void SetModified(bool modified = true) { modified_ = modified; }

  StudyRecordFile& StudyRecords() { return records_; }

  // The windows' side of the study rules; nothing happens until set.
  void SetStudyEvents(IStudyEvents* events) { events_ = events ? events : &NoStudyEvents(); }
  IStudyEvents& StudyEvents() { return *events_; }
  StudyContext MakeStudyContext() { return StudyContext{records_, desk, *events_, soundOn}; }

  // The study action on a word, with its pool moves, sounds and refreshes.
  StudyRecord ApplyStudyAction(WordNumber number, StudyAction action, bool* failed = nullptr);

  // Rebuilds the Desk's words into the pools from the Desk entries.
  void RebuildDeskWords();
  // "Initialize Study Records" (confirmation, mask, progress with Stop), then
  // the rebuild of the Desk's words.
  InitializeResult InitializeStudyRecords(InitializeScope scope, const InitializeChoices& choices);

  // Backup and restore of the language folder: the profile is saved and the
  // dictionary closed around the work, then both are opened again and the
  // Desk's reload flag is left set, so the Desk screen rebuilt afterwards
  // rebuilds the pools. True when the archive was made / restored.
  bool BackupData(const std::string& archivePath);
  bool RestoreData(const std::string& archivePath);

 private:
  std::string path_;
  bool modified_ = false;
  StudyRecordFile records_;
  IStudyEvents* events_ = &NoStudyEvents();
};

}  // namespace tallomere
