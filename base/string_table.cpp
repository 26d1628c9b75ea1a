/*
 * Holds the program's message texts in one constant table and finds them by number. A lookup
 * halves the sorted table and gives either the text exactly as stored, with its placeholders
 * unfilled, or an empty text. Other code can also take a read-only view of all the rows. Since the
 * table is constant and lives as long as the process, the pointers and views handed out stay
 * valid, need no freeing and can be read from several threads at once. The search relies on the
 * rows standing in rising order of number, so a new row belongs at its numeric place, not at the
 * end.
 */
#include "base/string_table.h"

#include <algorithm>
#include <iterator>

namespace tallomere {

namespace {

// Sorted by number: MessageText searches it by halving.
constexpr MessageEntry kTable[] = {
    {140, "Too many words in a file\n\nPlease, open it with other editors or word processors."},
    {141, "The word cannot be registered into the dictionary."},
    {61204, "Can't create '%1', the user configuration file."},
    {61217, "Can't create '%1' file."},
    {61219, "Can't open '%1' file."},
    {61221, "Can't write data on '%1' file."},
    {61222,
     "Can't read data about '%s'(%d) from the data file.\n\nPlease, check if the file has been "
     "corrupted or not."},
    {61225,
     "On the Desk, there is no wordlist. Select wordlists in the Bookstand and load them onto the "
     "Desk."},
    {61228, "Before unloading, select wordlist(s) in the Desk."},
    {61229,
     "Do you really want to initialize the study record (study indices, check marks, and master "
     "marks) ?"},
    {61233, "Before deleting, select a wordlist or a wordbook in the Bookstand."},
    {61234, "You cannot delete the 'base' wordbook in the Bookstand."},
    {61235, "The current wordlists in the Desk don't have proper word entries."},
    {61237, "Can't find the word."},
    {61239, "Save the changed wordlist?"},
    {61241, "Delete the wordlist?"},
    {61242, "Delete the wordbook and the wordlists in it?"},
    {61243, "Before editing, select a wordlist in the Bookstand."},
    {61244, "You can edit a wordlist only. (not wordbook) "},
    {61245,
     "You cannot edit the wordlist that is now on the Desk.\n\nUnload it from the Desk first."},
    {61247, "Before renaming, select a wordlist or a wordbook in the Bookstand."},
    {61248, "Before loading, select a wordlist or a wordbook in the Bookstand."},
    {61250, "You should check at least one item in the 'How to Initialize' option."},
    {61251, "Stop this processing?"},
    {61252, "Total %d items have been processed."},
    {61253, "Can't open the following VDF (Voice Data File).\n\n%s"},
    {61254,
     "Can't import the following WAV file.\n\nPlease, check its existence and format. (must be "
     "PCM, 16bit, mono, 11kHz)\n\n%s"},
    {61255, "During the importing process, an abnormal error occurred. The process stopped."},
    {61256, "Can't register voice data into the Voice Dictionary."},
    {61257, "Can't write data into the memo file."},
    {61258, "Delete the registered voice?"},
    {61259, "In some cases, this procedure will take a long time.\n\nDo you want to do it?"},
    {61261, "The word's spelling is not proper. It should be below 50 characters. "},
    {61262, "The word has been already registered in the Dictionary."},
    {61263, "Can't do this procedure because of 'Out of Memory' problem."},
    {61264, "All of the words in the wordlist have been registered to the Dictionary."},
    {61268,
     "Can't add a new word to the dictionary any more. It is now full. (up to 60,000 words)"},
    {61269, "Failed to register a new word to the dictionary."},
    {61271, "Failed to delete the word in the dictionary."},
    {61273, "Insufficient memory for sorting."},
    {61274, "The size of the *.FAT file will be modified."},
    {61279, "First, please, select an item in the listbox which is to be changed."},
    {61280, "Initialize all fonts with the default settings? "},
    {61287, "Can't find '%1' tag in the DDF file."},
    {61288, "There is no information about the number of words in the DDF file."},
    {61289, "There is no information about word components in the DDF file."},
    {61290,
     "The wave input/output device is being used by other application or process. Please, try "
     "again "
     "later."},
    {62001, "%s writefatheronly filepointer error!"},
    {62004, "The registration state of the word is not normal. The word will be unregistered.  "},
    {62005, "Sometimes, it takes long to refresh the dictionary(DB).\n\nAre  you going to do it?"},
    {62006,
     "Import the DDF with default options?\n\nIf you so, click 'Yes' button.\n\nIf you want to use "
     "the advanced options, click 'No' button."},
    {62007, "Before loading, select an item in the 'Items.'"},
    {62008, "Can't remove the '(word)' item in the 'Items to be applied.'"},
    {62009, "Before unloading, select an item in the 'Items to be applied.'"},
    {62010, "Save the changed data?"},
    {62011, "Delete the word and its data?"},
    {62012, "Before calling this function, save data of this word, please."},
    {62013, "First, put the caret on the word to be edited"},
    {62014, "Cancel this backup task?"},
    {62015, "Backup task has been canceled."},
    {62016, "The current content has been successfully backed up."},
    {62017, "Cancel this restoring task?"},
    {62018, "Restoring task has been canceled."},
    {62019, "The backed-up content has been successfully restored."},
    {62020, "The study wordlist is empty. Please, change the study options."},
    {62021, "There is the same word already in the wordlist. Insert it anyway?"},
    {62022, "Insert before or after the current word? (before = yes, after = no)"},
    {62023, "Can't set an internal system timer."},
    {62024, "It will take some time to prepare the printing. Do you want to proceed?"},
    {62025,
     "You've learned all the words of the wordlists that are now on the Desk.\n\nPlease, study "
     "different wordlists.\n\nIf you want to continue the test about these words, initialize their "
     "study indices as 0."},
    {62026,
     "Under the current option settings, there is no word that can be given as a test "
     "question.\n\nPlease, check the test options and change them."},
    {62027, "Can't create a test question. Please try other wordlists or change the test options."},
    {62028,
     "In the current wordlists, there is no word that has a check mark.\n\nTry other wordlists or "
     "change the test options."},
    {62029,
     "In the current wordlists, there is no word that has a master mark.\n\nTry other wordlists or "
     "change the test options."},
    {62030,
     "In the current wordlists, there is no word that has the study index 0\n\nTry other wordlists "
     "or change the test options."},
    {62031, "Change the 'Meaning Display' option in the test options."},
    {62032,
     "Can't create multiple choices.\n\nPlease, make sure that there are sufficient contents in "
     "word data."},
    {62033, "Can't add new test items any more."},
    {62034, "First, please, enter the number of questions which you want to print."},
    {62035, "First, please, select test items in the listbox to be deleted."},
    {62036, "There is no test item in the listbox."},
    {62037, "Wrong file name. Extension should be 'tst.'"},
    {62038, "Only %d test questions have been generated in the %dth test format."},
    {62039, "%s\n%s\n%d\n%d"},
    {62040, "error"},
    {62041,
     "You cannot delete a voice pronunciation in the CD-ROM.\n\nBut you can overwrite it with your "
     "own recorded voice."},
    {62042,
     "Backup task has failed: '%1' could not be written completely, and no backup file has been "
     "made."},
    {62043,
     "Restoring task has failed: '%1' could not be unpacked completely, and nothing has been "
     "replaced."},
    {62044,
     "The backed-up content has been restored, but %d entries of the backup file were skipped "
     "because their names lie outside the language folders."},
    {62045,
     "The user profile '%s' is damaged and cannot be read. It has been kept as '%s', and the "
     "default settings are used until the program saves them."},
    {62046,
     "The user profile '%1' is damaged and cannot be read, and it could not be kept aside. The "
     "default settings are used; the file is replaced when the program saves them."},
    {62047,
     "The study-record file '%1' was shorter than it should be. The records it held are kept; "
     "the missing ones start as never studied."},
    {62048,
     "The study-record file '%s' was longer than it should be. A copy of the whole file has been "
     "kept as '%s', and its first 60,000 records are used."},
    {62049,
     "Restoring task has been refused: '%s' holds the entry '%s' twice. Nothing has been "
     "replaced."},
    {62050,
     "Restoring task has been refused: the entry '%s' of '%s' is larger than any file of the "
     "program can be. Nothing has been replaced."},
    {62051,
     "Restoring task has been refused: restoring '%s' needs %d MB of free disk space. Nothing "
     "has been replaced."},
    {62052,
     "The backup file holds no dictionary of %s. Restoring it replaces the words of the current "
     "%s dictionary with none.\n\nDo you want to restore it anyway?"},
    {62053,
     "Restoring task has failed: the current content could not be backed up to '%1' first, and "
     "nothing has been replaced."},
    {62054, "The former content has been backed up to '%1'."},
    {62055,
     "Tallomere is running on the program folder '%1' (or another tool command is working on "
     "it). Close it first, then try again."},
    {62056,
     "Voice refresh has failed: '%1' could not be rewritten. Its voices are kept as they were."},
    {62057,
     "Voice refresh of '%1' could not be finished. It is finished the next time the voices are "
     "opened."},
    {62058, "The study record could not be written to '%1'. It is kept as it was."},
    {62065,
     "Restoring task has been refused: '%1' holds no backed-up language folder. Nothing has been "
     "replaced."},
    {62090,
     "%d lines of the file were longer than 50 characters; each has been split into lines of "
     "at most 50 characters."},
    {62100,
     "The dictionary's index did not match its word headers: the program may have been stopped "
     "while it was writing. The index is now rebuilt from the word headers."},
    {62101,
     "The dictionary's index '%s' is damaged and cannot be read (%s). It has been kept as '%s', "
     "and the index is now rebuilt from the word headers."},
    {62102,
     "The dictionary's index '%s' is damaged and cannot be read (%s), and it could not be kept "
     "aside. The index is now rebuilt from the word headers."},
    {62103,
     "Restoring task has failed: the dictionary or the study records restored from '%1' could "
     "not be opened. The former content has been put back."},
    {62105,
     "Can't save '%1': the Bookstand shows only wordlists and wordbooks whose names hold the "
     "characters of this language. Choose another name."},
    {62106,
     "Words left out of the file: %d. Each holds a text longer than the 999 bytes that a line "
     "of a Dictionary Data File can carry:\n\n%s"},
    {62110,
     "Sounds and voices cannot be played or recorded: the program's sound part could not be "
     "loaded.\n\n%1"},
    {62111, "Printing is not available: the program's printing part could not be loaded.\n\n%1"},
    {62120, "The recording could not be written to '%1': the disk may be full."},
    {62170,
     "The settings cannot be kept in '%1': the window's place and size, its bars and the "
     "language last used will not be remembered when the program closes."},
    {62320,
     "Backup task has been refused: '%1' is a file of the language folder being backed up, and "
     "the backup would replace it. Choose another name for the backup file."},
    {62440,
     "'%1' is a file of the dictionary, and the export would replace it. Choose another name "
     "for the exported file."},
};

}  // namespace

// The text comes back raw, so the caller has to fill its placeholders, and in the order in which
// the text has them. That order differs between similar messages: 62049 takes the backup file
// first and then the entry, while 62050 takes the entry first and then the backup file. Both are
// "%s", so swapped arguments would still format without complaint and merely name the wrong
// things. When a text is reworded, the number, kind and order of its placeholders must therefore
// keep matching the code that fills them. The returned pointer refers to the table or to a literal
// and must not be freed.
const char* MessageText(int id) {
  // lower_bound finds the first row whose number is not below id, in about seven comparisons for a
  // table of this size. It takes the order of the rows on trust: a row out of place could be
  // missed although it is there, and of two rows with the same number only the first would be
  // found. The comparison takes a row on the left and a plain number on the right, which is the
  // way round lower_bound calls it, so no MessageEntry has to be made up just to search for id.
  const auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                                   [](const MessageEntry& e, int value) { return e.id < value; });
  // A number that is not in the table still leads to a position, that of the next larger row, so
  // the number found must be compared with the one asked for. For example, 62000 lands on the row
  // 62001, does not match and gives the empty text, while 62001 lands on the same row and gives
  // its text. A number above the last row, such as 62441, lands on the end, which must be tested
  // first because there is no row there to read. An unknown number gives "" and not nullptr, so
  // the result can always be read as a string. No row has an empty text, so an empty result always
  // means an unknown number.
  return (it != std::end(kTable) && it->id == id) ? it->text : "";
}

// The table is local to this source file, so this view is the way for other code to go through all
// the rows, for instance to check their order or their placeholders. The span takes its length
// from the array's type, so it follows when rows are added or removed and there is no count to
// keep up to date. Nothing is copied: the rows seen are the ones MessageText searches, in the same
// order, and they cannot be changed through the view.
std::span<const MessageEntry> MessageTable() { return kTable; }

}  // namespace tallomere
