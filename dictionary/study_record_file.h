#pragma once

// The study-record file <Language>.smk: 60,000 records of four bytes, the
// record of word number n at byte offset n * 4 (240,000 bytes in all).
//   byte 0  progress  signed 8-bit, -30..30
//   byte 1  streak    signed 8-bit, -30..30
//   byte 2  check mark  0 or 1
//   byte 3  master mark 0 or 1
// Four zero bytes: a word never studied. The file is held open with exclusive
// access while its language is open.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/binary_file.h"
#include "dictionary/word_store.h"

namespace tallomere {

inline constexpr std::size_t kStudyRecordSize = 4;
inline constexpr std::int64_t kStudyRecordFileSize = 240000;  // 60,000 records
// Lengths up to three bytes over are accepted as they are.
inline constexpr std::int64_t kStudyRecordFileSlack = 3;

using StudyRecordBytes = std::array<std::uint8_t, kStudyRecordSize>;

class StudyRecordFile {
 public:
  // Opens the file for reading and writing with exclusive access; a missing
  // file is created with 60,000 zero records. A shorter file keeps the records
  // it holds and is filled up with zero records; a file longer than 240,003
  // bytes is first copied aside whole (base/file_recovery.h), then cut to
  // 240,000 bytes. Either is said in a message. False when that fails or
  // another process holds the file.
  bool Open(const std::string& path);
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& Path() const { return file_.Path(); }

  // Four zero bytes for a number outside the file.
  StudyRecordBytes Read(WordNumber number);
  bool Write(WordNumber number, const StudyRecordBytes& record);
  // Every record at once (for rebuilding the Desk pools without 60,000 reads).
  bool ReadAll(std::vector<StudyRecordBytes>& records);
  // The records of consecutive numbers from `first`, as many as the span
  // holds, in one read or one write; false when not all of them lie in the
  // file or could be read or written.
  bool ReadRun(WordNumber first, std::span<StudyRecordBytes> records);
  bool WriteRun(WordNumber first, std::span<const StudyRecordBytes> records);

 private:
  BinaryFile file_;
};

}  // namespace tallomere
