// Tells an X window that the keyboard left it, with a FocusOut of the kind
// the server sends, though the window keeps the keyboard: what a program
// reads when a FocusOut comes late, after the window took the keyboard
// back.
// Usage: send_focus_out WINDOW_ID

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
    return 1;
  }
  XEvent event{};
  event.xfocus.type = FocusOut;
  event.xfocus.window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  event.xfocus.mode = NotifyNormal;
  event.xfocus.detail = NotifyNonlinear;
  XSendEvent(display, event.xfocus.window, False, FocusChangeMask, &event);
  XCloseDisplay(display);
  return 0;
}
