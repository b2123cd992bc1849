#pragma once

// What the program and its accessibility module agree on: the one function
// the module exports, which the program finds by this name once it has
// found a bus. The module uses the program's own FLTK, whose headers it
// was built with; it stays off, and says so, unless the program's FLTK
// has the same API and ABI versions.

namespace ui::fltk {

struct AccessibilityStart {
  int fltk_api_version;  // the program's Fl::api_version()
  int fltk_abi_version;  // the program's Fl::abi_version()
  const char* title;     // the application's name; outlives the event loop
  // The accessibility bus's address when it is known, or else the session
  // bus's, to ask it of; the other is null.
  const char* accessibility_bus;
  const char* session_bus;
};

inline constexpr const char* kAccessibilityEntryName = "keychanges_start_accessibility";
// True once the module runs.
using AccessibilityEntry = bool (*)(const AccessibilityStart& start);

}  // namespace ui::fltk
