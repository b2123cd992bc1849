#include "ui/fltk/pictures/program_icon.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <vector>

#include "ui/fltk/x11/atoms.h"

namespace ui::fltk {

void SetProgramIcon(Window xid) {
  // Xlib takes the items of a 32-bit property as longs.
  const std::vector<long> items(kProgramIconProperty,
                                kProgramIconProperty + kProgramIconPropertyLength);
  XChangeProperty(fl_display, xid, Atoms().net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
}

}  // namespace ui::fltk
