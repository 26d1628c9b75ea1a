/*
 * Turns text into 16-bit samples at the voice rate with eSpeak NG, loaded at run time.
 * SynthesizeSpeech picks a voice, lets CollectSamples append the library's output to a local
 * vector, halves the rate if needed and trims the silent ends. Failures give an empty vector. The
 * library and its current voice are shared by all calls, so each call sets the voice anew.
 */
#include "voice/speech_synthesizer.h"

// Only the library's types come from its header: the library itself is opened
// at the first word spoken.
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/language.h"
#include "base/shared_library.h"
#include "voice/pcm_format.h"

namespace tallomere {

namespace {

constexpr int kSilenceThreshold = 256;                   // about -42 dB
constexpr std::size_t kMargin = kVoiceSampleRate / 100;  // 10 ms

int CollectSamples(short* wav, int count, espeak_EVENT* events) {
  // The address SynthesizeSpeech passed to synth comes back in the events; a null wav marks the
  // end of synthesis.
  auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
  if (wav != nullptr && count > 0 && out != nullptr) out->insert(out->end(), wav, wav + count);
  return 0;
}

// The functions of the synthesizer library that are used.
struct Synthesizer {
  decltype(&espeak_Initialize) initialize = nullptr;
  decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
  decltype(&espeak_Synchronize) synchronize = nullptr;
  int rate = 0;  // its own sample rate
};

template <typename Function>
bool Resolve(SharedLibrary& library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(library.Symbol(name));
  return function != nullptr;
}

// The synthesizer, opened and started at the first call; nullptr when the
// library is missing, lacks a function or does not start (tried once).
const Synthesizer* OpenSynthesizer() {
  static const Synthesizer* const synthesizer = []() -> const Synthesizer* {
    // Static, so the library stays loaded while the function pointers in s are in use.
    static SharedLibrary library("libespeak-ng.so.1");
    static Synthesizer s;
    if (!library.IsOpen() || !Resolve(library, "espeak_Initialize", s.initialize) ||
        !Resolve(library, "espeak_SetSynthCallback", s.setSynthCallback) ||
        !Resolve(library, "espeak_SetVoiceByName", s.setVoiceByName) ||
        !Resolve(library, "espeak_Synth", s.synth) ||
        !Resolve(library, "espeak_Synchronize", s.synchronize))
      return nullptr;
    // Synchronous output hands samples to the callback instead of playing them; the result is the
    // rate in Hz, or negative on failure.
    s.rate = s.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (s.rate <= 0) return nullptr;
    s.setSynthCallback(CollectSamples);
    return &s;
  }();
  return synthesizer;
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
  if (voiceName.empty() || utf8Text.empty()) return samples;
  const Synthesizer* synthesizer = OpenSynthesizer();
  if (!synthesizer) return samples;
  const int rate = synthesizer->rate;
  if (synthesizer->setVoiceByName(std::string(voiceName).c_str()) != EE_OK) return samples;
  const std::string text(utf8Text);
  // The size counts the terminating zero; &samples becomes the events' user_data.
  if (synthesizer->synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, &samples) != EE_OK)
    return {};
  synthesizer->synchronize();
  // Only the voice rate and its double are handled: 22,050 Hz becomes 11,025, any other rate gives
  // no samples.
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
    // Weights 1-2-1 soften what the halved rate cannot carry: 0, 100, 200, 300 become 25 and 200.
    // The first sample stands in for its missing left neighbour.
    out[i] = static_cast<std::int16_t>((at(j == 0 ? 0 : j - 1) + 2 * at(j) + at(j + 1)) / 4);
  }
  return out;
}

std::vector<std::int16_t> TrimSilence(const std::vector<std::int16_t>& samples) {
  const auto loud = [](std::int16_t s) { return std::abs(int{s}) >= kSilenceThreshold; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) return {};
  // base() points one past the last loud sample, so last is already an exclusive end.
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  // Compared before subtracting, as the unsigned index would wrap: with a margin of 110, a first
  // loud sample at 50 gives 0, one at 300 gives 190.
  const std::size_t begin = static_cast<std::size_t>(first - samples.begin()) > kMargin
                                ? first - samples.begin() - kMargin
                                : 0;
  const std::size_t end =
      std::min(samples.size(), static_cast<std::size_t>(last - samples.begin()) + kMargin);
  return {samples.begin() + static_cast<std::ptrdiff_t>(begin),
          samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace tallomere
