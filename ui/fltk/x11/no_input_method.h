#pragma once

// The program's windows take keys, never text: they have buttons and no
// field to type in. So they open no input method (the link sends FLTK's
// XOpenIM to no_input_method.cpp), whose tables of the locale and of its
// compose sequences cost a fifth of the start-up's CPU, and which would
// see every key before the window.

namespace ui::fltk {

// While it lives, FLTK's warning that it found no input method, which it
// gives once as it opens the display, is not shown; any other is.
class InputMethodWarningQuieted {
 public:
  InputMethodWarningQuieted();
  ~InputMethodWarningQuieted();
  InputMethodWarningQuieted(const InputMethodWarningQuieted&) = delete;
  InputMethodWarningQuieted& operator=(const InputMethodWarningQuieted&) = delete;

 private:
  void (*shown_)(const char*, ...);
};

}  // namespace ui::fltk
