// Pings an X window as a window manager does (_NET_WM_PING) and waits for
// the answer on the root window. Exits with 0 once it comes, 1 when none
// came within the time given.
// Usage: ping_window WINDOW_ID SECONDS

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tests/end_to_end/helpers/window_argument.h"

int main(int argc, char** argv) {
  const auto [display, window] = OpenDisplayForWindow(argc, argv, 2, "WINDOW_ID SECONDS");
  const Window root = DefaultRootWindow(display);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  XSelectInput(display, root, SubstructureNotifyMask);

  constexpr long kTimestamp = 4242;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping);
  event.xclient.data.l[1] = kTimestamp;
  event.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display)) {
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.window == root &&
          event.xclient.message_type == protocols &&
          static_cast<Atom>(event.xclient.data.l[0]) == ping &&
          event.xclient.data.l[1] == kTimestamp &&
          static_cast<Window>(event.xclient.data.l[2]) == window)
        return 0;
    }
    poll(&connection, 1, 100);
  }
  std::fprintf(stderr, "%s: no answer to the ping\n", argv[0]);
  return 1;
}
