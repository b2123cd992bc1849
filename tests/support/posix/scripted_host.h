#pragma once

#include <cstddef>

namespace test_support {

// What the scripted host answers instead of the system. Every call that the
// script does not touch goes to the system as usual, so the files on disk
// hold exactly what the calls that went through wrote.
struct HostScript {
  // Every call first fails once with EINTR; an interrupted close() has
  // released its descriptor all the same, as on Linux.
  bool interrupt_every_call = false;
  // When not 0, no write() takes more than this many bytes.
  std::size_t write_at_most = 0;
  // When not -1, the write() calls after this many fail with write_error.
  int writes_that_succeed = -1;
  int write_error = 0;
  // When not -1, only this many of those writes fail; the later ones go
  // through again, as after a passing fault of a network file system.
  int writes_that_fail = -1;
  // The failing writes take nothing and return 0 instead. After 100 of them
  // the host fails the write with EIO, so that a writer that keeps trying
  // ends instead of looping for ever.
  bool failing_writes_take_nothing = false;
  // When not 0, closing a file opened for writing fails with this error,
  // after the descriptor has been released.
  int close_error = 0;
  // The first this many writes find no room and fail with EAGAIN, as a
  // full FIFO's do; poll() then answers that there is room again, or, with
  // room_never_comes, that its deadline passed; or it does so for the
  // first polls_without_room calls.
  int writes_without_room = 0;
  bool room_never_comes = false;
  int polls_without_room = 0;
  // During the first this many poll() calls the reader takes a byte:
  // ioctl(FIONREAD) answers one byte less after each.
  int polls_reader_reads = 0;
  // When not 0, every poll() fails with this error, as it does when the
  // kernel has no memory for its table (ENOMEM).
  int poll_error = 0;
};

// Puts a scripted host in place of the system's calls for as long as it
// lives, and counts the calls made. One at a time.
class ScriptedHost {
 public:
  explicit ScriptedHost(const HostScript& script);
  ~ScriptedHost();
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  int Reads() const;
  // The write() calls made, failed ones among them.
  int Writes() const;
  // The poll() calls made, and the time they waited in all, had each
  // waited until its deadline.
  int Polls() const;
  int PolledMs() const;
};

}  // namespace test_support
