#pragma once

// Words spoken by the speech synthesizer (libespeak-ng), as voice samples:
// 11,025 Hz mono 16-bit, with the silence before and after the word cut away.
// Used for the supplied voices and, at play time, for words that have no voice.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallomere {

// The synthesizer's voice for a language index: "en-us", "ja", "ko"; empty for
// a language it cannot speak.
std::string SynthesizerVoiceName(int languageIndex);

// Speaks a UTF-8 text with the named voice. Empty when the synthesizer cannot
// be started, does not know the voice, or the text gives no sound.
std::vector<std::int16_t> SynthesizeSpeech(std::string_view utf8Text, std::string_view voiceName);

// Halves the sample rate (22,050 Hz to 11,025 Hz) through a small low-pass filter.
std::vector<std::int16_t> HalveSampleRate(const std::vector<std::int16_t>& samples);
// Cuts the leading and trailing samples quieter than the threshold, keeping a
// margin of 10 ms on each side; all quiet gives an empty result.
std::vector<std::int16_t> TrimSilence(const std::vector<std::int16_t>& samples);

}  // namespace tallomere
