// Tells an X window that the keyboard left it, with a FocusOut of the kind
// the server sends, though the window keeps the keyboard: what a program
// reads when a FocusOut comes late, after the window took the keyboard
// back.
// Usage: send_focus_out WINDOW_ID

#include <X11/Xlib.h>

#include "tests/end_to_end/helpers/window_argument.h"

int main(int argc, char** argv) {
  const auto [display, window] = OpenDisplayForWindow(argc, argv, 1, "WINDOW_ID");
  XEvent event{};
  event.xfocus.type = FocusOut;
  event.xfocus.window = window;
  event.xfocus.mode = NotifyNormal;
  event.xfocus.detail = NotifyNonlinear;
  XSendEvent(display, window, False, FocusChangeMask, &event);
  XCloseDisplay(display);
  return 0;
}
