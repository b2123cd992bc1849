/*
 * Tells a held key's repeats from first presses by whether inserting its code into a set fails.
 */
#include "ui/fltk/held_keys.h"

namespace ui::fltk {

bool HeldKeys::Press(unsigned code) {
  last_press_repeats_ = !down_.insert(code).second;
  return last_press_repeats_;
}

// Erasing a code that is not held changes nothing.
void HeldKeys::Release(unsigned code) { down_.erase(code); }

void HeldKeys::KeepOnly(const std::function<bool(unsigned code)>& is_down) {
  std::erase_if(down_, [&](unsigned code) { return !is_down(code); });
}

HeldKeys& Keyboard() {
  static HeldKeys keyboard;
  return keyboard;
}

}  // namespace ui::fltk
