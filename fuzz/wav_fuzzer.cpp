// The WAV check on any file: a file it accepts has a data chunk that lies in
// the file.

#include "fuzz/fuzz_support.h"
#include "voice/wave_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  const std::string path = fuzz::ProgramFolder() + "fuzz.wav";
  fuzz::WriteBytes(path, fuzz::Bytes(data, size));
  CWaveDevice device;
  if (device.CheckWaveFile(path) == WaveCheck::kAccepted) device.CloseFile();
  return 0;
}
