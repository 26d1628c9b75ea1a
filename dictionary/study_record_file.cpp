#include "dictionary/study_record_file.h"

#include <vector>

namespace tallomere {

bool StudyRecordFile::Open(const std::string& path) {
  if (!file_.OpenExclusive(path, BinaryFile::Mode::kOpenOrCreate)) return false;
  const std::int64_t length = file_.Length();
  if (length >= kStudyRecordFileSize && length <= kStudyRecordFileSize + kStudyRecordFileSlack)
    return true;
  // Written anew from its start, and cut to its proper size so that a longer
  // file is not reset again at every start.
  const std::vector<char> zeros(static_cast<std::size_t>(kStudyRecordFileSize), 0);
  if (file_.Seek(0) != 0 || !file_.Write(zeros.data(), zeros.size()) ||
      !file_.Truncate(kStudyRecordFileSize)) {
    file_.Close();
    return false;
  }
  return true;
}

StudyRecordBytes StudyRecordFile::Read(WordNumber number) {
  StudyRecordBytes record{};
  if (number >= kMaxWords) return record;
  const std::int64_t offset = static_cast<std::int64_t>(number) * kStudyRecordSize;
  if (file_.Seek(offset) != offset ||
      file_.Read(record.data(), record.size()) != static_cast<std::int64_t>(record.size()))
    record = {};
  return record;
}

bool StudyRecordFile::Write(WordNumber number, const StudyRecordBytes& record) {
  if (number >= kMaxWords) return false;
  const std::int64_t offset = static_cast<std::int64_t>(number) * kStudyRecordSize;
  return file_.Seek(offset) == offset && file_.Write(record.data(), record.size());
}

bool StudyRecordFile::ReadAll(std::vector<StudyRecordBytes>& records) {
  records.assign(kMaxWords, StudyRecordBytes{});
  if (file_.Seek(0) != 0) return false;
  const auto bytes = static_cast<std::size_t>(kMaxWords) * kStudyRecordSize;
  return file_.Read(records.data(), bytes) == static_cast<std::int64_t>(bytes);
}

}  // namespace tallomere
