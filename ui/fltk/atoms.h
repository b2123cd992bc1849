#pragma once

#include <X11/Xlib.h>

namespace ui::fltk {

// The X atoms this program names itself, interned together in one request
// the first time they are asked for. (FLTK interns its own.)
struct ProgramAtoms {
  Atom wm_protocols;
  Atom wm_delete_window;
  Atom net_wm_ping;
  Atom net_wm_window_type;
  Atom net_wm_window_type_dialog;
  Atom motif_wm_hints;
  Atom net_frame_extents;
  Atom at_spi_bus;
};
const ProgramAtoms& Atoms();

// FLTK interns some forty atoms as it opens the display, one round trip
// each. Xlib keeps the atoms it has interned: asked for first, all in one
// request, they cost one round trip, and FLTK finds them kept. (An atom
// that FLTK no longer uses costs nothing but its name.)
void InternToolkitAtomsAhead(Display* display);

}  // namespace ui::fltk
