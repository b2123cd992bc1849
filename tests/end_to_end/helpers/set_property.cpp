// Sets or deletes a property of an X window as another client would, with
// any type, format and length, such as a window manager's announcement
// gone wrong.
// Usage: set_property WINDOW_ID|root NAME TYPE 32 [NUMBER...]
//        set_property WINDOW_ID|root NAME TYPE 8 TEXT
//        set_property WINDOW_ID|root NAME --delete

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const bool remove = argc == 4 && std::strcmp(argv[3], "--delete") == 0;
  const int format = argc >= 5 ? std::atoi(argv[4]) : 0;
  if (!remove && !(format == 32 || (format == 8 && argc == 6))) {
    std::fprintf(stderr, "usage: %s WINDOW_ID|root NAME TYPE 32|8 [VALUE...] | --delete\n",
                 argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
    return 1;
  }
  const Window window = std::strcmp(argv[1], "root") == 0
                            ? DefaultRootWindow(display)
                            : static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  const Atom property = XInternAtom(display, argv[2], False);
  if (remove) {
    XDeleteProperty(display, window, property);
  } else if (format == 8) {
    XChangeProperty(display, window, property, XInternAtom(display, argv[3], False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(argv[5]),
                    static_cast<int>(std::strlen(argv[5])));
  } else {
    std::vector<long> items;
    for (int i = 5; i < argc; ++i) items.push_back(std::strtol(argv[i], nullptr, 0));
    XChangeProperty(display, window, property, XInternAtom(display, argv[3], False), 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
