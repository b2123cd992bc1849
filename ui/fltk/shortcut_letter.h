#pragma once

// The letter of a shortcut such as Ctrl+C, whatever the keyboard layout.

#include <vector>

namespace ui::fltk {

// An X KeySym, without X's headers, whose None clashes with other names.
using KeySymbol = unsigned long;

// The lower-case Latin letter that a shortcut takes from the key KEYCODE,
// given what the key types unshifted in each group of the layout, the
// active group first: the letter the active group types; else the letter
// of another, Latin, group of the layout; else the letter the key types on
// the US layout, since under evdev a key code is the same physical key on
// every layout. 0 for a key with no letter, such as a digit's. So Ctrl+C
// copies with the Russian or Greek layout alone, as on Windows, and
// follows the letter on Latin layouts such as the German and French.
char ShortcutLetter(const std::vector<KeySymbol>& groups_active_first, unsigned keycode);

}  // namespace ui::fltk
