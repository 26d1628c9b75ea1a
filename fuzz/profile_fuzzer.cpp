// The user profile reader: whatever the bytes, reading never fails badly, and
// a profile that reads writes back an image that reads to the same image.

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "profile/norl_doc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  CNorlDoc doc;
  if (!doc.Deserialize(fuzz::Bytes(data, size))) return 0;
  const std::string image = doc.Serialize();
  CNorlDoc again;
  if (!again.Deserialize(image) || again.Serialize() != image) std::abort();
  return 0;
}
