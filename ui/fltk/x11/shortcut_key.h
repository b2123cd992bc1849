#pragma once

namespace ui::fltk {

// The letter of a shortcut (ShortcutLetter) for the key event FLTK is
// handling, from the keyboard layout's groups; 0 outside a key event.
char ShortcutLetterOfCurrentKey();

}  // namespace ui::fltk
