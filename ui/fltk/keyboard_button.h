#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Button.H>

namespace ui::fltk {

// A push button that Space and Enter click while it has the keyboard
// focus, as a user of a desktop expects.
class KeyboardButton : public Fl_Button {
 public:
  using Fl_Button::Fl_Button;

  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::focus() == this && IsClickKey()) {
      do_callback();
      return 1;
    }
    return Fl_Button::handle(event);
  }

 private:
  static bool IsClickKey() {
    constexpr int kModifiers = FL_SHIFT | FL_CTRL | FL_ALT | FL_META;
    if (Fl::event_state() & kModifiers) return false;
    const int key = Fl::event_key();
    return key == ' ' || key == FL_Enter || key == FL_KP_Enter;
  }
};

}  // namespace ui::fltk
