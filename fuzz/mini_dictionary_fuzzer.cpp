// Mini-dictionary entries: a fixed index whose entries point into a data file
// of any bytes; looked up and stepped through.

#include "dictionary/index_engine.h"
#include "dictionary/mini_dictionary.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  fuzz::ProgramFolder();
  static const bool indexMade = [] {
    IndexFile index;
    index.Create(MiniDicIndexPath(), true);
    for (const auto& [key, offset] : {std::pair{"apple", 0u}, std::pair{"apply", 24u},
                                      std::pair{"banana", 90u}, std::pair{"zebra", 1u << 30}}) {
      IndexEntry entry(key, offset);
      (void)index.InsertEntry(entry);
    }
    index.Close();
    return true;
  }();
  (void)indexMade;
  fuzz::WriteBytes(MiniDicDataPath(MiniDicIndexPath()), fuzz::Bytes(data, size));
  if (OpenMiniDic() != 0) return 0;
  LookUpMiniDic("apple");
  for (int i = 0; i < 4; ++i) StepMiniDic(1);
  StepMiniDic(-1);
  ReloadMiniDicEntry("banana");
  CloseMiniDic();
  return 0;
}
