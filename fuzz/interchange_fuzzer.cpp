// The TSV and CSV readers on any text: whatever they read writes out as TSV
// and as CSV that read back to the same entries.

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "wordlists/interchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  const std::string_view text = fuzz::Bytes(data, size);
  for (const InterchangeRead& read : {ReadTsv(text), ReadCsv(text)}) {
    if (ReadTsv(WriteTsv(read.entries)).entries != read.entries) std::abort();
    if (ReadCsv(WriteCsv(read.entries)).entries != read.entries) std::abort();
  }
  return 0;
}
