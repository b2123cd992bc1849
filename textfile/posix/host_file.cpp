#include "textfile/host_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>

#include "textfile/posix/host_calls.h"
#include "textfile/posix/host_error.h"

namespace textfile {

namespace {

using posix::host_calls;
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

// Opening never waits: without O_NONBLOCK a FIFO would block open() until
// another program opened its other end, and so would some devices.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// -1 with errno set when the open failed.
int Open(const char* name, int flags) {
  return RetryOnInterrupt([&] { return host_calls.open(name, flags | kOpenFlags, 0666); });
}

int OpenOrRaise(const char* name, int flags) {
  const int fd = Open(name, flags);
  if (fd == -1) RaiseHostError(errno);
  return fd;
}

struct stat StatusOrRaise(int fd) {
  struct stat status = {};
  if (RetryOnInterrupt([&] { return host_calls.fstat(fd, &status); }) == -1) RaiseHostError(errno);
  return status;
}

// Reads and writes of a kept file wait as usual: a FIFO's reader may be
// slower than we are. None of the other flags that F_SETFL changes was
// asked for, so clearing them all clears O_NONBLOCK alone.
void ClearNonBlockingOrRaise(int fd) {
  if (RetryOnInterrupt([&] { return host_calls.fcntl(fd, F_SETFL, 0); }) == -1)
    RaiseHostError(errno);
}

// An advisory lock that never waits: a conflicting lock held by another
// process fails at once, which the user sees as a sharing violation.
void LockOrRaise(int fd, int operation) {
  if (RetryOnInterrupt([&] { return host_calls.flock(fd, operation | LOCK_NB); }) == -1)
    RaiseHostError(errno);
}

// How long a FIFO's reader may take nothing before a write that finds no
// room fails: a reader that has stopped reading would otherwise hold the
// run, and the window with it, for ever. The time counts from the last
// byte the reader took, so a reader that reads, however slowly, gets
// everything.
constexpr int kStalledReaderMilliseconds = 5000;
// How often a waiting write looks whether the reader took bytes: Linux
// reports room in a pipe only once a whole page of it has been read.
constexpr int kReaderCheckMilliseconds = 250;

// The bytes that wait in a pipe for its reader, or -1 where the descriptor
// cannot tell, as a device.
int QueuedBytes(int fd) {
  int count = 0;
  if (RetryOnInterrupt([&] { return host_calls.queued_bytes(fd, &count); }) == -1) return -1;
  return count;
}

// Waits until a descriptor that refused a write for want of room takes
// bytes again, or a reader that left makes the next write fail.
void WaitForRoomOrRaise(int fd) {
  int queued = QueuedBytes(fd);
  for (int idle = 0; idle < kStalledReaderMilliseconds;) {
    pollfd wanted{.fd = fd, .events = POLLOUT, .revents = 0};
    const int ready =
        RetryOnInterrupt([&] { return host_calls.poll(&wanted, 1, kReaderCheckMilliseconds); });
    if (ready == -1) RaiseHostError(errno);
    if (ready > 0) return;
    const int still_queued = QueuedBytes(fd);
    const bool reader_took_bytes = still_queued != -1 && still_queued < queued;
    idle = reader_took_bytes ? 0 : idle + kReaderCheckMilliseconds;
    queued = still_queued;
  }
  RaiseHostError(ETIMEDOUT);
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

void ReportWriteFailuresAsErrors() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (const int signal_number : std::array{SIGPIPE, SIGXFSZ})
    sigaction(signal_number, &ignore, nullptr);
}

HostFile HostFile::OpenForReading(const char* name) {
  const int fd = Open(name, O_RDONLY);
  // Opening a socket, or a device with no driver behind it, for reading
  // fails with ENXIO: neither is a file to read.
  if (fd == -1) {
    if (errno == ENXIO) posix::RaiseNotARegularFile();
    RaiseHostError(errno);
  }
  HostFile file(fd);
  // Only a regular file has an end: a FIFO may wait for a writer for ever
  // and /dev/zero never ends.
  if (!S_ISREG(StatusOrRaise(fd).st_mode)) posix::RaiseNotARegularFile();
  ClearNonBlockingOrRaise(fd);
  LockOrRaise(fd, LOCK_SH);
  return file;
}

HostFile HostFile::CreateForWriting(const char* name) {
  // Not O_TRUNC: the old content must stay untouched until the lock shows
  // that no other process is writing the file. A FIFO with no reader fails
  // here at once (ENXIO) instead of waiting for one.
  HostFile file(OpenOrRaise(name, O_WRONLY | O_CREAT));
  const int fd = Descriptor(file.handle_);
  const bool regular = S_ISREG(StatusOrRaise(fd).st_mode);
  // A regular file always has room, and is written as usual. Anything else
  // (a FIFO, a device) stays non-blocking, so that a write it has no room
  // for is waited for with a deadline (WriteAll).
  if (regular) ClearNonBlockingOrRaise(fd);
  LockOrRaise(fd, LOCK_EX);
  // A device or a FIFO has nothing to empty, and ftruncate() would refuse
  // it.
  if (regular && RetryOnInterrupt([&] { return host_calls.ftruncate(fd, 0); }) == -1)
    RaiseHostError(errno);
  return file;
}

HostFile::HostFile(HostFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kClosed; }

HostFile::~HostFile() {
  if (handle_ != kClosed) host_calls.close(Descriptor(handle_));
}

std::size_t HostFile::ReadSome(char* buffer, std::size_t size) {
  const ssize_t count =
      RetryOnInterrupt([&] { return host_calls.read(Descriptor(handle_), buffer, size); });
  if (count == -1) RaiseHostError(errno);
  return static_cast<std::size_t>(count);
}

void HostFile::WriteAll(const char* data, std::size_t size) {
  const int fd = Descriptor(handle_);
  while (size > 0) {
    const ssize_t count = RetryOnInterrupt([&] { return host_calls.write(fd, data, size); });
    if (count == -1 && errno == EAGAIN) {
      WaitForRoomOrRaise(fd);
      continue;
    }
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
  if (host_calls.close(fd) == -1 && errno != EINTR) RaiseHostError(errno);
}

}  // namespace textfile
