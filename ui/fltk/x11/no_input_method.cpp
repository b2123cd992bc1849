#include "ui/fltk/x11/no_input_method.h"

#include <FL/Fl.H>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace ui::fltk {

namespace {

void (*shown_warning)(const char*, ...) = nullptr;

void ShowUnlessAboutTheInputMethod(const char* format, ...) {
  if (std::strcmp(format, "XOpenIM() failed") == 0) return;
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  shown_warning("%s", text);
}

}  // namespace

InputMethodWarningQuieted::InputMethodWarningQuieted() : shown_(Fl::warning) {
  shown_warning = shown_;
  Fl::warning = ShowUnlessAboutTheInputMethod;
}

InputMethodWarningQuieted::~InputMethodWarningQuieted() { Fl::warning = shown_; }

}  // namespace ui::fltk

// The program is linked with --wrap=XOpenIM: FLTK's calls reach this, as
// it opens the display and again each time the pointer enters a window.
// FLTK then reads keys as their key symbols, the way the program's
// shortcuts read them too.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

XIM __wrap_XOpenIM(Display*, XrmDatabase, char*, char*) { return nullptr; }

// The locale's modifiers name the input method to open (XMODIFIERS); FLTK
// 1.4 sets them as it opens the display, which reads the locale's tables.
// With no input method they select nothing, and stay as they are.
char* __wrap_XSetLocaleModifiers(const char*) {
  static char unchanged[] = "";
  return unchanged;
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
