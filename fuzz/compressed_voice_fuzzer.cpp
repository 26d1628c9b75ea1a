// The compressed-voice decoder's front: any file opened, decoded from a seek
// and from the start.

#include "fuzz/fuzz_support.h"
#include "voice/compressed_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  const std::string path = fuzz::ProgramFolder() + "fuzz.vwp";
  fuzz::WriteBytes(path, fuzz::Bytes(data, size));
  CompressedDecoder& decoder = CompressedDecoder::Shared();
  if (!decoder.Open(path)) return 0;
  const std::int64_t total = decoder.TotalSamples();
  if (total > 0) decoder.SeekSample(total / 2);
  for (int i = 0; i < 16 && decoder.Decode() > 0; ++i) {
  }
  decoder.SeekSample(0);
  for (int i = 0; i < 16 && decoder.Decode() > 0; ++i) {
  }
  decoder.Close();
  return 0;
}
