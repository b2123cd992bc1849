#pragma once

#include <string>

namespace ui::fltk {

// Shows the program's windows to screen readers over AT-SPI, when the
// desktop has an accessibility bus: the ATK objects, GLib's loop and the
// bridge to the bus live in a module of their own (ui/fltk/accessibility/module/),
// which is loaded only then. Without a bus, or with NO_AT_BRIDGE=1, it
// does nothing. It never waits for a bus: the address is read from the
// environment or the root window, or else asked of the session bus without
// waiting for the answer. Call it once, after the main window is first
// drawn; `title`, the application's name, must outlive the event loop.
void StartAccessibility(const char* title, const std::string& executable_path);

}  // namespace ui::fltk
