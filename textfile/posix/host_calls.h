#pragma once

#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace textfile::posix {

// The system calls the POSIX backend makes, reached through one table so
// that a test can script what the system answers: short writes, a failing
// close, EINTR at any call. The product never changes it; each entry is the
// plain call of the same name.
struct HostCalls {
  int (*open)(const char* name, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t size);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*close)(int fd);
  int (*flock)(int fd, int operation);
  int (*fstat)(int fd, struct stat* status);
  int (*ftruncate)(int fd, off_t length);
  int (*fcntl)(int fd, int command, int argument);
  int (*poll)(struct pollfd* fds, nfds_t count, int timeout_ms);
  // ioctl(fd, FIONREAD, count): the bytes waiting in a pipe for its reader.
  int (*queued_bytes)(int fd, int* count);
};

// The calls of the host system.
extern const HostCalls kSystemCalls;

// The table in use: kSystemCalls unless a test has put another in place.
extern HostCalls host_calls;

}  // namespace textfile::posix
