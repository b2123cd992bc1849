/*
 * Opens the X display, scales lengths to its density and shows windows with the keyboard focus.
 * OpenDisplayOrExit must run first: the other functions use fl_display, and the first Scaled()
 * call fixes the scale for the rest of the run.
 */
#include "ui/fltk/display.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ui::fltk {

namespace {

constexpr double kDesignedDpi = 96.0;

double ReadScale() {
  const char* resources = XResourceManagerString(fl_display);
  if (!resources) return 1.0;
  XrmInitialize();
  const XrmDatabase database = XrmGetStringDatabase(resources);
  double scale = 1.0;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    const double dpi = std::atof(value.addr);
    // A density of 144 gives 1.5; text that is no number reads as 0 and leaves 1.0.
    if (dpi > 0) scale = dpi / kDesignedDpi;
  }
  // Freed only after atof, since value.addr points into the database.
  XrmDestroyDatabase(database);
  return scale;
}

double Scale() {
  static const double scale = ReadScale();
  return scale;
}

// Tells the desktop which process the window belongs to, as tools that
// find windows by process expect.
void MarkWithProcessId(Window xid) {
  const Atom pid_atom = XInternAtom(fl_display, "_NET_WM_PID", False);
  // Xlib takes 32-bit property items as longs, even where a long has 64 bits.
  const long pid = static_cast<long>(::getpid());
  XChangeProperty(fl_display, xid, pid_atom, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
}

// FLTK gives the class a capital first letter; the class here is the
// application's title as it stands, like the name.
void SetClassToTitle(Window xid, const char* title) {
  XClassHint hint{const_cast<char*>(title), const_cast<char*>(title)};
  XSetClassHint(fl_display, xid, &hint);
}

}  // namespace

void OpenDisplayOrExit(const char* program) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    if (name && *name)
      std::fprintf(stderr, "%s: cannot open the X display \"%s\"\n", program, name);
    else
      std::fprintf(stderr, "%s: no X display: DISPLAY is not set\n", program);
    std::exit(1);
  }
  fl_open_display(display);
}

int Scaled(int length) { return static_cast<int>(std::lround(length * Scale())); }

void ShowWithInputFocus(Fl_Window& window) {
  // show() comes first because fl_xid() needs the X window to exist.
  window.show();
  MarkWithProcessId(fl_xid(&window));
  if (window.xclass()) SetClassToTitle(fl_xid(&window), window.xclass());
  // The wait comes before the focus request because X answers one for a window that is not yet
  // viewable with a BadMatch error.
  window.wait_for_expose();
  GiveInputFocus(window);
}

void GiveInputFocus(Fl_Window& window) {
  XSetInputFocus(fl_display, fl_xid(&window), RevertToParent, CurrentTime);
  XFlush(fl_display);
}

}  // namespace ui::fltk
