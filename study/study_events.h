#pragma once

// What the study rules ask of the windows. The window layer implements it (the
// main window's sound effects, the statistic panel, the dictionary window, the
// screens); the default does nothing, which is what the tool and most tests want.

#include <cstdint>
#include <string_view>

#include "dictionary/word_store.h"
#include "study/desk_state.h"
#include "study/study_record.h"

namespace tallomere {

// The sound effects played for mark changes (sounds held in the program).
inline constexpr std::string_view kCheckMarkSound = "IMPOCHK";
inline constexpr std::string_view kMasterMarkSound = "MOUTCHK";

class IStudyEvents {
 public:
  virtual ~IStudyEvents() = default;
  // For the dictionary window's mark toggles: when the word is the current word
  // of the screen now shown (the active question of the Test screen, or the
  // current word of a non-empty Study list), that screen runs its own mark
  // command and true is returned; nothing more happens then.
  virtual bool HandOverMarkToggle(WordNumber /*number*/, StudyAction /*action*/) { return false; }
  // A sound effect; only called while sound effects are on.
  virtual void PlaySound(std::string_view /*name*/) {}
  // The statistic panel shows the current word's attribute bits (0 for none)
  // and, when it is shown, the pools and the Desk word count.
  virtual void RefreshStatisticPanel(std::uint16_t /*currentWordBits*/, const DeskState& /*desk*/) {
  }
  // The dictionary window, when visible, redisplays this word's marks.
  virtual void RefreshDictionaryWord(WordNumber /*number*/) {}
};

// An implementation that does nothing.
IStudyEvents& NoStudyEvents();

}  // namespace tallomere
