#pragma once

namespace ui::fltk {

// The density the layouts are drawn at for a screen density DPI, as a
// desktop gives it (the text of the X resource Xft.dpi), in pixels per
// inch: from half to four times the designed 96. A density that is not
// given, is no number, or is none above 0, is taken as unset: 96.
double DensityOf(const char* dpi);

// Draws the layouts at DPI from now on; set as the display opens.
void UseDensity(double dpi);

// A length of the stored layout, in pixels at 96 pixels per inch, scaled to
// the screen's density (UseDensity).
int Scaled(int length);

}  // namespace ui::fltk
