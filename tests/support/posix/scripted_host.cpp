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
  int last_poll_timeout_ms = 0;
  std::set<int> output_descriptors;
};

std::optional<State> state;

// With interrupt_every_call, every other call is the one that gets EINTR:
// the first try of each call, then its retry goes through.
bool InterruptThisCall() {
  if (!state->script.interrupt_every_call) return false;
  state->interrupted = !state->interrupted;
  if (state->interrupted) errno = EINTR;
  return state->interrupted;
}

int Open(const char* name, int flags, mode_t mode) {
  if (InterruptThisCall()) return -1;
  const int fd = kSystemCalls.open(name, flags, mode);
  if (fd != -1 && (flags & O_ACCMODE) != O_RDONLY) state->output_descriptors.insert(fd);
  return fd;
}

ssize_t Read(int fd, void* buffer, size_t size) {
  if (InterruptThisCall()) return -1;
  ++state->reads;
  return kSystemCalls.read(fd, buffer, size);
}

bool ThisWriteFails() {
  const HostScript& script = state->script;
  return script.writes_that_succeed != -1 && state->writes >= script.writes_that_succeed &&
         (script.writes_that_fail == -1 || state->failed_writes < script.writes_that_fail);
}

ssize_t Write(int fd, const void* data, size_t size) {
  if (InterruptThisCall()) return -1;
  const HostScript& script = state->script;
  if (ThisWriteFails()) {
    constexpr int kGiveUpAfter = 100;
    ++state->failed_writes;
    if (script.failing_writes_take_nothing && state->failed_writes < kGiveUpAfter) return 0;
    errno = script.failing_writes_take_nothing ? EIO : script.write_error;
    return -1;
  }
  if (state->writes_without_room < script.writes_without_room) {
    ++state->writes_without_room;
    errno = EAGAIN;
    return -1;
  }
  ++state->writes;
  if (script.write_at_most != 0) size = std::min(size, script.write_at_most);
  return kSystemCalls.write(fd, data, size);
}

int Poll(struct pollfd* fds, nfds_t count, int timeout_ms) {
  if (InterruptThisCall()) return -1;
  ++state->polls;
  state->last_poll_timeout_ms = timeout_ms;
  if (state->script.room_never_comes) return 0;
  for (nfds_t i = 0; i < count; ++i) fds[i].revents = static_cast<short>(fds[i].events & POLLOUT);
  return static_cast<int>(count);
}

int Close(int fd) {
  const bool was_output = state->output_descriptors.erase(fd) > 0;
  const int result = kSystemCalls.close(fd);
  if (result == -1) return result;
  // close() is not tried again, so the call after it is a first try.
  if (InterruptThisCall()) {
    state->interrupted = false;
    return -1;
  }
  if (was_output && state->script.close_error != 0) {
    errno = state->script.close_error;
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

}  // namespace

ScriptedHost::ScriptedHost(const HostScript& script) {
  if (state) throw std::logic_error("one scripted host at a time");
  state.emplace();
  state->script = script;
  host_calls = {Open, Read, Write, Close, Flock, Fstat, Ftruncate, Fcntl, Poll};
}

ScriptedHost::~ScriptedHost() {
  host_calls = kSystemCalls;
  state.reset();
}

int ScriptedHost::Reads() const { return state->reads; }

int ScriptedHost::Writes() const {
  return state->writes + state->failed_writes + state->writes_without_room;
}

int ScriptedHost::Polls() const { return state->polls; }

int ScriptedHost::LastPollTimeoutMs() const { return state->last_poll_timeout_ms; }

}  // namespace test_support
