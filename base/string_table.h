#pragma once

// The program's string table: every message it shows in a message box or a
// question, by number. Numbers 140, 141 and from 61000 on are the message
// numbers the program has always used; the texts that never had a number of
// their own are numbered from 62000 on. Texts are kept byte for byte as the
// program shows them, odd spellings and trailing blanks included.
//
// "%1" in a text is replaced by a path or a name (MessageWith); "%d" and "%s"
// are filled printf-style (MessagePrintf).

#include <span>

namespace tallomere {

namespace msg {
inline constexpr int kTooManyWordsInFile = 140;
inline constexpr int kSpellingCannotBeRegistered = 141;
inline constexpr int kCantCreateProfile = 61204;  // "%1": profile path
inline constexpr int kCantCreateFile = 61217;     // "%1": path
inline constexpr int kCantOpenFile = 61219;       // "%1": path
inline constexpr int kCantWriteData = 61221;      // "%1": file path
inline constexpr int kCantReadWordData = 61222;   // "%s" spelling, "%d" word number
inline constexpr int kNoWordlistOnDesk = 61225;
inline constexpr int kSelectDeskItemBeforeUnloading = 61228;
inline constexpr int kAskInitializeStudyRecords = 61229;
inline constexpr int kSelectBeforeDeleting = 61233;
inline constexpr int kCantDeleteBaseWordbook = 61234;
inline constexpr int kNoWordsOnDesk = 61235;
inline constexpr int kCantFindWord = 61237;
inline constexpr int kAskSaveChangedWordlist = 61239;
inline constexpr int kAskDeleteWordlist = 61241;
inline constexpr int kAskDeleteWordbook = 61242;
inline constexpr int kSelectBeforeEditing = 61243;
inline constexpr int kCanEditWordlistOnly = 61244;
inline constexpr int kCantEditWordlistOnDesk = 61245;
inline constexpr int kSelectBeforeRenaming = 61247;
inline constexpr int kSelectBeforeLoading = 61248;
inline constexpr int kNoInitializeChoice = 61250;
inline constexpr int kAskStopProcessing = 61251;
inline constexpr int kTotalItemsProcessed = 61252;    // "%d": number of items
inline constexpr int kCantOpenVoiceDataFile = 61253;  // "%s": voice data file path
inline constexpr int kCantImportWaveFile = 61254;     // "%s": WAV file path
inline constexpr int kVoiceImportAbnormalError = 61255;
inline constexpr int kCantRegisterVoice = 61256;
inline constexpr int kCantWriteMemoFile = 61257;
inline constexpr int kAskDeleteRegisteredVoice = 61258;
inline constexpr int kAskRefreshVoiceStore = 61259;
inline constexpr int kSpellingNotProper = 61261;
inline constexpr int kSpellingAlreadyRegistered = 61262;
inline constexpr int kOutOfMemory = 61263;
inline constexpr int kAllWordsRegistered = 61264;
inline constexpr int kDictionaryFull = 61268;
inline constexpr int kFailedToRegister = 61269;
inline constexpr int kFailedToDelete = 61271;
inline constexpr int kNoMemoryForSorting = 61273;
inline constexpr int kFatSizeModified = 61274;
inline constexpr int kSelectFontItem = 61279;
inline constexpr int kAskResetFonts = 61280;
inline constexpr int kDdfTagNotFound = 61287;  // "%1": the missing tag
inline constexpr int kDdfNoWordCount = 61288;
inline constexpr int kDdfNoItems = 61289;
inline constexpr int kWaveDeviceBusy = 61290;

// Texts without a number of their own.
inline constexpr int kWriteHeaderOnlyError = 62001;  // "%s": spelling
inline constexpr int kRegistrationNotNormal = 62004;
inline constexpr int kAskRefreshDictionary = 62005;
inline constexpr int kAskImportDdfWithDefaults = 62006;
inline constexpr int kSelectItemBeforeApplying = 62007;
inline constexpr int kCantRemoveWordItem = 62008;
inline constexpr int kSelectAppliedItemBeforeRemoving = 62009;
inline constexpr int kAskSaveChangedWord = 62010;
inline constexpr int kAskDeleteWord = 62011;
inline constexpr int kSaveWordBeforeVoice = 62012;
inline constexpr int kPutCaretOnWord = 62013;
inline constexpr int kAskCancelBackup = 62014;
inline constexpr int kBackupCanceled = 62015;
inline constexpr int kBackupDone = 62016;
inline constexpr int kAskCancelRestore = 62017;
inline constexpr int kRestoreCanceled = 62018;
inline constexpr int kRestoreDone = 62019;
inline constexpr int kStudyWordlistEmpty = 62020;
inline constexpr int kAskInsertDuplicateStudyWord = 62021;
inline constexpr int kAskInsertBeforeCurrentWord = 62022;
inline constexpr int kCantSetTimer = 62023;
inline constexpr int kAskPreparePrinting = 62024;
inline constexpr int kAllWordsLearned = 62025;
inline constexpr int kNoQuestionForOptions = 62026;
inline constexpr int kCantCreateQuestion = 62027;
inline constexpr int kNoCheckMarkedWord = 62028;
inline constexpr int kNoMasterMarkedWord = 62029;
inline constexpr int kNoStudyIndexZeroWord = 62030;
inline constexpr int kChangeMeaningDisplay = 62031;
inline constexpr int kCantCreateChoices = 62032;
inline constexpr int kTooManyTestItems = 62033;
inline constexpr int kEnterQuestionCount = 62034;
inline constexpr int kSelectTestItemToDelete = 62035;
inline constexpr int kNoTestItems = 62036;
inline constexpr int kWrongTestFileExtension = 62037;
inline constexpr int kOnlySomeQuestionsGenerated = 62038;  // "%d" questions, "%d" item number
inline constexpr int kVoiceExportTrace = 62039;  // "%s" word, "%s" file, "%d" voice, "%d" start
inline constexpr int kVoiceExportError = 62040;
inline constexpr int kCantDeleteSuppliedVoice = 62041;
inline constexpr int kBackupFailed = 62042;                 // "%1": backup file path
inline constexpr int kRestoreFailed = 62043;                // "%1": backup file path
inline constexpr int kRestoreDoneWithSkipped = 62044;       // "%d": entries skipped
inline constexpr int kProfileDamaged = 62045;               // "%s" profile, "%s" copy kept aside
inline constexpr int kProfileDamagedNotKept = 62046;        // "%1": profile path
inline constexpr int kStudyRecordsShort = 62047;            // "%1": study-record file path
inline constexpr int kStudyRecordsLong = 62048;             // "%s" file, "%s" copy kept aside
inline constexpr int kRestoreDuplicateEntry = 62049;        // "%s" backup file, "%s" entry
inline constexpr int kRestoreEntryTooLarge = 62050;         // "%s" entry, "%s" backup file
inline constexpr int kRestoreNoSpace = 62051;               // "%s" backup file, "%d" megabytes
inline constexpr int kAskRestoreWithoutDictionary = 62052;  // "%s", "%s": language name
inline constexpr int kSafetyCopyFailed = 62053;             // "%1": automatic backup path
inline constexpr int kRestoreSafetyCopy = 62054;            // "%1": automatic backup path
inline constexpr int kProgramFolderInUse = 62055;           // "%1": program folder
inline constexpr int kVoiceRefreshFailed = 62056;           // "%1": voice file path
inline constexpr int kVoiceRefreshUnfinished = 62057;       // "%1": voice file path
inline constexpr int kCantWriteStudyRecord = 62058;         // "%1": study-record file path
inline constexpr int kRestoreNoLanguageFolder = 62065;      // "%1": backup file path
inline constexpr int kEditorLinesSplit = 62090;             // "%d": file lines split
inline constexpr int kIndexRebuiltAtOpen = 62100;
inline constexpr int kIndexDamaged = 62101;         // "%s" index, "%s" what, "%s" copy kept aside
inline constexpr int kIndexDamagedNotKept = 62102;  // "%s" index, "%s" what is wrong
inline constexpr int kRestoredContentUnopenable = 62103;  // "%1": backup file path
inline constexpr int kNameBookstandCannotShow = 62105;    // "%1": wordlist path
inline constexpr int kDdfWordsTooLong = 62106;      // "%d" words left out, "%s" their spellings
inline constexpr int kSoundPartMissing = 62110;     // "%1": why it could not be loaded
inline constexpr int kPrintingPartMissing = 62111;  // "%1": why it could not be loaded
inline constexpr int kCantWriteRecording = 62120;   // "%1": recording file path
inline constexpr int kSettingsNotKept = 62170;      // "%1": settings file path
inline constexpr int kBackupOverwritesItsFolder = 62320;  // "%1": backup file path
inline constexpr int kExportOverDictionary = 62440;       // "%1": chosen file path
}  // namespace msg

// One row of the string table.
struct MessageEntry {
  int id;
  const char* text;
};

// The text of a message; an empty text for an unknown number.
const char* MessageText(int id);

// The whole string table, sorted by number, each number once.
std::span<const MessageEntry> MessageTable();

// Captions, titles and progress texts the program's own windows use.
namespace caption {
inline constexpr const char* kProcessing = "Processing...";
inline constexpr const char* kArrangingDictionary = "Arranging dictionary...";
inline constexpr const char* kArrangingIndex = "Arranging index file...";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kStop = "Stop";
inline constexpr const char* kImportingWordData = "Importing word data...";    // title, DDF import
inline constexpr const char* kWordsImported = "%d words imported";             // "%d": words so far
inline constexpr const char* kExportingWordData = "Exporting word data...";    // title, DDF export
inline constexpr const char* kReadingWordEntries = "Reading word entries...";  // text file reading
inline constexpr const char* kWordsRead = "%d words read";                     // "%d": lines so far
inline constexpr const char* kBackupProcessing = "Backup Processing...";
inline constexpr const char* kRestoring = "Restoring...";
inline constexpr const char* kInitializingStudyRecord = "Initializing study record...";
inline constexpr const char* kPrintingTestFile = "Printing a test file...";
inline constexpr const char* kImportingVoiceData = "Importing voice data...";
inline constexpr const char* kRefreshingVoiceFile = "Refreshing %s...";  // "%s": voice file path
}  // namespace caption

}  // namespace tallomere
