/*
 * Runs the Desk's Show() on a thread started by the constructor; joining it hands over the result.
 */
#include "app/shell/desk_gathering.h"

#include "study/study_events.h"
#include "wordlists/desk.h"

namespace tallomere {

DeskGathering::DeskGathering(DeskState& desk, StudyRecordFile& records)
    : thread_([this, &desk, &records] {
        HeldMessages held;
        changed_ = Desk(desk, records, NoStudyEvents()).Show();
        messages_ = held.Take();
      }) {}

DeskGathering::~DeskGathering() {
  // Not joinable after Finish(); otherwise destroying the running thread object would end the
  // program.
  if (thread_.joinable()) thread_.join();
}

bool DeskGathering::Finish() {
  if (thread_.joinable()) thread_.join();
  ShowHeldMessages(messages_);
  messages_.clear();
  return changed_;
}

}  // namespace tallomere
