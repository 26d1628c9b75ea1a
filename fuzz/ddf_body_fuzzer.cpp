// The DDF import of any body behind a fixed header, into an empty dictionary.

#include <filesystem>

#include "base/language.h"
#include "dictionary/ddf_header_reader.h"
#include "dictionary/ddf_importer.h"
#include "dictionary/word_store.h"
#include "fuzz/fuzz_support.h"

// Returns early if the header does not read or the store does not open, so CloseDictionary only
// ever follows a successful opening.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  const std::string path = fuzz::ProgramFolder() + "fuzz.ddf";
  const std::string header =
      "[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n3\r\n[DDF HEADER FIELD]\r\n"
      "(word)(pronunciation)(part)(meaning)(example)\r\n[DDF HEADER END]\r\n\r\n";
  fuzz::WriteBytes(path, header + std::string(fuzz::Bytes(data, size)));
  // The program folder outlives each input, so the last import's files are removed before the
  // dictionary is opened.
  for (const std::string& file :
       {HeaderFilePath(kMainStore), DetailFilePath(kMainStore), IndexFilePath()})
    std::filesystem::remove(file);
  DdfImportOptions options;
  options.path = path;
  if (ReadDdfHeader(path, options.fieldMap) < 0 || OpenDictionary(true) != 0) return 0;
  options.appliedItems = options.fieldMap.items;
  // The method follows from the input's length, so the same input repeats the same run: 7 bytes
  // give 1, 9 bytes give 0.
  options.method = static_cast<DdfMethod>(size % 3);
  ImportDdf(options);
  CloseDictionary(true);
  return 0;
}
