#include "ui/fltk/x11/shortcut_letter.h"

#include <FL/x.H>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace ui::fltk {

namespace {

char LatinLetter(KeySymbol symbol) {
  if (symbol >= XK_a && symbol <= XK_z) return static_cast<char>(symbol);
  if (symbol >= XK_A && symbol <= XK_Z) return static_cast<char>(symbol - XK_A + XK_a);
  return 0;
}

// The letters of the US layout by evdev key code, row by row.
char UsLetter(unsigned keycode) {
  static constexpr std::array<std::pair<unsigned, const char*>, 3> kRows{{
      {24, "qwertyuiop"},
      {38, "asdfghjkl"},
      {52, "zxcvbnm"},
  }};
  for (const auto& [first, letters] : kRows) {
    const std::string_view row(letters);
    if (keycode >= first && keycode < first + row.size()) return row[keycode - first];
  }
  return 0;
}

}  // namespace

char ShortcutLetter(const std::vector<KeySymbol>& groups_active_first, unsigned keycode) {
  for (const KeySymbol symbol : groups_active_first)
    if (const char letter = LatinLetter(symbol)) return letter;
  // A key whose groups are none of them Latin, or which types no letter on
  // any: only a letter key of the US layout gives one.
  const bool types_something_else =
      std::any_of(groups_active_first.begin(), groups_active_first.end(), [](KeySymbol symbol) {
        return symbol != NoSymbol && symbol >= XK_space && symbol <= XK_asciitilde;
      });
  if (types_something_else) return 0;
  return UsLetter(keycode);
}

char ShortcutLetterOfCurrentKey() {
  if (!fl_xevent || (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease)) return 0;
  const XKeyEvent& key = fl_xevent->xkey;
  const int active = XkbGroupForCoreState(key.state);
  std::vector<KeySymbol> groups{XkbKeycodeToKeysym(fl_display, key.keycode, active, 0)};
  for (int group = 0; group < XkbNumKbdGroups; ++group)
    if (group != active) groups.push_back(XkbKeycodeToKeysym(fl_display, key.keycode, group, 0));
  return ShortcutLetter(groups, key.keycode);
}

}  // namespace ui::fltk
