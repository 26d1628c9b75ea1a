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

}  // namespace tallomere
