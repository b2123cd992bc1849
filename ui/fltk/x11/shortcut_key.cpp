/*
 * Gathers the symbols that the current X key event's key has in the keyboard groups, and leaves
 * the choice among them to ShortcutLetter().
 */
#include "ui/fltk/x11/shortcut_key.h"

#include <FL/x.H>
#include <X11/XKBlib.h>

#include <vector>

#include "ui/fltk/shortcut_letter.h"

namespace ui::fltk {

char ShortcutLetterOfCurrentKey() {
  if (!fl_xevent || (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease)) return 0;
  const XKeyEvent& key = fl_xevent->xkey;
  const int active = XkbGroupForCoreState(key.state);
  // The active group goes first, so its Latin letter wins over another group's; level 0 leaves
  // Shift out.
  std::vector<KeySymbol> groups{XkbKeycodeToKeysym(fl_display, key.keycode, active, 0)};
  for (int group = 0; group < XkbNumKbdGroups; ++group)
    if (group != active) groups.push_back(XkbKeycodeToKeysym(fl_display, key.keycode, group, 0));
  return ShortcutLetter(groups, key.keycode);
}

}  // namespace ui::fltk
