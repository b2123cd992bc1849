#pragma once

// What the FLTK backend needs of the X display beyond FLTK itself.

#include <FL/Enumerations.H>

namespace ui::fltk {

// Connects FLTK to the display named by DISPLAY. Without one it says so on
// stderr and ends the program with status 1.
void OpenDisplayOrExit(const char* program);

// Whether the screen shows colours as their red, green and blue, rather
// than through a colour map (an 8-bit PseudoColor screen, as a VNC server
// or a thin client may offer).
bool ScreenShowsTrueColours();

// Takes the desktop's colours for windows and their text from the X
// resources `background` and `foreground` where the desktop sets them;
// otherwise they are light grey and black. Text is always readable on the
// window (ChooseWindowColours).
void UseDesktopColours(const char* program);

// The X pixel value of an FLTK colour on the screen, allocated in the
// colour map where the screen has one.
unsigned long PixelOf(Fl_Color color);

}  // namespace ui::fltk
