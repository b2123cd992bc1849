#pragma once

// How the program lives with X errors. Other clients' windows, a window
// manager's among them, can go at any moment, and so can a window of ours
// that the user or a window manager closes: no error about one may end the
// program.

#include <X11/Xlib.h>

namespace ui::fltk {

// Installs the program's X error handlers on the display about to be
// opened. An expected error, one that a request sent under ExpectErrors
// causes, passes in silence. Any other is said in one line on stderr,
// naming PROGRAM, and the program goes on. A lost connection to the X
// server ends the program at once, with one line on stderr and status 1.
void InstallXErrorHandlers(const char* program);

// While one lives, the errors of the requests it sees sent are expected,
// whenever they come back: they name a window that may be gone meanwhile.
class ExpectErrors {
 public:
  ExpectErrors();
  ~ExpectErrors();
  ExpectErrors(const ExpectErrors&) = delete;
  ExpectErrors& operator=(const ExpectErrors&) = delete;

 private:
  unsigned long first_request_;
};

}  // namespace ui::fltk
