#pragma once

namespace ui::fltk {

// Keeps the accessible tree in step with FLTK from now on: the shown
// windows and their widgets, which window has the keyboard and which button
// the focus, told to the bus as ATK's signals before each wait of FLTK's
// loop. `title` names the application and must outlive the loop.
void StartTree(const char* title);

// Says again, from GLib's loop once what it dispatches now is done, which
// window is active and what has the focus, and the windows' creation if it
// was not yet told: for a listener that came late.
void AnnounceAgainSoon();

}  // namespace ui::fltk
