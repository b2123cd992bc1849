#pragma once

#include <X11/Xlib.h>

class Fl_Widget;
class Fl_Window;

namespace ui::fltk {

enum class WindowRole { kMain, kDialog };

// A rectangle on the screen.
struct ScreenArea {
  int x, y, w, h;
};

// One of the program's top-level windows as the X server and a window
// manager see it: its class, icon and frame, its showing and its keyboard
// focus, the window manager's pings, its return to the screen after a
// window manager ended, and a close request while a box is open. Every
// event of its window, X's and FLTK's, comes to it first. It lives as
// long as the FLTK window it serves, usually as a member of it.
class TopLevelWindow {
 public:
  TopLevelWindow(Fl_Window& window, WindowRole role);
  ~TopLevelWindow();
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;

  // The one serving WINDOW, if any.
  static TopLevelWindow* Of(const Fl_Window* window);

  // Starts following the window manager, the keyboard and the events of
  // every top-level window, once the display is open.
  static void WatchTheDisplay();

  // Shows the window with the hints a desktop expects, waits until it is
  // on the screen, then gives it the keyboard: without a window manager
  // nothing else would. A window hidden meanwhile, as a box dismissed by a
  // key typed before it appeared, is not waited for. FIRST_FOCUS, if
  // given, has the keyboard in the first picture.
  void Show(Fl_Widget* first_focus = nullptr);

  // Whether FLTK shows the window.
  bool Shown() const;

  // Gives the window, once it is on the screen, the keyboard.
  void GiveInputFocus();

  // Where the inside of the shown window stands on the screen, and its
  // size: within the frame a window manager drew around it, if one did.
  ScreenArea InsideOnScreen() const;

  // Takes a close request of any of the program's windows that the server
  // has sent and the event loop has not yet handled, if there is one:
  // whether there was. The keys and clicks queued with it reach no window
  // once the windows have gone.
  static bool TakeCloseRequest();

  // Waits until DONE is readable, answering meanwhile, for every window,
  // a close request (the program ends once the run has, or half a second
  // after the request), the window manager's pings and exposures; all else
  // waits in the queue.
  static void AnswerWhileWaiting(int done);

 private:
  // Every X event passes here before FLTK sees it, and every event FLTK
  // hands to a window before the window has it; the events of a top-level
  // window go on to its own. Whether an event was taken here.
  static int SeeXEvent(void* native, void* data);
  static int SeeFlEvent(int event, Fl_Window* window);
  bool SeeOwnXEvent(const XEvent& event);
  bool SeeOwnFlEvent(int event);
  bool HandleCloseRequest();
  void SetHints();
  bool OnTheScreen() const;

  Fl_Window& window_;
  WindowRole role_;
  // Handed back to the root window by a window manager that ended: it is
  // unmapped, moved out of its frame and mapped again, and the keyboard
  // focus is lost with the frame.
  bool handed_back_ = false;
  TopLevelWindow* next_;
};

// The window that should have the keyboard: the open box, or else the
// window of the focused widget.
Fl_Window* WindowWithTheKeyboard();

}  // namespace ui::fltk
