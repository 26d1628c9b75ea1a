#include "dictionary/study_record_file.h"

#include <filesystem>
#include <vector>

#include "base/file_recovery.h"
#include "base/messages.h"
#include "base/user_interface.h"

namespace tallomere {

bool StudyRecordFile::Open(const std::string& path) {
  const bool existed = FileExists(path);
  if (!file_.OpenExclusive(path, BinaryFile::Mode::kOpenOrCreate)) return false;
  const std::int64_t length = file_.Length();
  if (length >= kStudyRecordFileSize && length <= kStudyRecordFileSize + kStudyRecordFileSlack)
    return true;
  bool ok = length >= 0;
  if (ok && length > kStudyRecordFileSize) {
    // The whole file is copied aside before it is cut to its proper size.
    const std::string aside = DamagedCopyName(path);
    std::error_code ec;
    ok = std::filesystem::copy_file(path, aside, ec) && file_.Truncate(kStudyRecordFileSize);
    if (ok)
      ShowMessage(MessagePrintf(msg::kStudyRecordsLong, path.c_str(), aside.c_str()),
                  MessageIcon::kExclamation);
  } else if (ok) {
    // The records that are there stay; only the missing part is filled with
    // records of words never studied.
    const std::vector<char> zeros(static_cast<std::size_t>(kStudyRecordFileSize - length), 0);
    ok = file_.Seek(length) == length && file_.Write(zeros.data(), zeros.size());
    if (ok && existed)
      ShowMessage(MessageWith(msg::kStudyRecordsShort, path), MessageIcon::kExclamation);
  }
  if (!ok) file_.Close();
  return ok;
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
