#pragma once

// What the FLTK backend needs of the X display beyond FLTK itself.

#include <FL/Enumerations.H>

#include "ui/graphics.h"

namespace ui::fltk {

// Connects FLTK to the display named by DISPLAY. Without one it says so on
// stderr and ends the program with status 1.
void OpenDisplayOrExit(const char* program);

// Whether the screen shows colours as their red, green and blue, rather
// than through a colour map (an 8-bit PseudoColor screen, as a VNC server
// or a thin client may offer).
bool ScreenShowsTrueColours();

// A length of the stored layout, in pixels at 96 pixels per inch, scaled to
// the screen's density: the X resource Xft.dpi when it is set.
int Scaled(int length);

// Takes the desktop's colours for windows and their text from the X
// resources `background` and `foreground` where the desktop sets them;
// otherwise they are light grey and black. Text is always readable on the
// window (ChooseWindowColours).
void UseDesktopColours(const char* program);

// The FLTK colour of a layout's colour: a desktop colour as resolved by
// UseDesktopColours, or the RGB colour as given.
Fl_Color ColorOf(TColor color);

// The X pixel value of an FLTK colour on the screen, allocated in the
// colour map where the screen has one.
unsigned long PixelOf(Fl_Color color);

}  // namespace ui::fltk
