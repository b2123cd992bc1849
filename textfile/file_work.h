#pragma once

// Defined in textfile/posix/file_work.cpp and textfile/win32/file_work.cpp.

#include <functional>

namespace textfile {

// How the program waits while file work is under way: DONE is a descriptor
// of the host system that becomes readable once the work has ended. It
// returns then, or ends the program.
using WaitForFileWork = void (*)(int done);

// Makes DoFileWork wait with WAIT, which answers meanwhile what must not
// wait for a file system. Without one, file work is done in place.
void SetWaitForFileWork(WaitForFileWork wait);

// Does WORK, the file operations of one run, and returns once it has
// ended; what it raises is raised here, an EInOutError with its code. The
// caller waits either way; but a file system whose calls never return
// holds only the work, never the caller's wait nor the program's end: on
// POSIX systems the work is done by a process of its own, which ends with
// the program.
void DoFileWork(const std::function<void()>& work);

}  // namespace textfile
