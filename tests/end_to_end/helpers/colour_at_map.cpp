// Starts a program and prints the colour its first window shows at the
// moment it is mapped, at any depth, before the program can draw in it: what a user sees
// until the first picture comes, with or without a window manager. Ends
// the program afterwards.
// Usage: colour_at_map X Y PROGRAM [ARGS...]      prints: #RRGGBB

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <set>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s X Y PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[3], nullptr, nullptr, argv + 3, environ) != 0) return 2;
  // The server has painted the window's background by the time it tells
  // of the map; the image is asked for at once, ahead of the program.
  // The first of the windows made on the root window from now on that is
  // mapped: mapped at once, the root tells of it; mapped by a window
  // manager inside its frame (which the manager maps after it), the
  // window itself does. Windows that are never mapped are passed over.
  XEvent event;
  std::set<Window> made;
  Window window = None;
  while (window == None) {
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
        !event.xcreatewindow.override_redirect) {
      made.insert(event.xcreatewindow.window);
      XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
    } else if (event.type == MapNotify && made.count(event.xmap.window)) {
      window = event.xmap.window;
    }
  }
  XImage* image =
      XGetImage(display, window, std::atoi(argv[1]), std::atoi(argv[2]), 1, 1, AllPlanes, ZPixmap);
  if (!image) return 1;
  // The pixel's colour through the window's colour map: on a screen that
  // shows colours through one, a pixel is an index into it.
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  XColor colour{};
  colour.pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  XQueryColor(display, attributes.colormap, &colour);
  std::printf("#%02X%02X%02X\n", colour.red >> 8, colour.green >> 8, colour.blue >> 8);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return 0;
}
