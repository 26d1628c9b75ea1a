#include "voice/speech_synthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/language.h"
#include "voice/pcm_format.h"

namespace tallomere {

namespace {

constexpr int kSilenceThreshold = 256;                   // about -42 dB
constexpr std::size_t kMargin = kVoiceSampleRate / 100;  // 10 ms

int CollectSamples(short* wav, int count, espeak_EVENT* events) {
  auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
  if (wav != nullptr && count > 0 && out != nullptr) out->insert(out->end(), wav, wav + count);
  return 0;
}

// The synthesizer's own rate, or 0 when it could not be started (tried once).
int SynthesizerRate() {
  static const int rate = [] {
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (r <= 0) return 0;
    espeak_SetSynthCallback(CollectSamples);
    return r;
  }();
  return rate;
}

}  // namespace

std::string SynthesizerVoiceName(int languageIndex) {
  switch (languageIndex) {
    case kEnglish:
      return "en-us";
    case kJapanese:
      return "ja";
    case kKorean:
      return "ko";
    default:
      return {};
  }
}

std::vector<std::int16_t> SynthesizeSpeech(std::string_view utf8Text, std::string_view voiceName) {
  std::vector<std::int16_t> samples;
  const int rate = SynthesizerRate();
  if (rate == 0 || voiceName.empty() || utf8Text.empty()) return samples;
  if (espeak_SetVoiceByName(std::string(voiceName).c_str()) != EE_OK) return samples;
  const std::string text(utf8Text);
  if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                   &samples) != EE_OK)
    return {};
  espeak_Synchronize();
  if (rate == 2 * static_cast<int>(kVoiceSampleRate))
    samples = HalveSampleRate(samples);
  else if (rate != static_cast<int>(kVoiceSampleRate))
    return {};
  return TrimSilence(samples);
}

std::vector<std::int16_t> HalveSampleRate(const std::vector<std::int16_t>& samples) {
  std::vector<std::int16_t> out(samples.size() / 2);
  const auto at = [&](std::size_t i) { return i < samples.size() ? int{samples[i]} : 0; };
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t j = 2 * i;
    out[i] = static_cast<std::int16_t>((at(j == 0 ? 0 : j - 1) + 2 * at(j) + at(j + 1)) / 4);
  }
  return out;
}

std::vector<std::int16_t> TrimSilence(const std::vector<std::int16_t>& samples) {
  const auto loud = [](std::int16_t s) { return std::abs(int{s}) >= kSilenceThreshold; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) return {};
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  const std::size_t begin = static_cast<std::size_t>(first - samples.begin()) > kMargin
                                ? first - samples.begin() - kMargin
                                : 0;
  const std::size_t end =
      std::min(samples.size(), static_cast<std::size_t>(last - samples.begin()) + kMargin);
  return {samples.begin() + static_cast<std::ptrdiff_t>(begin),
          samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace tallomere
