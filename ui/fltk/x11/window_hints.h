#pragma once

class Fl_Window;

namespace ui::fltk {

// Shows the window with what a desktop expects of it beyond what FLTK sets
// (such as the process it belongs to): its class, the window manager's
// ping answered, and for a dialog the dialog type with no minimize or
// maximize.
void ShowWithHints(Fl_Window& window, bool dialog);

// A rectangle on the screen.
struct ScreenArea {
  int x, y, w, h;
};

// Where a shown window stands with the frame its window manager drew
// around it (none without a window manager), and how wide that frame is.
struct Framing {
  ScreenArea outer;
  int left, right, top, bottom;
};
Framing FramingOf(Fl_Window& window);

}  // namespace ui::fltk
