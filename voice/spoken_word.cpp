/*
 * Makes a word playable like a recorded voice. The word is converted to UTF-8, spoken with the
 * voice of the current language, encoded for the active voice format and stored behind a WAV
 * header. All words share one path, so each call replaces the last one's file. The setting is
 * merely kept here: WriteSpokenWord does not check it, so callers must.
 */
#include "voice/spoken_word.h"

#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/code_page.h"
#include "base/language.h"
#include "base/scratch_folder.h"
#include "voice/pcm_format.h"
#include "voice/sample_rotation.h"
#include "voice/speech_synthesizer.h"
#include "voice/wave_header.h"

namespace tallomere {

namespace {

bool& SpeakingOn() {
  static bool on = false;
  return on;
}

}  // namespace

void SetSpeakingWordsWithoutVoice(bool on) { SpeakingOn() = on; }
bool SpeakingWordsWithoutVoice() { return SpeakingOn(); }

std::string SpokenWordPath() {
  const std::string folder = ScratchFolder();
  return folder.empty() ? std::string() : folder + "/spoken.wav";
}

std::optional<std::uint32_t> WriteSpokenWord(std::string_view word) {
  const std::vector<std::int16_t> samples =
      SynthesizeSpeech(ToUtf8(word), SynthesizerVoiceName(Program().languageIndex));
  if (samples.empty()) return std::nullopt;
  const PcmFormat format = CurrentVoiceFormat();
  std::string data;
  if (OldVoiceFormatActive()) {
    // The high byte moves from signed to unsigned with 128 as the middle: -32768 gives 0, 0 gives
    // 128, 32767 gives 255.
    for (const std::int16_t s : samples) data.push_back(static_cast<char>((s >> 8) + 128));
  } else {
    for (const std::int16_t s : samples) {
      // Low byte first, as WAV data is laid out.
      const auto plain = static_cast<std::uint16_t>(s);
      data.push_back(static_cast<char>(RotateToStored(static_cast<std::uint8_t>(plain & 0xFF))));
      data.push_back(static_cast<char>(RotateToStored(static_cast<std::uint8_t>(plain >> 8))));
    }
  }
  WaveHeader header(format);
  header.SetDataSize(static_cast<std::uint32_t>(data.size()));
  std::string file(reinterpret_cast<const char*>(header.Bytes().data()), header.Bytes().size());
  file += data;
  const std::string path = SpokenWordPath();
  if (path.empty() || !WriteFileAtomically(path, file)) return std::nullopt;
  return static_cast<std::uint32_t>(data.size());
}

}  // namespace tallomere
