// The wordlist reader on any file, against a dictionary of a few words.

#include "base/language.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/norl_voca.h"
#include "dictionary/word_store.h"
#include "fuzz/fuzz_support.h"
#include "wordlists/wordlist_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  const std::string path = fuzz::ProgramFolder() + "English/fuzz.wlf";
  // Runs at the first input only; the dictionary then stays open, and later inputs read their
  // wordlists against the same four words.
  static const bool opened = [] {
    if (OpenDictionary(true) != 0) return false;
    WordNumber n = 0;
    for (const char* spelling : {"apple", "Apple", "pear", "go"}) {
      CNorlVoca word;
      word.number = n;
      word.spelling = spelling;
      // A word enters the index only once its record is saved, so no index entry points at a
      // record that failed to save.
      if (word.Save() == WordIo::kOk) IndexWord(n, spelling, true);
      ++n;
    }
    return true;
  }();
  // A failed opening is remembered, so later inputs stop here too.
  if (!opened) return 0;
  fuzz::WriteBytes(path, fuzz::Bytes(data, size));
  std::vector<WordNumber> words;
  ReadWordlist(path, words);
  return 0;
}
