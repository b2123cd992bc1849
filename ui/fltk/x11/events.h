#pragma once

namespace ui::fltk {

// Sees every event before FLTK hands it on: it tells a key's repeats from
// its first press, answers the window manager's pings, gives the keyboard
// back to a window whose window manager ended, and lets a close request
// end the program while a box is open.
void InstallEventFilters();

// Whether the key of the FL_KEYBOARD event being handled is already down:
// a repeat of a key held down, not a new press.
bool KeyIsRepeating();

}  // namespace ui::fltk
