// The import of whatever the TSV reader takes from any text, into an empty
// dictionary: every wordlist it reports written is a wordlist file in the
// language folder, and nothing else is left there but the dictionary's files.

#include <cstdlib>
#include <filesystem>

#include "base/language.h"
#include "dictionary/word_store.h"
#include "fuzz/fuzz_support.h"
#include "wordlists/interchange.h"
#include "wordlists/item_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  namespace fs = std::filesystem;
  fuzz::ProgramFolder();
  const InterchangeRead read = ReadTsv(fuzz::Bytes(data, size));
  if (read.entries.empty()) return 0;
  fs::remove_all(LanguageFolder());
  fs::create_directories(LanguageFolder());
  if (OpenDictionary(true) != 0) return 0;
  InterchangeImportOptions options;
  options.wordbook = size % 2 == 0 ? "Book" : "";
  options.wordlist = "Imported words";
  const InterchangeImportResult result = ImportInterchangeEntries(read.entries, options);
  CloseDictionary(true);
  for (const std::string& wordlist : result.wordlists)
    if (!fs::is_regular_file(ItemDiskPath(wordlist))) std::abort();  // reported, not written
  for (const auto& entry : fs::recursive_directory_iterator(LanguageFolder())) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && extension != ".wlf" && extension != ".fat" &&
        extension != ".son" && extension != ".dix")
      std::abort();  // a file the import should not have made
  }
  return 0;
}
