#pragma once

#include <windows.h>

#include "ui/form.h"

namespace ui::win32 {

// The layout's font at DPI: its face, where that face is drawn at the size
// the density asks for: an outline face at any size, a face of bitmaps
// only at the sizes it holds. Elsewhere "MS Sans Serif", which is bitmaps
// alone, gives way to the outline face of its design that Windows ships,
// "Microsoft Sans Serif"; any other face, to an outline face the system's
// font mapper finds for it. The caller deletes the font.
HFONT CreateLayoutFont(const TFont& font, int dpi);

}  // namespace ui::win32
