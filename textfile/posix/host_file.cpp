#include "textfile/host_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "textfile/posix/host_error.h"

namespace textfile {

namespace {

using posix::RaiseHostError;

// Runs a system call again for as long as a signal interrupts it.
template <typename Call>
auto RetryOnInterrupt(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

int OpenOrRaise(const char* name, int flags) {
  const int fd = RetryOnInterrupt([&] { return ::open(name, flags, 0666); });
  if (fd == -1) RaiseHostError(errno);
  return fd;
}

// An advisory lock that never waits: a conflicting lock held by another
// process fails at once, which the user sees as a sharing violation.
void LockOrRaise(int fd, int operation) {
  if (RetryOnInterrupt([&] { return ::flock(fd, operation | LOCK_NB); }) == -1)
    RaiseHostError(errno);
}

// Empties a regular file. A device or a FIFO has nothing to empty, and
// ftruncate() would refuse it.
void TruncateOrRaise(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) == -1) RaiseHostError(errno);
  if (!S_ISREG(status.st_mode)) return;
  if (RetryOnInterrupt([&] { return ::ftruncate(fd, 0); }) == -1) RaiseHostError(errno);
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

HostFile HostFile::OpenForReading(const char* name) {
  HostFile file(OpenOrRaise(name, O_RDONLY | O_CLOEXEC));
  LockOrRaise(Descriptor(file.handle_), LOCK_SH);
  return file;
}

HostFile HostFile::CreateForWriting(const char* name) {
  // Not O_TRUNC: the old content must stay untouched until the lock shows
  // that no other process is writing the file.
  HostFile file(OpenOrRaise(name, O_WRONLY | O_CREAT | O_CLOEXEC));
  LockOrRaise(Descriptor(file.handle_), LOCK_EX);
  TruncateOrRaise(Descriptor(file.handle_));
  return file;
}

HostFile::HostFile(HostFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kClosed; }

HostFile::~HostFile() {
  if (handle_ != kClosed) ::close(Descriptor(handle_));
}

std::size_t HostFile::ReadSome(char* buffer, std::size_t size) {
  const ssize_t count = RetryOnInterrupt([&] { return ::read(Descriptor(handle_), buffer, size); });
  if (count == -1) RaiseHostError(errno);
  return static_cast<std::size_t>(count);
}

void HostFile::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count =
        RetryOnInterrupt([&] { return ::write(Descriptor(handle_), data, size); });
    if (count == -1) RaiseHostError(errno);
    // A write that takes nothing would otherwise loop for ever; it only
    // happens when the device has no room.
    if (count == 0) RaiseHostError(ENOSPC);
    data += count;
    size -= static_cast<std::size_t>(count);
  }
}

void HostFile::Close() {
  if (handle_ == kClosed) return;
  const int fd = Descriptor(handle_);
  handle_ = kClosed;
  // Not retried: on Linux the descriptor is released even when close() is
  // interrupted, and a second close() could hit a descriptor reused by now.
  if (::close(fd) == -1 && errno != EINTR) RaiseHostError(errno);
}

}  // namespace textfile
