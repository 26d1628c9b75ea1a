#pragma once

#include <thread>
#include <vector>

#include "base/held_messages.h"
#include "dictionary/study_record_file.h"
#include "study/desk_state.h"

namespace tallomere {

// The Desk's words gathered on a thread of their own (the Desk's Show() with
// no study events) while the window thread builds the main window. Until
// Finish() the window thread leaves the dictionary, the study records and the
// Desk alone. What the gathering would show (a wordlist that cannot be opened)
// is shown by Finish(), in its order. The destructor waits for the thread.
class DeskGathering {
 public:
  DeskGathering(DeskState& desk, StudyRecordFile& records);
  ~DeskGathering();
  DeskGathering(const DeskGathering&) = delete;
  DeskGathering& operator=(const DeskGathering&) = delete;

  // Waits for the words and shows the messages; true when the Desk's entries
  // changed (entries with nothing on disk were dropped).
  bool Finish();

 private:
  bool changed_ = false;
  std::vector<HeldMessage> messages_;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace tallomere
