#include "textfile/posix/host_calls.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace textfile::posix {

constexpr HostCalls kSystemCalls{
    .open = [](const char* name, int flags, mode_t mode) { return ::open(name, flags, mode); },
    .read = ::read,
    .write = ::write,
    .close = ::close,
    .flock = ::flock,
    .fstat = ::fstat,
    .ftruncate = ::ftruncate,
    .fcntl = [](int fd, int command, int argument) { return ::fcntl(fd, command, argument); },
    .poll = ::poll,
    .queued_bytes = [](int fd, int* count) { return ::ioctl(fd, FIONREAD, count); },
};

// Constant-initialised, so that it is in place before any other static
// initialiser could open a file.
constinit HostCalls host_calls = kSystemCalls;

}  // namespace textfile::posix
