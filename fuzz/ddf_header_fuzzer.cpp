// The DDF header reader on any file.

#include "dictionary/ddf_header_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  const std::string path = fuzz::ProgramFolder() + "fuzz.ddf";
  fuzz::WriteBytes(path, fuzz::Bytes(data, size));
  DdfFieldMap fieldMap;
  // The result is not looked at, since a refused header is as good an outcome as a read one.
  ReadDdfHeader(path, fieldMap);
  return 0;
}
