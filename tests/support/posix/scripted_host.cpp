/*
 * Replaces the table of system calls with functions that first consult a script and otherwise pass
 * the call on to the system. The constructor sets up the one shared state and then installs the
 * functions; the destructor puts the system's table back before it drops the state, since the
 * functions throw when there is none. Counters in that state both drive the script, such as which
 * write fails next, and answer the queries of the tests.
 */
#include "tests/support/posix/scripted_host.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <stdexcept>

#include "textfile/posix/host_calls.h"

namespace test_support {

namespace {

using textfile::posix::host_calls;
using textfile::posix::kSystemCalls;

struct State {
  HostScript script;
  bool interrupted = false;
  int reads = 0;
  int writes = 0;
  int failed_writes = 0;
  int writes_without_room = 0;
  int polls = 0;
  int polled_ms = 0;
  std::set<int> output_descriptors;
};

std::optional<State> state;

// The state of the scripted host in place; every call it answers comes
// while one lives.
State& Current() {
  if (!state) throw std::logic_error("no scripted host in place");
  return *state;
}

// With interrupt_every_call, every other call is the one that gets EINTR:
// the first try of each call, then its retry goes through.
bool InterruptThisCall() {
  if (!Current().script.interrupt_every_call) return false;
  Current().interrupted = !Current().interrupted;
  if (Current().interrupted) errno = EINTR;
  return Current().interrupted;
}

int Open(const char* name, int flags, mode_t mode) {
  if (InterruptThisCall()) return -1;
  const int fd = kSystemCalls.open(name, flags, mode);
  // Remembers descriptors opened for writing, so that close errors and queued byte counts are
  // scripted for those alone.
  if (fd != -1 && (flags & O_ACCMODE) != O_RDONLY) Current().output_descriptors.insert(fd);
  return fd;
}

ssize_t Read(int fd, void* buffer, size_t size) {
  if (InterruptThisCall()) return -1;
  ++Current().reads;
  return kSystemCalls.read(fd, buffer, size);
}

bool ThisWriteFails() {
  const HostScript& script = Current().script;
  // With writes_that_succeed 0 and writes_that_fail 1, the first write fails; failed_writes is
  // then 1, so the later ones go through.
  return script.writes_that_succeed != -1 && Current().writes >= script.writes_that_succeed &&
         (script.writes_that_fail == -1 || Current().failed_writes < script.writes_that_fail);
}

ssize_t Write(int fd, const void* data, size_t size) {
  if (InterruptThisCall()) return -1;
  const HostScript& script = Current().script;
  if (ThisWriteFails()) {
    // The count is raised before the check, so 99 writes return 0 and the 100th fails with EIO.
    constexpr int kGiveUpAfter = 100;
    ++Current().failed_writes;
    if (script.failing_writes_take_nothing && Current().failed_writes < kGiveUpAfter) return 0;
    errno = script.failing_writes_take_nothing ? EIO : script.write_error;
    return -1;
  }
  // A write without room leaves `writes` alone, so it does not use up any of writes_that_succeed.
  if (Current().writes_without_room < script.writes_without_room) {
    ++Current().writes_without_room;
    errno = EAGAIN;
    return -1;
  }
  ++Current().writes;
  if (script.write_at_most != 0) size = std::min(size, script.write_at_most);
  return kSystemCalls.write(fd, data, size);
}

int Poll(struct pollfd* fds, nfds_t count, int timeout_ms) {
  if (InterruptThisCall()) return -1;
  ++Current().polls;
  // No time really passes: the timeouts asked for are added up, so a test of a long deadline runs
  // at once.
  Current().polled_ms += timeout_ms;
  const HostScript& script = Current().script;
  if (script.poll_error != 0) {
    errno = script.poll_error;
    return -1;
  }
  // This poll is already counted: with polls_without_room at 2, polls 1 and 2 answer 0 and the
  // third finds room.
  if (script.room_never_comes || Current().polls <= script.polls_without_room) return 0;
  for (nfds_t i = 0; i < count; ++i) fds[i].revents = static_cast<short>(fds[i].events & POLLOUT);
  return static_cast<int>(count);
}

int Close(int fd) {
  // The descriptor is forgotten before the real close, as the system may give its number to a
  // later open, even one for reading.
  const bool was_output = Current().output_descriptors.erase(fd) > 0;
  const int result = kSystemCalls.close(fd);
  if (result == -1) return result;
  // close() is not tried again, so the call after it is a first try.
  if (InterruptThisCall()) {
    Current().interrupted = false;
    return -1;
  }
  if (was_output && Current().script.close_error != 0) {
    errno = Current().script.close_error;
    return -1;
  }
  return 0;
}

int Flock(int fd, int operation) {
  return InterruptThisCall() ? -1 : kSystemCalls.flock(fd, operation);
}
int Fstat(int fd, struct stat* status) {
  return InterruptThisCall() ? -1 : kSystemCalls.fstat(fd, status);
}
int Ftruncate(int fd, off_t length) {
  return InterruptThisCall() ? -1 : kSystemCalls.ftruncate(fd, length);
}
int Fcntl(int fd, int command, int argument) {
  return InterruptThisCall() ? -1 : kSystemCalls.fcntl(fd, command, argument);
}

int QueuedBytes(int fd, int* count) {
  if (InterruptThisCall()) return -1;
  if (Current().output_descriptors.count(fd) == 0) return kSystemCalls.queued_bytes(fd, count);
  // The count drops by one with each poll, up to polls_reader_reads: with 200 there, it goes from
  // 65536 down to 65336 and then stays, as if the reader had stopped.
  constexpr int kFullPipe = 65536;
  *count = kFullPipe - std::min(Current().polls, Current().script.polls_reader_reads);
  return 0;
}

}  // namespace

ScriptedHost::ScriptedHost(const HostScript& script) {
  if (state) throw std::logic_error("one scripted host at a time");
  state.emplace();
  Current().script = script;
  host_calls = {Open, Read, Write, Close, Flock, Fstat, Ftruncate, Fcntl, Poll, QueuedBytes};
}

ScriptedHost::~ScriptedHost() {
  host_calls = kSystemCalls;
  state.reset();
}

int ScriptedHost::Reads() const { return Current().reads; }

int ScriptedHost::Writes() const {
  return Current().writes + Current().failed_writes + Current().writes_without_room;
}

int ScriptedHost::Polls() const { return Current().polls; }

int ScriptedHost::PolledMs() const { return Current().polled_ms; }

}  // namespace test_support
