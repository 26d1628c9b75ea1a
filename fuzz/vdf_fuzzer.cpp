// The voice data import of any VDF text against a small companion WAV file,
// into an empty voice store.

#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "voice/pcm_format.h"
#include "voice/voice_data_file.h"
#include "voice/voice_store.h"
#include "voice/wave_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  const std::string& folder = fuzz::ProgramFolder();
  // Built once and kept for every input: a header announcing 4000 data bytes, then 4000 bytes of
  // the same value.
  static const std::string wave = [] {
    std::string bytes(kWaveHeaderSize + 4000, '\x10');
    WaveHeader header(CurrentVoiceFormat());
    header.SetDataSize(4000);
    // Overwrites the filler at the front and leaves the sample bytes after it.
    std::copy(header.Bytes().begin(), header.Bytes().end(), bytes.begin());
    return bytes;
  }();
  // Clears what earlier inputs left, the store's files included, but keeps subfolders; the WAV
  // file is therefore written anew each time.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) std::filesystem::remove(entry.path());
  fuzz::WriteBytes(folder + "fuzz.wav", wave);
  fuzz::WriteBytes(folder + "fuzz.vdf", fuzz::Bytes(data, size));
  if (OpenVoiceStore() != 0) return 0;
  ImportVoiceData(folder + "fuzz.vdf", folder + "fuzz.wav");
  CloseVoiceStore();
  return 0;
}
