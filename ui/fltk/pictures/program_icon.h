#pragma once

#include <cstddef>
#include <vector>

namespace ui::fltk {

// One size of the program's icon, as PNG bytes built into the program.
struct EmbeddedPng {
  int size;
  const unsigned char* data;
  std::size_t length;
};

// The sizes of the icon from data/icons that a window carries.
const std::vector<EmbeddedPng>& ProgramIconPngs();

// Gives every window shown from now on the program's icon (_NET_WM_ICON),
// in those sizes.
void UseProgramIcon();

}  // namespace ui::fltk
