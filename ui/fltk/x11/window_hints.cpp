#include "ui/fltk/x11/window_hints.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <array>
#include <optional>

#include "ui/fltk/pictures/program_icon.h"
#include "ui/fltk/x11/atoms.h"
#include "ui/fltk/x11/display.h"
#include "ui/fltk/x11/x_errors.h"

namespace ui::fltk {

namespace {

// The X background of the top-level window that FLTK is about to create.
std::optional<unsigned long> background_of_next_window;

}  // namespace

}  // namespace ui::fltk

// The program is linked with --wrap=XCreateWindow: FLTK's calls reach
// this. A window whose X background is its colour shows that colour from
// its map on, never what was behind it, even before its first picture.
// FLTK 1.3 gives single-buffered windows their colour this way itself;
// FLTK 1.4, drawing through cairo, gives none.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

Window __real_XCreateWindow(Display* display, Window parent, int x, int y, unsigned width,
                            unsigned height, unsigned border_width, int depth,
                            unsigned window_class, Visual* visual, unsigned long value_mask,
                            XSetWindowAttributes* attributes);

Window __wrap_XCreateWindow(Display* display, Window parent, int x, int y, unsigned width,
                            unsigned height, unsigned border_width, int depth,
                            unsigned window_class, Visual* visual, unsigned long value_mask,
                            XSetWindowAttributes* attributes) {
  auto& background = ui::fltk::background_of_next_window;
  if (background && attributes && window_class != InputOnly &&
      parent == RootWindow(display, DefaultScreen(display))) {
    attributes->background_pixel = *background;
    value_mask |= CWBackPixel;
    background.reset();
  }
  return __real_XCreateWindow(display, parent, x, y, width, height, border_width, depth,
                              window_class, visual, value_mask, attributes);
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)

namespace ui::fltk {

namespace {

// FLTK gives the class a capital first letter; the class here is the
// application's title as it stands, like the name.
void SetClassToTitle(Window xid, const char* title) {
  XClassHint hint{const_cast<char*>(title), const_cast<char*>(title)};
  XSetClassHint(fl_display, xid, &hint);
}

// The window manager may ask whether the program still answers; the event
// filters reply.
void OfferPing(Window xid) {
  std::array<Atom, 2> protocols{Atoms().wm_delete_window, Atoms().net_wm_ping};
  XSetWMProtocols(fl_display, xid, protocols.data(), static_cast<int>(protocols.size()));
}

// A dialog that can be moved and closed, but not minimized, maximized or
// resized: minimizing a box would hide its owner with it.
void MarkAsDialog(Window xid) {
  const Atom dialog = Atoms().net_wm_window_type_dialog;
  XChangeProperty(fl_display, xid, Atoms().net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  constexpr long kFunctions = 1L << 0, kDecorations = 1L << 1;
  constexpr long kMove = 1L << 2, kClose = 1L << 5;
  constexpr long kBorder = 1L << 1, kTitle = 1L << 3, kMenu = 1L << 4;
  const std::array<long, 5> motif{kFunctions | kDecorations, kMove | kClose,
                                  kBorder | kTitle | kMenu, 0, 0};
  const Atom motif_hints = Atoms().motif_wm_hints;
  XChangeProperty(fl_display, xid, motif_hints, motif_hints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif.data()),
                  static_cast<int>(motif.size()));
}

}  // namespace

void ShowWithHints(Fl_Window& window, bool dialog, Fl_Widget* first_focus) {
  // FLTK creates and maps the window in one step: where no window manager
  // runs, already as it gives a widget in it the focus. The hints go out in
  // the same batch of requests as the map, before a window manager can act
  // on it; one that reads them later still sees them change.
  if (!window.shown()) background_of_next_window = PixelOf(window.color());
  if (first_focus) first_focus->take_focus();
  window.show();
  background_of_next_window.reset();
  const Window xid = fl_xid(&window);
  if (window.xclass()) SetClassToTitle(xid, window.xclass());
  OfferPing(xid);
  SetProgramIcon(xid);
  if (dialog) MarkAsDialog(xid);
  XFlush(fl_display);
}

ScreenArea InsideOnScreen(Fl_Window& window) {
  // From the server: a window manager that reparented the window may have
  // told FLTK only where it stands inside its frame.
  int x = 0, y = 0;
  Window child = None;
  ExpectErrors window_may_be_gone;
  XTranslateCoordinates(fl_display, fl_xid(&window), RootWindow(fl_display, fl_screen), 0, 0, &x,
                        &y, &child);
  return {x, y, window.w(), window.h()};
}

}  // namespace ui::fltk
