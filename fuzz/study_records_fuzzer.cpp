// The study-record file of any length and content: opened (mended to its
// size), and every record it held read and ranked.

#include <cstdlib>
#include <vector>

#include "base/language.h"
#include "dictionary/study_record_file.h"
#include "fuzz/fuzz_support.h"
#include "study/study_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallomere;
  fuzz::ProgramFolder();
  const std::string path = LanguageFile(".smk");
  fuzz::WriteBytes(path, fuzz::Bytes(data, size));
  StudyRecordFile file;
  if (!file.Open(path)) return 0;
  std::vector<StudyRecordBytes> records;
  if (!file.ReadAll(records)) std::abort();  // mended to its full size
  for (std::size_t n = 0; n < records.size() && n <= size / kStudyRecordSize; ++n) {
    const StudyRecord record = StudyRecord::FromBytes(records[n]);
    const int level = StudyLevel(record);
    const int index = StudyIndex(record);
    if (level < 0 || level >= kStudyLevelCount || index < -3 || index > 3) std::abort();
  }
  return 0;
}
