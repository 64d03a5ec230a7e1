// Writes that fail part-way, for tests of saves that must leave an old file
// whole. While a FileSizeLimit lives, this process (and any program it
// starts) cannot write a file past `bytes`: the write fails with EFBIG. The
// limit binds the superuser too, unlike folder modes, so these tests hold
// when run as root; SIGXFSZ is ignored so that the write fails instead of
// ending the process.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace vt7_test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old_action_);
    ::getrlimit(RLIMIT_FSIZE, &old_limit_);
    struct rlimit small = old_limit_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_limit_);
    ::sigaction(SIGXFSZ, &old_action_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct sigaction old_action_ = {};
  struct rlimit old_limit_ = {};
};

}  // namespace vt7_test
