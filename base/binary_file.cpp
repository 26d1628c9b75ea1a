/*
 * Does positioned file access over POSIX descriptors, with a fault injector placed ahead of the
 * changes to disk. A BinaryFile owns one descriptor, -1 meaning closed, and keeps its own offset,
 * which Read and Write hand to pread and pwrite, so the kernel's file position plays no part.
 * Write asks AtPoint what to do, while creating opens, Truncate, RenameFile and RemoveFile go
 * through PassPoint before their system call. The point counter is shared by the whole process, so
 * the Nth point is counted across files.
 */
#include "base/binary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/messages.h"
#include "base/user_interface.h"

namespace tallomere {

namespace {

// ---- The test hook (see binary_file.h) ----

enum class FaultMode { kNone, kKill, kTorn, kFull };
enum class Fault { kNone, kEnd, kTear, kFail };

// The environment is read once, when Points is first called; log and trace point into it and are
// not copies.
struct FaultPoints {
  FaultMode mode = FaultMode::kNone;
  long long at = 0;
  long long count = 0;
  const char* log = nullptr;
  const char* trace = nullptr;

  FaultPoints() {
    const char* n = std::getenv("TALLOMERE_TEST_FAULT_AT");
    trace = std::getenv("TALLOMERE_TEST_FAULT_TRACE");
    if (n && *n) {
      at = std::atoll(n);
      const char* m = std::getenv("TALLOMERE_TEST_FAULT_MODE");
      // An unset, empty or unknown mode falls back to kill.
      mode = !m || !*m || std::strcmp(m, "kill") == 0 ? FaultMode::kKill
             : std::strcmp(m, "torn") == 0            ? FaultMode::kTorn
             : std::strcmp(m, "full") == 0            ? FaultMode::kFull
                                                      : FaultMode::kKill;
      log = std::getenv("TALLOMERE_TEST_FAULT_LOG");
    }
  }
};

FaultPoints& Points() {
  static FaultPoints points;
  return points;
}

void AppendLine(const char* file, long long n, const char* operation, const std::string& path) {
  if (!file) return;
  // Opened and closed for each line, so the line has left the stdio buffer before EndAtFault,
  // whose _exit flushes nothing.
  if (std::FILE* f = std::fopen(file, "a")) {
    std::fprintf(f, "%lld %s %s\n", n, operation, path.c_str());
    std::fclose(f);
  }
}

// Counts one point and tells what to do at it.
Fault AtPoint(const char* operation, const std::string& path, bool isWrite) {
  FaultPoints& p = Points();
  // A trace file alone is enough to keep counting, with no fault injected.
  if (p.mode == FaultMode::kNone && !p.trace) return Fault::kNone;
  if (p.mode == FaultMode::kFull && !isWrite) return Fault::kNone;
  const long long n = ++p.count;
  AppendLine(p.trace, n, operation, path);
  if (p.mode == FaultMode::kNone || n < p.at) return Fault::kNone;
  // With N = 3 in full mode, writes 1 and 2 pass, write 3 is logged and fails, and write 4 fails
  // without a log line.
  if (p.mode == FaultMode::kFull) {
    if (n == p.at) AppendLine(p.log, n, operation, path);
    return Fault::kFail;
  }
  if (n > p.at) return Fault::kNone;  // unreachable: the process ended at p.at
  AppendLine(p.log, n, operation, path);
  return p.mode == FaultMode::kTorn && isWrite ? Fault::kTear : Fault::kEnd;
}

// _exit skips destructors and exit handlers, so no cleanup can tidy the files after the fault.
[[noreturn]] void EndAtFault() { ::_exit(kTestFaultExitStatus); }

// A point for a change other than a Write: ends the process or fails.
bool PassPoint(const char* operation, const std::string& path) {
  switch (AtPoint(operation, path, false)) {
    case Fault::kNone:
      return true;
    case Fault::kFail:
      errno = ENOSPC;
      return false;
    default:
      EndAtFault();
  }
}

}  // namespace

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
  // Opening an existing file without truncating it changes nothing on disk and is not counted as a
  // point.
  if ((flags & O_TRUNC) || ((flags & O_CREAT) && !FileExists(path))) {
    if (!PassPoint("create", path)) return false;
  }
  fd_ = ::open(path.c_str(), flags, 0644);
  if (fd_ < 0) return false;
  struct stat st {};
  // A folder can be opened read-only, so the kind is checked after opening.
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
  // LOCK_NB makes a held lock fail at once instead of waiting. Closing the descriptor releases the
  // lock, so there is no separate unlock.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    Close();
    return false;
  }
  return true;
}

bool BinaryFile::Close() {
  if (fd_ < 0) return true;
  const int rc = ::close(fd_);
  // The descriptor is forgotten even when close reports an error: its number may already be
  // reused, and a second close could hit another file.
  fd_ = -1;
  return rc == 0;
}

std::int64_t BinaryFile::Seek(std::int64_t offset) {
  if (fd_ < 0 || offset < 0) return -1;
  // Only the number is stored. An offset past the end is accepted; a Write there extends the file,
  // and the gap reads as zeros.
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
      // Position stays where it was on an error, even if earlier rounds filled part of the buffer.
      return -1;
    }
    // End of file: the caller gets a count below size, not an error.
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
  // One Write is one point, however many pwrite calls the loop below needs.
  switch (AtPoint("write", path_, true)) {
    case Fault::kNone:
      break;
    case Fault::kFail:
      errno = ENOSPC;
      return false;
    case Fault::kTear:
      // A 5-byte Write leaves its first 2 bytes on disk, a 1-byte Write none; the process ends
      // either way.
      if (size / 2 > 0 && ::pwrite(fd_, bytes, size / 2, position_) < 0) EndAtFault();
      EndAtFault();
    case Fault::kEnd:
      EndAtFault();
  }
  while (done < size) {
    const ssize_t n = ::pwrite(fd_, bytes + done, size - done, position_ + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Unlike a failed Read, a failed pwrite moves the position past the bytes that did get
      // written.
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

bool BinaryFile::Truncate(std::int64_t length) {
  return fd_ >= 0 && PassPoint("truncate", path_) && ::ftruncate(fd_, length) == 0;
}

bool BinaryFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool SyncPath(const std::string& path) {
  // Read-only is enough for fsync and is the mode in which a folder can be opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return PassPoint("rename", from) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself, so a dangling link still counts as present and is removed. A
  // missing path succeeds without using up a point.
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return true;
  return PassPoint("remove", path) && (std::remove(path.c_str()) == 0 || errno == ENOENT);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // Follows links and accepts regular files only; a folder or device gives false.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OpenOrCreateWithMessage(BinaryFile& file, const std::string& path) {
  // The check picks which message a failure shows; a folder at the path takes the create branch
  // and fails there.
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
