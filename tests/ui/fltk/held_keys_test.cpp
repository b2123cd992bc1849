/*
 * Checks how a repeated press is told from a new one: Press answers whether the key was down
 * already, LastPressRepeats gives that answer again, and Release or KeepOnly makes a key new.
 */
#include "ui/fltk/held_keys.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned kSpace = 65, kReturn = 36;

TEST(HeldKeys, APressOfAKeyDownAlreadyIsARepeat) {
  ui::fltk::HeldKeys keys;
  EXPECT_FALSE(keys.Press(kSpace));
  EXPECT_TRUE(keys.Press(kSpace));
  EXPECT_TRUE(keys.Press(kSpace));
  EXPECT_TRUE(keys.LastPressRepeats());
}

TEST(HeldKeys, EachKeyIsItsOwn) {
  ui::fltk::HeldKeys keys;
  keys.Press(kSpace);
  EXPECT_FALSE(keys.Press(kReturn));
  EXPECT_FALSE(keys.LastPressRepeats());
  EXPECT_TRUE(keys.Press(kSpace));
}

TEST(HeldKeys, AReleasedKeyPressesAnew) {
  ui::fltk::HeldKeys keys;
  keys.Press(kSpace);
  keys.Release(kSpace);
  EXPECT_FALSE(keys.Press(kSpace));
}

// Released while another program had the keyboard: only the keyboard's
// own state says it is up.
TEST(HeldKeys, KeysThatAreUpAreForgotten) {
  ui::fltk::HeldKeys keys;
  keys.Press(kSpace);
  keys.Press(kReturn);
  // Keys for which the predicate is false are dropped, so Space presses anew while Return still
  // repeats.
  keys.KeepOnly([](unsigned code) { return code == kReturn; });
  EXPECT_FALSE(keys.Press(kSpace));
  EXPECT_TRUE(keys.Press(kReturn));
}

}  // namespace
