#pragma once

#include <cstddef>

namespace ui::fltk {

// The program's icon from data/icons, in the sizes a window carries, as the
// _NET_WM_ICON property holds it: decoded at build time, each 32-bit item
// as a long, the way Xlib takes a 32-bit property's items, so that it is
// handed to the server as it stands.
extern const unsigned long kProgramIconProperty[];
extern const std::size_t kProgramIconPropertyLength;

}  // namespace ui::fltk
