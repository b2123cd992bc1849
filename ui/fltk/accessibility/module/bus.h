#pragma once

#include <string>

namespace ui::fltk {

// The module's side of the bus. Both need GLib's loop running inside
// FLTK's, and neither waits on the bus.

// Connects to the accessibility bus at `address`, builds the tree and
// starts the bridge, which offers the tree there.
void StartBridge(const std::string& address, const char* title);

// Asks the session bus at `address` for the accessibility bus, which it
// starts when needed, and starts the bridge once it has answered.
void AskSessionBus(const std::string& address, const char* title);

}  // namespace ui::fltk
