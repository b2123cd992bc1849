#include "ui/fltk/shortcut_letter.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace ui::fltk {

namespace {

// The KeySyms of the Latin letters, and of every printable ASCII
// character, are their ASCII codes.
constexpr KeySymbol kNoSymbol = 0;

char LatinLetter(KeySymbol symbol) {
  if (symbol >= 'a' && symbol <= 'z') return static_cast<char>(symbol);
  if (symbol >= 'A' && symbol <= 'Z') return static_cast<char>(symbol - 'A' + 'a');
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
  const bool types_something_else = std::any_of(
      groups_active_first.begin(), groups_active_first.end(),
      [](KeySymbol symbol) { return symbol != kNoSymbol && symbol >= ' ' && symbol <= '~'; });
  if (types_something_else) return 0;
  return UsLetter(keycode);
}

}  // namespace ui::fltk
