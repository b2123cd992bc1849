#pragma once

namespace ui::fltk {

// The scale the layouts are drawn at for a screen density DPI, as a desktop
// gives it (the text of the X resource Xft.dpi), against the 96 pixels per
// inch they were designed at: from half to four times. A density that is
// not given, is no number, or is none above 0, is taken as unset: 1.
double ScaleOfDensity(const char* dpi);

// A length of the stored layout at SCALE, rounded to the nearest pixel.
int ScaledLength(int length, double scale);

// Draws the layouts at SCALE from now on; set as the display opens.
void UseScale(double scale);

// A length of the stored layout, in pixels at 96 pixels per inch, scaled to
// the screen's density (UseScale).
int Scaled(int length);

}  // namespace ui::fltk
