/*
 * Checks the table of message texts and the lookup by number: the order of the rows, a text for
 * each listed name, the exact wording of some texts, the result for unknown numbers and the
 * placeholders used. The order and placeholder tests walk the whole table and so cover a new row
 * at once. The lists of names and of known texts are kept by hand, so a new message is covered
 * there only after it has been added.
 */
#include "base/string_table.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tallomere {
namespace {

TEST(StringTable, NumbersAscendOnceEachAndEveryRowIsFound) {
  const auto table = MessageTable();
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(table.empty());
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].id);
    // The first row has no predecessor, and i - 1 would wrap around to a huge index at 0.
    if (i > 0) {
      EXPECT_LT(table[i - 1].id, table[i].id) << "out of order or repeated";
    }
    // Stops the test on a null text, since building a string_view from a null pointer is
    // undefined.
    ASSERT_NE(table[i].text, nullptr);
    EXPECT_NE(std::string_view(table[i].text), "");
    // The lookup halves the table, so an unsorted row would be missed here.
    EXPECT_EQ(MessageText(table[i].id), table[i].text);
  }
}

TEST(StringTable, EveryNamedMessageHasItsText) {
  constexpr int kNamed[] = {
      msg::kTooManyWordsInFile,
      msg::kSpellingCannotBeRegistered,
      msg::kCantCreateProfile,
      msg::kCantCreateFile,
      msg::kCantOpenFile,
      msg::kCantWriteData,
      msg::kCantReadWordData,
      msg::kNoWordlistOnDesk,
      msg::kSelectDeskItemBeforeUnloading,
      msg::kAskInitializeStudyRecords,
      msg::kSelectBeforeDeleting,
      msg::kCantDeleteBaseWordbook,
      msg::kNoWordsOnDesk,
      msg::kCantFindWord,
      msg::kAskSaveChangedWordlist,
      msg::kAskDeleteWordlist,
      msg::kAskDeleteWordbook,
      msg::kSelectBeforeEditing,
      msg::kCanEditWordlistOnly,
      msg::kCantEditWordlistOnDesk,
      msg::kSelectBeforeRenaming,
      msg::kSelectBeforeLoading,
      msg::kNoInitializeChoice,
      msg::kAskStopProcessing,
      msg::kTotalItemsProcessed,
      msg::kCantOpenVoiceDataFile,
      msg::kCantImportWaveFile,
      msg::kVoiceImportAbnormalError,
      msg::kCantRegisterVoice,
      msg::kCantWriteMemoFile,
      msg::kAskDeleteRegisteredVoice,
      msg::kAskRefreshVoiceStore,
      msg::kSpellingNotProper,
      msg::kSpellingAlreadyRegistered,
      msg::kOutOfMemory,
      msg::kAllWordsRegistered,
      msg::kDictionaryFull,
      msg::kFailedToRegister,
      msg::kFailedToDelete,
      msg::kNoMemoryForSorting,
      msg::kFatSizeModified,
      msg::kSelectFontItem,
      msg::kAskResetFonts,
      msg::kDdfTagNotFound,
      msg::kDdfNoWordCount,
      msg::kDdfNoItems,
      msg::kWaveDeviceBusy,
      msg::kWriteHeaderOnlyError,
      msg::kRegistrationNotNormal,
      msg::kAskRefreshDictionary,
      msg::kAskImportDdfWithDefaults,
      msg::kSelectItemBeforeApplying,
      msg::kCantRemoveWordItem,
      msg::kSelectAppliedItemBeforeRemoving,
      msg::kAskSaveChangedWord,
      msg::kAskDeleteWord,
      msg::kSaveWordBeforeVoice,
      msg::kPutCaretOnWord,
      msg::kAskCancelBackup,
      msg::kBackupCanceled,
      msg::kBackupDone,
      msg::kAskCancelRestore,
      msg::kRestoreCanceled,
      msg::kRestoreDone,
      msg::kStudyWordlistEmpty,
      msg::kAskInsertDuplicateStudyWord,
      msg::kAskInsertBeforeCurrentWord,
      msg::kCantSetTimer,
      msg::kAskPreparePrinting,
      msg::kAllWordsLearned,
      msg::kNoQuestionForOptions,
      msg::kCantCreateQuestion,
      msg::kNoCheckMarkedWord,
      msg::kNoMasterMarkedWord,
      msg::kNoStudyIndexZeroWord,
      msg::kChangeMeaningDisplay,
      msg::kCantCreateChoices,
      msg::kTooManyTestItems,
      msg::kEnterQuestionCount,
      msg::kSelectTestItemToDelete,
      msg::kNoTestItems,
      msg::kWrongTestFileExtension,
      msg::kOnlySomeQuestionsGenerated,
      msg::kVoiceExportTrace,
      msg::kVoiceExportError,
      msg::kCantDeleteSuppliedVoice,
  };
  // A name without a row shows up as the empty text that unknown numbers give, so the number is
  // printed to tell which one it is.
  for (int id : kNamed) {
    EXPECT_NE(std::string_view(MessageText(id)), "") << id;
  }
}

struct KnownText {
  int id;
  std::string_view text;
};

TEST(StringTable, KnownTextsComeOutByteForByte) {
  // Spacing is part of the texts: 61244 ends in one space, 62004 in two, and 62005 has two between
  // "Are" and "you". Neighbouring literals are joined without a separator, so the space at the end
  // of "must be " has to stay before the line break.
  const KnownText kKnown[] = {
      {140, "Too many words in a file\n\nPlease, open it with other editors or word processors."},
      {61204, "Can't create '%1', the user configuration file."},
      {61244, "You can edit a wordlist only. (not wordbook) "},
      {61254,
       "Can't import the following WAV file.\n\nPlease, check its existence and format. (must be "
       "PCM, 16bit, mono, 11kHz)\n\n%s"},
      {61255, "During the importing process, an abnormal error occurred. The process stopped."},
      {61290,
       "The wave input/output device is being used by other application or process. Please, try "
       "again later."},
      {62004, "The registration state of the word is not normal. The word will be unregistered.  "},
      {62005,
       "Sometimes, it takes long to refresh the dictionary(DB).\n\nAre  you going to do it?"},
  };
  for (const KnownText& known : kKnown) {
    // Both sides are compared as string_view, by length and content, so a missing trailing space
    // fails as well.
    EXPECT_EQ(std::string_view(MessageText(known.id)), known.text) << known.id;
  }
}

TEST(StringTable, UnknownNumbersGiveEmptyText) {
  // Some of these lie right beside numbers that exist: 139 is one below 140, and 61203 and 61205
  // enclose 61204. A search that settled for the nearest row would fail here.
  for (int id : {-1, 0, 139, 61203, 61205, 62000, 99999}) {
    EXPECT_EQ(std::string_view(MessageText(id)), "") << id;
  }
}

// MessageWith replaces "%1" only and MessagePrintf hands the text to vsnprintf, so a text
// may hold "%1" or printf conversions "%d" / "%s", never both and nothing else.
TEST(StringTable, PlaceholdersSuitTheFillingFunctions) {
  for (const MessageEntry& entry : MessageTable()) {
    SCOPED_TRACE(entry.id);
    const std::string_view text = entry.text;
    // Both flags cover the whole text, so a placeholder of one kind may occur several times, and a
    // text without any passes too.
    bool hasPath = false;
    bool hasPrintf = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '%') continue;
      // The next character is read right after this, so the index must be in range. A failure here
      // ends the whole test, and later rows go unchecked.
      ASSERT_LT(i + 1, text.size()) << "lone % at the end";
      const char next = text[i + 1];
      // Only the one character after the percent sign decides: "%s" sets hasPrintf, while a
      // conversion with a width such as "%5d" is reported as unexpected.
      if (next == '1') {
        hasPath = true;
      } else if (next == 'd' || next == 's') {
        hasPrintf = true;
      } else {
        // Records the failure and carries on, so one run lists the unexpected placeholders of
        // several rows.
        ADD_FAILURE() << "unexpected %" << next;
      }
      // Steps over the character just judged. Without this, the second sign of "%%" would be taken
      // for the start of another placeholder.
      ++i;
    }
    EXPECT_FALSE(hasPath && hasPrintf) << "mixes %1 with printf conversions";
  }
}

}  // namespace
}  // namespace tallomere
