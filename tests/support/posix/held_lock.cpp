/*
 * Opens a file read-only and waits for a shared or exclusive flock() lock on it; no explicit
 * unlock is needed, since closing the descriptor gives the lock up.
 */
#include "tests/support/posix/held_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>

namespace test_support {

HeldLock::HeldLock(const std::filesystem::path& path, Kind kind)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (fd_ == -1) throw std::runtime_error("cannot open " + path.string());
  if (::flock(fd_, kind == Kind::kExclusive ? LOCK_EX : LOCK_SH) != 0) {
    ::close(fd_);
    throw std::runtime_error("cannot lock " + path.string());
  }
}

HeldLock::~HeldLock() { ::close(fd_); }

}  // namespace test_support
