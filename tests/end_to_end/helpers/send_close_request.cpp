// Asks an X window to close, as a window manager does when the user clicks
// its close button: a WM_DELETE_WINDOW message.
// Usage: send_close_request WINDOW_ID

#include <X11/Xlib.h>

#include "tests/end_to_end/helpers/window_argument.h"

int main(int argc, char** argv) {
  const auto [display, window] = OpenDisplayForWindow(argc, argv, 1, "WINDOW_ID");
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
