#pragma once

// The program's command table: every command of the menus, keys, toolbar and
// owner notices by its 16-bit number. The profile stores some of them (the
// last screen, the test style), so the numbers never change.

#include <cstdint>

namespace tallomere::cmd {

// "&User"
inline constexpr std::uint16_t kInitializeStudyRecords = 32860;
inline constexpr std::uint16_t kFonts = 32858;
inline constexpr std::uint16_t kSound = 32849;
inline constexpr std::uint16_t kSpeakWithoutVoice = 32960;  // words without a voice
inline constexpr std::uint16_t kPrinterSetup = 57606;
inline constexpr std::uint16_t kExit = 57665;
// Words in and out of other vocabulary programs' files (numbers of their own,
// beside the Bookstand's backup and restore).
inline constexpr std::uint16_t kImportWords = 32952;
inline constexpr std::uint16_t kExportWordlist = 32953;

// "&View": the three screens and the windows beside them.
inline constexpr std::uint16_t kDesk = 32772;
inline constexpr std::uint16_t kTest = 32773;
inline constexpr std::uint16_t kStudy = 32775;
inline constexpr std::uint16_t kDictionary = 32861;
inline constexpr std::uint16_t kMemoPad = 32931;
inline constexpr std::uint16_t kLcdPanel = 32850;
inline constexpr std::uint16_t kToolbar = 59392;
inline constexpr std::uint16_t kStatusBar = 59393;

// "&Help"
inline constexpr std::uint16_t kHelpContents = 32857;
inline constexpr std::uint16_t kHowToRecordVoice = 32944;
inline constexpr std::uint16_t kHomepage = 32946;
inline constexpr std::uint16_t kAbout = 57664;

// Keys of the whole main window.
inline constexpr std::uint16_t kScreenOptions = 135;  // Alt+O
inline constexpr std::uint16_t kWordEditor = 134;     // Ctrl+E
inline constexpr std::uint16_t kVoiceRecorder = 925;  // Ctrl+W
inline constexpr std::uint16_t kCheckMark = 32816;    // Ctrl+Ins
inline constexpr std::uint16_t kMasterMark = 32817;   // Ctrl+Del
inline constexpr std::uint16_t kPlayVoice = 32892;    // F5

// "&Bookstand" (the Desk screen's popup and the tree's right-click menu).
inline constexpr std::uint16_t kEditWordlist = 32896;  // Alt+Enter
inline constexpr std::uint16_t kNewWordlist = 32916;   // Shift+Ins
inline constexpr std::uint16_t kNewWordbook = 32915;   // Ctrl+Shift+Ins
inline constexpr std::uint16_t kDelete = 32911;        // Shift+Del
inline constexpr std::uint16_t kBackup = 32950;
inline constexpr std::uint16_t kRestore = 32951;
// Commands that never had a number of their own, numbered in the free range
// between the Bookstand's.
inline constexpr std::uint16_t kRename = 32912;
inline constexpr std::uint16_t kRefreshBookstand = 32913;
inline constexpr std::uint16_t kLoadOntoDesk = 32917;    // ">>"
inline constexpr std::uint16_t kUnloadFromDesk = 32918;  // "<<"

// Study and Test screens' toolbar commands.
inline constexpr std::uint16_t kStudyOptions = 32851;
inline constexpr std::uint16_t kPrintWordlist = 32848;
inline constexpr std::uint16_t kSaveWordlist = 32877;
inline constexpr std::uint16_t kTestOptions = 32822;
inline constexpr std::uint16_t kPrintTest = 122;
inline constexpr std::uint16_t kPreviousQuestion = 32814;
inline constexpr std::uint16_t kNextQuestion = 32815;

// Choices of the Test Options dialog; the profile stores them as the test
// style and the attribute of the words asked.
inline constexpr std::uint16_t kTest1 = 32811;
inline constexpr std::uint16_t kTest2 = 32810;
inline constexpr std::uint16_t kTest3 = 32809;
inline constexpr std::uint16_t kAttributeAll = 32785;
inline constexpr std::uint16_t kAttributeLower = 32792;
inline constexpr std::uint16_t kAttributeZero = 32782;
inline constexpr std::uint16_t kAttributeCheck = 32783;
inline constexpr std::uint16_t kAttributeMaster = 32786;

// The wordlist editor's menu ("&M").
inline constexpr std::uint16_t kEditorSave = 32908;  // also the button "&S"
inline constexpr std::uint16_t kEditorSaveAs = 32903;
inline constexpr std::uint16_t kEditorOpen = 32906;
inline constexpr std::uint16_t kEditorInsertTextFile = 32905;
inline constexpr std::uint16_t kEditorSort = 32904;
inline constexpr std::uint16_t kEditorRemoveDuplicates = 32933;
inline constexpr std::uint16_t kEditorFindUnregistered = 32941;
inline constexpr std::uint16_t kEditorExit = 32909;

// Sent by the dictionary window's memo button and the mini-dictionary popup.
inline constexpr std::uint16_t kWordMemo = 824;

}  // namespace tallomere::cmd
