/*
 * Builds a set of voices that share one compressed file and registers each under a generated word.
 * The tones are joined and encoded first, then the file is written, and last come the table
 * records and index entries that point into it.
 */
#include "testing/supplied_voices.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "dictionary/index_engine.h"
#include "testing/ogg_fixture.h"
#include "testing/wave_fixture.h"
#include "voice/voice_store.h"

namespace tallomere::testing {

SuppliedVoices InstallSuppliedVoices(std::uint32_t count, std::uint32_t samplesPerVoice) {
  SuppliedVoices voices;
  voices.samplesPerVoice = samplesPerVoice;
  std::vector<std::int16_t> samples;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The second argument runs through 1 to 5, so that neighbouring voices differ.
    const std::vector<std::int16_t> tone = ToneSamples(samplesPerVoice, 1 + i % 5);
    samples.insert(samples.end(), tone.begin(), tone.end());
  }
  voices.plainOgg = EncodeCompressedVoice(samples, false);
  voices.decoded = DecodeReference(voices.plainOgg);
  std::filesystem::create_directories(VoiceFolder());
  {
    // The inner scope closes the file, so its bytes are written out before the store is reopened.
    std::ofstream out(VoiceFilePath(0), std::ios::binary | std::ios::trunc);
    const std::string stored = Stored(voices.plainOgg);
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    char word[32];
    std::snprintf(word, sizeof word, "supplied%04u", i);
    voices.words.push_back(word);
    // Start and end are byte offsets in the decoded sound, at 2 bytes a sample: with 1,000 samples
    // a voice, voice 1 runs from 2000 to 4000.
    const VoiceRecord record{i, 2 * i * samplesPerVoice, 2 * (i + 1) * samplesPerVoice};
    if (WriteVoiceRecord(record) != 0) throw std::runtime_error("voice table not open");
    IndexEntry entry(VoiceKey(word), i);
    if (VoiceIndex().InsertEntry(entry) != 1) throw std::runtime_error("voice indexed twice");
  }
  ReopenVoiceStore();
  return voices;
}

}  // namespace tallomere::testing
