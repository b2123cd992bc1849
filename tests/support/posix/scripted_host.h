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
  // When not 0, closing a file opened for writing fails with this error,
  // after the descriptor has been released.
  int close_error = 0;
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
};

}  // namespace test_support
