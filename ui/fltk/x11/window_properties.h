#pragma once

// Reading the properties of any window, another client's among them: what
// a window manager or a desktop service announces.

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace ui::fltk {

// The text of a STRING property, of at most MOST_BYTES bytes and not
// empty. Nothing when the window or the property is not there, on any
// error, or when it has another type, format or length.
std::optional<std::string> ReadTextProperty(Window window, Atom property, long most_bytes);

}  // namespace ui::fltk
