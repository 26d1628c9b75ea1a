#pragma once

// Words that have neither a supplied nor a recorded voice are spoken by the
// speech synthesizer when they are played, while the setting is on. The
// synthesized sound is written as a WAV voice file of the current voice format
// (16-bit rotated, or 8-bit plain in the old format) that the voice device
// plays like a recorded voice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallomere {

// The setting "Voice"/"Synthesizer" (on unless 0).
inline constexpr std::string_view kSpeechSettingSection = "Voice";
inline constexpr std::string_view kSpeechSettingKey = "Synthesizer";

void SetSpeakingWordsWithoutVoice(bool on);
bool SpeakingWordsWithoutVoice();

// The file the spoken words are written to: one per process, in its scratch
// folder (removed with it at exit); empty when there is no scratch folder.
std::string SpokenWordPath();

// Speaks the word (code-page text of the current language) into the file at
// SpokenWordPath(); the number of sample bytes written, or nullopt when the
// synthesizer gives no sound for it or the file cannot be written.
std::optional<std::uint32_t> WriteSpokenWord(std::string_view word);

}  // namespace tallomere
