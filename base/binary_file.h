#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tallomere {

// A file opened for reading and writing with an explicit position, as the
// dictionary, index and study-record files need. Every call reports failure by
// its result; nothing throws.
class BinaryFile {
 public:
  enum class Mode {
    kOpenExisting,  // read and write; fails when missing
    kCreate,        // read and write; created or truncated
    kOpenOrCreate,  // read and write; created when missing, never truncated
    kReadOnly
  };

  BinaryFile() = default;
  ~BinaryFile();
  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;

  bool Open(const std::string& path, Mode mode);
  // Takes an exclusive lock besides; fails when another process holds it.
  bool OpenExclusive(const std::string& path, Mode mode);
  bool Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  // Moves the position; returns the new position, or -1.
  std::int64_t Seek(std::int64_t offset);
  std::int64_t Position() const { return position_; }
  // Reads up to size bytes at the position; returns the count read, or -1.
  std::int64_t Read(void* buffer, std::size_t size);
  // Writes all bytes at the position; false when not all were written.
  bool Write(const void* buffer, std::size_t size);
  std::int64_t Length() const;  // -1 on failure
  bool Truncate(std::int64_t length);
  bool Sync();

 private:
  int fd_ = -1;
  std::int64_t position_ = 0;
  std::string path_;
};

bool FileExists(const std::string& path);

// Opens the file for reading and writing when it exists, else creates it; on
// failure shows "Can't open '%1' file." or "Can't create '%1' file." with the
// path and returns false.
bool OpenOrCreateWithMessage(BinaryFile& file, const std::string& path);
// Flushes a file, or a folder's entries, to the disk; false on failure.
bool SyncPath(const std::string& path);

// Renames a file over another (atomically, within one folder); false on failure.
bool RenameFile(const std::string& from, const std::string& to);
// Removes a file; true when it is gone afterwards (also when it never existed).
bool RemoveFile(const std::string& path);

// Test hook of the file layer. Every change the program makes to its files
// passes one counted point: each Write, each Truncate, each Open that creates
// or truncates, each RenameFile and RemoveFile. With the environment variable
// TALLOMERE_TEST_FAULT_AT=N the Nth point is turned into a fault, chosen by
// TALLOMERE_TEST_FAULT_MODE:
//   kill  (default) the process ends with _exit(kTestFaultExitStatus) before
//         the change is made;
//   torn  a Write puts the first half of its bytes on disk, then ends the
//         process the same way (other points behave as kill);
//   full  only Writes are counted; the Nth and every later Write fails as if
//         the disk were full (errno ENOSPC), and the program goes on.
// When the fault is injected, one line "N OPERATION PATH" is appended to the
// file named by TALLOMERE_TEST_FAULT_LOG, if set; TALLOMERE_TEST_FAULT_TRACE
// names a file that gets such a line for every point. Without the variables
// nothing is counted. app/tool/tests/support/fault_points.sh drives it.
inline constexpr int kTestFaultExitStatus = 86;

}  // namespace tallomere
