#pragma once

// The program's colours as FLTK and a true-colour screen take them.

#include <FL/Enumerations.H>

#include "ui/graphics.h"

namespace ui::fltk {

// The FLTK colour of a layout's colour: the desktop's window or text colour
// (UseDesktopColours) for a desktop colour, or the RGB colour as given.
Fl_Color ColorOf(TColor color);

// The pixel of a colour on a true-colour screen whose pixels hold red,
// green and blue in the bits of the masks given: each channel scaled from
// 8 bits to its mask's, rounded to the nearest.
unsigned long TrueColourPixel(RgbBytes colour, unsigned long red_mask, unsigned long green_mask,
                              unsigned long blue_mask);

}  // namespace ui::fltk
