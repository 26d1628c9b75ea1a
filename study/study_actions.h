#pragma once

// The study actions on a word and their effect on the Desk pools, sorting one
// word into the pools, and the bulk initialisation of study records.

#include <functional>
#include <vector>

#include "dictionary/study_record_file.h"
#include "study/desk_state.h"
#include "study/study_events.h"
#include "study/study_record.h"

namespace tallomere {

// What an action works on: the open study-record file, the Desk held by the
// profile document, the windows' side, and the sound-effects switch.
struct StudyContext {
  StudyRecordFile& records;
  DeskState& desk;
  IStudyEvents& events;
  bool soundOn = true;
};

StudyRecord ReadStudyRecord(StudyRecordFile& records, WordNumber number);
// False when the record could not be written.
bool WriteStudyRecord(StudyRecordFile& records, WordNumber number, const StudyRecord& record);

// Applies the action to the stored record, moves the word between the pools,
// writes the record back and refreshes the windows. Returns the new record; all
// zero when a dictionary-window toggle was handed over to the screen shown.
// When the record cannot be written, the pools stay as they were, a message
// says so, the old record is returned and *failed (when given) is set.
StudyRecord ApplyStudyAction(StudyContext& context, WordNumber number, StudyAction action,
                             bool* failed = nullptr);

// Sorts one Desk word into the pools by its record; words at or beyond the main
// store's record count are skipped (false).
bool AddDeskWord(DeskState& desk, WordNumber number, const StudyRecord& record);
bool AddDeskWord(DeskState& desk, StudyRecordFile& records, WordNumber number);

enum class InitializeScope { kAllWords, kDeskWords };

struct InitializeChoices {
  bool clearIndices = true;  // both counters to 0: study index 0
  bool clearCheckMarks = false;
  bool clearMasterMarks = false;
};

enum class InitializeResult {
  kDone,       // every record of the scope was masked
  kStopped,    // "Stop" was pressed; the records done so far stay done
  kCancelled,  // the confirmation was answered Cancel
  kNoChoice,   // nothing chosen to clear (message shown)
  kFailed      // a record could not be written (message shown); those before stay done
};

// The 4-byte mask of the choices: FF FF FF FF with bytes 0-1, 2 or 3 cleared.
StudyRecordBytes InitializeMask(const InitializeChoices& choices);

// Confirms, masks the records of the scope under the progress window with its
// Stop button, then calls rebuildDesk (also after a stop). collectDeskWords
// appends the Desk's words, duplicates included, for the Desk scope.
InitializeResult InitializeStudyRecords(
    StudyRecordFile& records, InitializeScope scope, const InitializeChoices& choices,
    const std::function<void(std::vector<WordNumber>&)>& collectDeskWords,
    const std::function<void()>& rebuildDesk);

}  // namespace tallomere
