#pragma once

// Reading the properties of any window, another client's among them: what
// a window manager or a desktop service announces.

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace ui::fltk {

// The text of a STRING property, of at most MOST_BYTES bytes and not
// empty. Nothing when the window or the property is not there, on any
// error, or when it has another type, format or length.
std::optional<std::string> ReadTextProperty(Window window, Atom property, long most_bytes);

// The COUNT items of a property of TYPE in format 32, such as the four
// CARDINALs of a window manager's frame extents. Nothing when the window
// or the property is not there, on any error, or when it has another type,
// format or number of items.
std::optional<std::vector<long>> ReadLongsProperty(Window window, Atom property, Atom type,
                                                   long count);

}  // namespace ui::fltk
