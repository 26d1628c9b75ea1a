#include "base/binary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/messages.h"
#include "base/user_interface.h"

namespace tallomere {

BinaryFile::~BinaryFile() { Close(); }

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      position_(other.position_),
      path_(std::move(other.path_)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    position_ = other.position_;
    path_ = std::move(other.path_);
  }
  return *this;
}

bool BinaryFile::Open(const std::string& path, Mode mode) {
  Close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::kOpenExisting:
      flags |= O_RDWR;
      break;
    case Mode::kCreate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
    case Mode::kOpenOrCreate:
      flags |= O_RDWR | O_CREAT;
      break;
    case Mode::kReadOnly:
      flags |= O_RDONLY;
      break;
  }
  fd_ = ::open(path.c_str(), flags, 0644);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  path_ = path;
  position_ = 0;
  return true;
}

bool BinaryFile::OpenExclusive(const std::string& path, Mode mode) {
  if (!Open(path, mode)) return false;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    Close();
    return false;
  }
  return true;
}

bool BinaryFile::Close() {
  if (fd_ < 0) return true;
  const int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0;
}

std::int64_t BinaryFile::Seek(std::int64_t offset) {
  if (fd_ < 0 || offset < 0) return -1;
  position_ = offset;
  return position_;
}

std::int64_t BinaryFile::Read(void* buffer, std::size_t size) {
  if (fd_ < 0) return -1;
  std::size_t done = 0;
  auto* bytes = static_cast<char*>(buffer);
  while (done < size) {
    const ssize_t n = ::pread(fd_, bytes + done, size - done, position_ + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  position_ += static_cast<std::int64_t>(done);
  return static_cast<std::int64_t>(done);
}

bool BinaryFile::Write(const void* buffer, std::size_t size) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  const auto* bytes = static_cast<const char*>(buffer);
  while (done < size) {
    const ssize_t n = ::pwrite(fd_, bytes + done, size - done, position_ + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      position_ += static_cast<std::int64_t>(done);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  position_ += static_cast<std::int64_t>(done);
  return true;
}

std::int64_t BinaryFile::Length() const {
  if (fd_ < 0) return -1;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool BinaryFile::Truncate(std::int64_t length) { return fd_ >= 0 && ::ftruncate(fd_, length) == 0; }

bool BinaryFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool SyncPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OpenOrCreateWithMessage(BinaryFile& file, const std::string& path) {
  if (FileExists(path)) {
    if (file.Open(path, BinaryFile::Mode::kOpenExisting)) return true;
    ShowMessage(MessageWith(msg::kCantOpenFile, path), MessageIcon::kExclamation);
    return false;
  }
  if (file.Open(path, BinaryFile::Mode::kCreate)) return true;
  ShowMessage(MessageWith(msg::kCantCreateFile, path), MessageIcon::kExclamation);
  return false;
}

}  // namespace tallomere
