#pragma once

// What the FLTK backend needs of the X display beyond FLTK itself.

class Fl_Window;

namespace ui::fltk {

// Connects FLTK to the display named by DISPLAY. Without one it says so on
// stderr and ends the program with status 1.
void OpenDisplayOrExit(const char* program);

// A length of the stored layout, in pixels at 96 pixels per inch, scaled to
// the screen's density: the X resource Xft.dpi when it is set.
int Scaled(int length);

// Waits until the window is on the screen, then gives it the keyboard:
// without a window manager nothing else would.
void ShowWithInputFocus(Fl_Window& window);

// Gives a window on the screen the keyboard.
void GiveInputFocus(Fl_Window& window);

}  // namespace ui::fltk
