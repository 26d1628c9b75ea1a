#pragma once

#include <sys/resource.h>

namespace tallomere::testing {

// Files may grow only to a limit for the life of the object, as on a full disk:
// a write past it fails instead of raising the file-size signal.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Set() const { return set_; }  // false when the limit could not be set

 private:
  rlimit old_{};
  void (*previousHandler_)(int) = nullptr;
  bool set_ = false;
};

}  // namespace tallomere::testing
