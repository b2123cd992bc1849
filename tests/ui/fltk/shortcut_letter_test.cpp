#include "ui/fltk/shortcut_letter.h"

#include <gtest/gtest.h>

// Only the XK_ names, after GoogleTest: X's None would clash with its own.
#include <X11/keysym.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// A key as a layout gives it: its evdev key code and what it types
// unshifted in each group, the active group first.
struct LayoutKey {
  std::string name;
  std::vector<ui::fltk::KeySymbol> groups;
  unsigned keycode;
  char letter;
};

void PrintTo(const LayoutKey& key, std::ostream* out) { *out << key.name; }

class ShortcutLetterOn : public testing::TestWithParam<LayoutKey> {};

TEST_P(ShortcutLetterOn, Layout) {
  const LayoutKey& key = GetParam();
  EXPECT_EQ(ui::fltk::ShortcutLetter(key.groups, key.keycode), key.letter);
}

// Key code 54 is the key that types C on the US layout, 29 the one that
// types Y, 24 Q, 58 M and 10 the digit 1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ShortcutLetterOn,
    testing::Values(LayoutKey{"us", {XK_c}, 54, 'c'},
                    LayoutKey{"us_shifted_group", {XK_C}, 54, 'c'},
                    LayoutKey{"de_the_letter_typed", {XK_z}, 29, 'z'},
                    LayoutKey{"fr_the_letter_typed", {XK_a}, 24, 'a'},
                    LayoutKey{"fr_a_comma_where_us_has_m", {XK_comma}, 58, 0},
                    LayoutKey{"ru_alone", {XK_Cyrillic_es}, 54, 'c'},
                    LayoutKey{"uk_alone", {XK_Cyrillic_es}, 54, 'c'},
                    LayoutKey{"el_alone", {XK_Greek_psi}, 54, 'c'},
                    LayoutKey{"he_alone", {XK_hebrew_bet}, 54, 'c'},
                    LayoutKey{"us_ru_with_ru_active", {XK_Cyrillic_es, XK_c}, 54, 'c'},
                    LayoutKey{"ru_de_takes_the_latin_group", {XK_Cyrillic_en, XK_z}, 29, 'z'},
                    LayoutKey{"ru_digit", {XK_1}, 10, 0}, LayoutKey{"no_symbol", {0}, 54, 'c'},
                    LayoutKey{"not_a_letter_key", {XK_Cyrillic_ha}, 34, 0}),
    test_support::CaseName());

}  // namespace
