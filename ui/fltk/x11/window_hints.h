#pragma once

class Fl_Widget;
class Fl_Window;

namespace ui::fltk {

// Shows the window with what a desktop expects of it beyond what FLTK sets
// (such as the process it belongs to): its class, the window manager's
// ping answered, and for a dialog the dialog type with no minimize or
// maximize. FIRST_FOCUS, if given, has the keyboard in the first picture.
void ShowWithHints(Fl_Window& window, bool dialog, Fl_Widget* first_focus);

// A rectangle on the screen.
struct ScreenArea {
  int x, y, w, h;
};

// Where the inside of a shown window stands on the screen, and its size:
// within the frame a window manager drew around it, if one did.
ScreenArea InsideOnScreen(Fl_Window& window);

}  // namespace ui::fltk
