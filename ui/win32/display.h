#pragma once

namespace ui::win32 {

// A length of the stored layout, in pixels at 96 pixels per inch, scaled to
// the screen's density.
int Scaled(int length);

}  // namespace ui::win32
