/*
 * Keeps one small study record per word at a fixed place in a file of fixed length. Open puts a
 * wrong length right first, so the other methods can turn a word number into an offset without
 * asking for the file's size. They share one file position, so each access seeks before it reads
 * or writes.
 */
#include "dictionary/study_record_file.h"

#include <filesystem>
#include <vector>

#include "base/file_recovery.h"
#include "base/messages.h"
#include "base/user_interface.h"

namespace tallomere {

bool StudyRecordFile::Open(const std::string& path) {
  // Asked before opening, because the open creates a missing file; a new file is then filled
  // without a message.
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
    // Filling starts at the old end, even inside a record: a file of 239,998 bytes gets two more,
    // and its last record keeps its first two.
    ok = file_.Seek(length) == length && file_.Write(zeros.data(), zeros.size());
    if (ok && existed)
      ShowMessage(MessageWith(msg::kStudyRecordsShort, path), MessageIcon::kExclamation);
  }
  // A failed repair leaves no file open.
  if (!ok) file_.Close();
  return ok;
}

// A refused number, a failed seek and a short read all give zeros, so a caller cannot tell them
// from a word never studied.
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
  return ReadRun(0, records);
}

namespace {

// The byte offset of a run of records, -1 when it does not lie in the file.
std::int64_t RunOffset(WordNumber first, std::size_t count) {
  // The first test keeps the subtraction from going below zero, and subtracting instead of adding
  // keeps a huge count from overflowing. From kMaxWords - 2, two records fit and three give -1.
  if (first >= kMaxWords || count > kMaxWords - first) return -1;
  return static_cast<std::int64_t>(first) * kStudyRecordSize;
}

}  // namespace

// A read that breaks off short counts as failed, though the span may already hold part of it.
bool StudyRecordFile::ReadRun(WordNumber first, std::span<StudyRecordBytes> records) {
  const std::int64_t offset = RunOffset(first, records.size());
  return offset >= 0 && file_.Seek(offset) == offset &&
         file_.Read(records.data(), records.size_bytes()) ==
             static_cast<std::int64_t>(records.size_bytes());
}

bool StudyRecordFile::WriteRun(WordNumber first, std::span<const StudyRecordBytes> records) {
  const std::int64_t offset = RunOffset(first, records.size());
  return offset >= 0 && file_.Seek(offset) == offset &&
         file_.Write(records.data(), records.size_bytes());
}

}  // namespace tallomere
