#pragma once

namespace ui::fltk {

// Shows the program's windows to screen readers over AT-SPI, when the
// desktop has an accessibility bus: without one, or with NO_AT_BRIDGE=1,
// it does nothing. It never waits for a bus: the address is read from the
// root window, or asked of the session bus without waiting for the
// answer. Call it once, after the main window is first drawn; the
// application is named `title`, which must outlive the program's loop.
void StartAccessibility(const char* title);

}  // namespace ui::fltk
