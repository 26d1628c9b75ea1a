// Header and detail records: the first two bytes split the input into a
// header file and a detail file; every word of the store is then read.

#include <filesystem>

#include "base/language.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  fuzz::ProgramFolder();
  if (size < 2) return 0;
  const std::string_view input = fuzz::Bytes(data + 2, size - 2);
  const std::size_t split = std::min<std::size_t>(input.size(), data[0] | (data[1] << 8));
  fuzz::WriteBytes(HeaderFilePath(kMainStore), input.substr(0, split));
  fuzz::WriteBytes(DetailFilePath(kMainStore), input.substr(split));
  std::filesystem::remove(IndexFilePath());
  if (OpenDictionary(true) != 0) return 0;
  for (WordNumber n = 0; n <= split / kHeaderSize && n < kMaxWords; ++n) {
    CNorlVoca word;
    (void)word.Load(n);
  }
  CloseDictionary(false);
  return 0;
}
