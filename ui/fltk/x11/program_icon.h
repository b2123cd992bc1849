#pragma once

#include <cstddef>
#include <cstdint>

namespace ui::fltk {

// The program's icon from data/icons, in the sizes a window carries, as the
// _NET_WM_ICON property holds it: decoded at build time.
extern const std::uint32_t kProgramIconProperty[];
extern const std::size_t kProgramIconPropertyLength;

}  // namespace ui::fltk
