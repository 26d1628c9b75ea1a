// The index engine on a file of any blocks: seeks and steps through it both
// ways, and one insertion.

#include "dictionary/index_engine.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/program_end.h"

namespace {

void Walk(std::string_view bytes) {
  using namespace tallomere;
  const std::string path = fuzz::ProgramFolder() + "fuzz.idx";
  fuzz::WriteBytes(path, bytes);
  IndexFile index;
  index.Open(path, bytes.size() % 2 == 0);
  for (const char* key : {"", "a", "m", "apple", "\xff"}) {
    IndexEntry entry(key, 0);
    if (index.SeekNearest(entry) == Nearest::kNone) continue;
    for (int i = 0; i < 64 && index.StepForward(entry) == 1; ++i) {
    }
    for (int i = 0; i < 64 && index.StepBackward(entry) == 1; ++i) {
    }
  }
  IndexEntry added("fuzz", 7);
  (void)index.InsertEntry(added);
  index.Close();
}

}  // namespace

// A damaged file may end the engine (the program would end there); the next
// input runs all the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tallomere::fuzz::RunUntilProgramEnd(Walk, tallomere::fuzz::Bytes(data, size));
  return 0;
}
