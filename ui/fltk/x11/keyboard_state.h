#pragma once

#include <X11/Xlib.h>

namespace ui::fltk {

// The program's keyboard as the X server tells it (Keyboard()): which keys
// are down, and so which presses are a held key's repeats. The top-level
// windows hand on what they see of it (TopLevelWindow).

// Asks the server, once the display is open, to send a held key as presses
// alone, with no release between them, where it can.
void FollowTheKeyboard();

// Sees each X event before FLTK does; it may change a key release's time.
void SeeKeyboardXEvent(XEvent& event);

// Sees each event FLTK hands to a window: its key events come from X key
// events, which tell the key.
void SeeKeyboardFlEvent(int event);

}  // namespace ui::fltk
