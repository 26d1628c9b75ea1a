// The KVTML reader on any document: whatever it reads writes out as KVTML
// that reads back to the same entries.

#include <cstdlib>

#include "app/platform/kvtml_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const InterchangeRead read = ReadKvtml(xml);
  if (!read.error.empty()) return 0;
  // Entries without a lesson are written into the title's, here without a name.
  const InterchangeRead again = ReadKvtml(WriteKvtml(read.entries, QString(), "English"));
  if (!again.error.empty() || again.entries != read.entries) std::abort();
  return 0;
}
