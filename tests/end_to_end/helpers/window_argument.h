#pragma once

// What the X helpers that act on one window share: the display, opened,
// and the window named by the first argument (its id, as xdotool prints
// it), or an end with status 2 and a line that says why.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

struct DisplayAndWindow {
  Display* display;
  Window window;
};

// USAGE names the arguments, ARGUMENTS is how many a helper takes.
inline DisplayAndWindow OpenDisplayForWindow(int argc, char** argv, int arguments,
                                             const char* usage) {
  if (argc != arguments + 1) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    std::exit(2);
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
    std::exit(2);
  }
  return {display, static_cast<Window>(std::strtoul(argv[1], nullptr, 0))};
}
