/*
 * Lowers the process's soft file-size limit and ignores SIGXFSZ meanwhile, since that signal would
 * by default end the process.
 */
#include "testing/file_size_limit.h"

#include <csignal>

namespace tallomere::testing {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  getrlimit(RLIMIT_FSIZE, &old_);
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_;
  // The hard limit stays as it was, so the destructor may raise the soft one again.
  limit.rlim_cur = bytes;
  set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &old_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace tallomere::testing
