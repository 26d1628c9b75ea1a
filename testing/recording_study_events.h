#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "study/study_events.h"

namespace tallomere::testing {

// Stands in for the windows in the study and test rules' tests: records the
// sound effects and what the statistic panel was asked to show.
class RecordingStudyEvents final : public IStudyEvents {
 public:
  void PlaySound(std::string_view name) override { sounds.emplace_back(name); }
  void RefreshStatisticPanel(std::uint16_t bits, const DeskState&) override {
    panelBits.push_back(bits);
  }
  std::vector<std::string> sounds;
  std::vector<std::uint16_t> panelBits;
};

}  // namespace tallomere::testing
