#pragma once

#include <functional>
#include <set>

namespace ui::fltk {

// The keys of a keyboard that are down, by key code, as the program has
// seen them go down and up, which tells a held key's repeats from its
// first press: where the server sends a held key's repeats as presses
// alone, with no release between them, a press of a key that is already
// down is a repeat.
class HeldKeys {
 public:
  // A key went down: whether it was down already, a repeat.
  bool Press(unsigned code);
  void Release(unsigned code);
  // Whether the last press was a repeat.
  bool LastPressRepeats() const { return last_press_repeats_; }
  // Forgets the keys that are not down any more (IS_DOWN): a key released
  // while another program had the keyboard was never seen going up.
  void KeepOnly(const std::function<bool(unsigned code)>& is_down);

 private:
  std::set<unsigned> down_;
  bool last_press_repeats_ = false;
};

// The keys of the program's one keyboard, fed by its key events: one for
// every window, since a key pressed on one may repeat on the next, such as
// a box the press opened.
HeldKeys& Keyboard();

}  // namespace ui::fltk
