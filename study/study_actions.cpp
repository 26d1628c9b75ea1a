/*
 * Applies study actions to single words and clears study records in bulk. An action reads the
 * record, computes the next one, moves the word between pools in memory and then writes; a failed
 * write brings the old pools back. Bulk clearing changes the file alone and leaves the pools to
 * the rebuildDesk callback. Sorting a word in puts it in its level pool or the master pool, and
 * also in the check pool when it is check-marked.
 */
#include "study/study_actions.h"

#include <algorithm>

#include "base/messages.h"
#include "base/user_interface.h"

namespace tallomere {

StudyRecord ReadStudyRecord(StudyRecordFile& records, WordNumber number) {
  return StudyRecord::FromBytes(records.Read(number));
}

bool WriteStudyRecord(StudyRecordFile& records, WordNumber number, const StudyRecord& record) {
  return records.Write(number, record.ToBytes());
}

namespace {

std::uint16_t CurrentWordBits(StudyRecordFile& records, const DeskState& desk) {
  if (desk.currentWord == kNoWord) return 0;
  return StudyAttributeBits(ReadStudyRecord(records, desk.currentWord));
}

bool IsCheckToggle(StudyAction a) {
  return a == StudyAction::kToggleCheck || a == StudyAction::kToggleCheckFromDictionary;
}
bool IsMasterToggle(StudyAction a) {
  return a == StudyAction::kToggleMaster || a == StudyAction::kToggleMasterFromDictionary;
}

}  // namespace

StudyRecord ApplyStudyAction(StudyContext& context, WordNumber number, StudyAction action,
                             bool* failed) {
  if (failed) *failed = false;
  DeskState& desk = context.desk;
  auto& pools = desk.pools;
  // The handover is tried before the record is read, so when the screen shown takes the toggle,
  // nothing is changed or written here.
  if ((action == StudyAction::kToggleCheckFromDictionary ||
       action == StudyAction::kToggleMasterFromDictionary) &&
      context.events.HandOverMarkToggle(number, action))
    return StudyRecord{};

  const StudyRecord old = ReadStudyRecord(context.records, number);
  StudyRecord next = UpdatedStudyRecord(old, action);
  const int oldLevel = StudyLevel(old);
  // Put back when the record cannot be written, so pools and file agree.
  const DeskState before = desk;

  if (action == StudyAction::kReset) {
    // A check-marked word can sit in two pools yet counts once, so the removals are gathered in
    // found and the count drops by one at most.
    bool found = false;
    if (old.masterMark) found |= RemoveFromPool(pools[kMasterPool], number);
    if (old.checkMark) found |= RemoveFromPool(pools[kCheckPool], number);
    found |= RemoveFromPool(pools[oldLevel], number);
    if (found && desk.wordCount > 0) --desk.wordCount;
    if (desk.currentWord == number) desk.currentWord = kNoWord;
  } else if (action == StudyAction::kCorrect || action == StudyAction::kWrong) {
    const int newLevel = StudyLevel(next);
    // Master-marked words are in no level pool, so only the others move. The removal is part of
    // the condition, so a word outside the Desk is not added to the new level.
    if (!next.masterMark && newLevel != oldLevel && RemoveFromPool(pools[oldLevel], number))
      pools[newLevel].push_back(number);
  } else if (IsCheckToggle(action)) {
    if (context.soundOn) context.events.PlaySound(kCheckMarkSound);
    // The two marks exclude each other: a check set on a master-marked word clears the master mark
    // and returns the word to its level pool. This must come first, because the test for entering
    // the check pool looks for the word there.
    if (next.checkMark && next.masterMark) {
      next.masterMark = 0;
      if (RemoveFromPool(pools[kMasterPool], number)) pools[oldLevel].push_back(number);
    }
    const bool inCheckPool = PoolContains(pools[kCheckPool], number);
    if (next.checkMark && !inCheckPool && PoolContains(pools[oldLevel], number))
      pools[kCheckPool].push_back(number);
    else if (!next.checkMark && inCheckPool)
      RemoveFromPool(pools[kCheckPool], number);
  } else if (IsMasterToggle(action)) {
    if (context.soundOn) context.events.PlaySound(kMasterMarkSound);
    if (next.checkMark && next.masterMark) {
      next.checkMark = 0;
      RemoveFromPool(pools[kCheckPool], number);
    }
    // Both memberships are taken before any change. A Desk word is in one of these two pools and
    // moves to the other; a word in neither stays out of both.
    const bool inMaster = PoolContains(pools[kMasterPool], number);
    const bool inLevel = PoolContains(pools[oldLevel], number);
    if (next.masterMark) {
      if (!inMaster && inLevel) pools[kMasterPool].push_back(number);
      if (inLevel) RemoveFromPool(pools[oldLevel], number);
    } else {
      if (!inLevel && inMaster) pools[oldLevel].push_back(number);
      if (inMaster) RemoveFromPool(pools[kMasterPool], number);
    }
  }

  if (!WriteStudyRecord(context.records, number, next)) {
    desk = before;
    if (failed) *failed = true;
    ShowMessage(MessageWith(msg::kCantWriteStudyRecord, context.records.Path()),
                MessageIcon::kExclamation);
    return old;
  }
  // The panel gets the bits of the current word, which need not be the word changed; they are read
  // after the write so that they are up to date.
  context.events.RefreshStatisticPanel(CurrentWordBits(context.records, desk), desk);
  context.events.RefreshDictionaryWord(number);
  return next;
}

// Pass each number once: there is no test for a number already pooled, so a repeated one would be
// entered and counted twice.
bool AddDeskWord(DeskState& desk, WordNumber number, const StudyRecord& record) {
  if (number >= StoreCount(kMainStore)) return false;
  if (record.checkMark) desk.pools[kCheckPool].push_back(number);
  if (record.masterMark)
    desk.pools[kMasterPool].push_back(number);
  else
    desk.pools[StudyLevel(record)].push_back(number);
  ++desk.wordCount;
  return true;
}

bool AddDeskWord(DeskState& desk, StudyRecordFile& records, WordNumber number) {
  if (number >= StoreCount(kMainStore)) return false;
  return AddDeskWord(desk, number, ReadStudyRecord(records, number));
}

namespace {

// Initialized records are written back a run at a time: a read and a write of
// four bytes per record made the 60,000 records take a sixth of a second.
constexpr std::size_t kInitializeRun = 4096;

// Masks the records of the numbers done, reading and writing the file once
// from the lowest to the highest of them; the records between keep what the
// file holds. Empties `done`; false when the run cannot be read or written.
bool WriteInitialized(StudyRecordFile& records, std::vector<WordNumber>& done,
                      const StudyRecordBytes& mask) {
  if (done.empty()) return true;
  const auto [lowest, highest] = std::minmax_element(done.begin(), done.end());
  const WordNumber first = *lowest;
  // The run covers the gaps too: numbers 10, 12 and 15 give six records, of which 11, 13 and 14
  // are written back as read.
  std::vector<StudyRecordBytes> run(*highest - first + 1);
  bool ok = records.ReadRun(first, run);
  if (ok) {
    // The AND makes a repeated number harmless, as masking it again changes nothing.
    for (const WordNumber n : done)
      for (std::size_t i = 0; i < mask.size(); ++i) run[n - first][i] &= mask[i];
    ok = records.WriteRun(first, run);
  }
  // Emptied on failure too, so the last call after a failed run finds nothing to do and does not
  // try it again.
  done.clear();
  return ok;
}

}  // namespace

StudyRecordBytes InitializeMask(const InitializeChoices& choices) {
  StudyRecordBytes mask{0xFF, 0xFF, 0xFF, 0xFF};
  if (choices.clearIndices) mask[0] = mask[1] = 0;
  if (choices.clearCheckMarks) mask[2] = 0;
  if (choices.clearMasterMarks) mask[3] = 0;
  return mask;
}

InitializeResult InitializeStudyRecords(
    StudyRecordFile& records, InitializeScope scope, const InitializeChoices& choices,
    const std::function<void(std::vector<WordNumber>&)>& collectDeskWords,
    const std::function<void()>& rebuildDesk) {
  if (Ui().Ask(MessageText(msg::kAskInitializeStudyRecords), Buttons::kOkCancel,
               MessageIcon::kQuestion) != Answer::kOk)
    return InitializeResult::kCancelled;
  if (!choices.clearIndices && !choices.clearCheckMarks && !choices.clearMasterMarks) {
    ShowMessage(MessageText(msg::kNoInitializeChoice), MessageIcon::kExclamation);
    return InitializeResult::kNoChoice;
  }
  const StudyRecordBytes mask = InitializeMask(choices);

  std::vector<WordNumber> numbers;
  if (scope == InitializeScope::kAllWords) {
    numbers.resize(kMaxWords);
    for (WordNumber n = 0; n < kMaxWords; ++n) numbers[n] = n;
  } else if (collectDeskWords) {
    collectDeskWords(numbers);
  }

  InitializeResult result = InitializeResult::kDone;
  {
    auto progress = Ui().OpenProgress("");
    progress->SetText(caption::kInitializingStudyRecord);
    progress->SetButtonCaption(caption::kStop);
    progress->SetRange(0, std::max<int>(1, static_cast<int>(numbers.size())));
    progress->SetStep(1);
    std::vector<WordNumber> done;
    done.reserve(kInitializeRun);
    for (const WordNumber n : numbers) {
      // Polled before each record, so a stop leaves out n, but up to kInitializeRun - 1 records
      // already gathered are still written after the loop.
      if (progress->Poll()) {
        result = InitializeResult::kStopped;
        break;
      }
      if (n >= kMaxWords) {  // a number without a record: nothing can be written for it
        result = InitializeResult::kFailed;
        break;
      }
      done.push_back(n);
      if (done.size() == kInitializeRun && !WriteInitialized(records, done, mask)) {
        result = InitializeResult::kFailed;
        break;
      }
      progress->Step();
    }
    // The records done before a stop or a failure stay done.
    if (!WriteInitialized(records, done, mask)) result = InitializeResult::kFailed;
  }
  // A failed last write also turns kStopped into kFailed, so the message appears then as well.
  if (result == InitializeResult::kFailed)
    ShowMessage(MessageWith(msg::kCantWriteStudyRecord, records.Path()), MessageIcon::kExclamation);
  // Called after a failure as well, since earlier runs may already have changed the file.
  if (rebuildDesk) rebuildDesk();
  return result;
}

}  // namespace tallomere
