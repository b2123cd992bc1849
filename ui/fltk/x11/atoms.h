#pragma once

#include <X11/Xlib.h>

namespace ui::fltk {

// The X atoms this program names itself.
struct ProgramAtoms {
  Atom wm_protocols;
  Atom wm_delete_window;
  Atom net_wm_ping;
  Atom net_wm_window_type;
  Atom net_wm_window_type_dialog;
  Atom motif_wm_hints;
  Atom at_spi_bus;
  Atom net_wm_icon;
  // The window manager's selection on screen 0, where the program's
  // windows are on any but a multi-screen display.
  Atom wm_s0;
};
// Valid once InternAtoms has run.
const ProgramAtoms& Atoms();

// Interns the program's atoms and FLTK's in one request, before FLTK opens
// the display: FLTK interns some forty atoms there, one round trip each,
// and finds them kept by Xlib instead. (An atom that FLTK no longer uses
// costs nothing but its name.)
void InternAtoms(Display* display);

}  // namespace ui::fltk
