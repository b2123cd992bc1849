#include "ui/fltk/x11/top_level_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ui/fltk/x11/atoms.h"
#include "ui/fltk/x11/display_setup.h"
#include "ui/fltk/x11/keyboard_state.h"
#include "ui/fltk/x11/program_icon.h"
#include "ui/fltk/x11/x_errors.h"

namespace ui::fltk {

namespace {

// The X background of the top-level window that FLTK is about to create.
std::optional<unsigned long> background_of_next_window;

}  // namespace

}  // namespace ui::fltk

// The program is linked with --wrap=XCreateWindow: FLTK's calls reach
// this. A window whose X background is its colour shows that colour from
// its map on, never what was behind it, even before its first picture.
// FLTK 1.3 gives single-buffered windows their colour this way itself;
// FLTK 1.4, drawing through cairo, gives none.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

Window __real_XCreateWindow(Display* display, Window parent, int x, int y, unsigned width,
                            unsigned height, unsigned border_width, int depth,
                            unsigned window_class, Visual* visual, unsigned long value_mask,
                            XSetWindowAttributes* attributes);

Window __wrap_XCreateWindow(Display* display, Window parent, int x, int y, unsigned width,
                            unsigned height, unsigned border_width, int depth,
                            unsigned window_class, Visual* visual, unsigned long value_mask,
                            XSetWindowAttributes* attributes) {
  auto& background = ui::fltk::background_of_next_window;
  if (background && attributes && window_class != InputOnly &&
      parent == RootWindow(display, DefaultScreen(display))) {
    attributes->background_pixel = *background;
    value_mask |= CWBackPixel;
    background.reset();
  }
  return __real_XCreateWindow(display, parent, x, y, width, height, border_width, depth,
                              window_class, visual, value_mask, attributes);
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)

namespace ui::fltk {

namespace {

// The windows, each linking to the next: a list that holds nothing to
// destroy at exit, when a window that outlives it may still leave it.
TopLevelWindow* first_window = nullptr;

// A window manager holds the manager selection of its screen while it
// runs. The program asks once, then follows the selection's owner through
// the events XFixes sends as it changes or goes.
int xfixes_event_base = -1;
bool window_manager_runs = false;

void FollowTheWindowManager() {
  int error_base = 0;
  if (XFixesQueryExtension(fl_display, &xfixes_event_base, &error_base))
    XFixesSelectSelectionInput(fl_display, RootWindow(fl_display, fl_screen), Atoms().wm_s0,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  // Asked once the events are asked for: no change in between is missed.
  window_manager_runs = XGetSelectionOwner(fl_display, Atoms().wm_s0) != None;
}

void SeeTheWindowManager(const XEvent& event) {
  if (xfixes_event_base < 0 || event.type != xfixes_event_base + XFixesSelectionNotify) return;
  const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
  if (notify.selection != Atoms().wm_s0) return;
  window_manager_runs = notify.subtype == XFixesSetSelectionOwnerNotify && notify.owner != None;
}

// For XCheckIfEvent(), which calls it with the display locked: it reads
// the event and FLTK's list of windows, nothing of Xlib's.
Bool IsCloseRequest(Display* /*display*/, XEvent* event, XPointer /*data*/) {
  const bool close_request =
      event->type == ClientMessage && event->xclient.message_type == Atoms().wm_protocols &&
      static_cast<Atom>(event->xclient.data.l[0]) == Atoms().wm_delete_window &&
      fl_find(event->xclient.window) != nullptr;
  return close_request ? True : False;
}

// Takes a close request of one of the program's windows that the server
// has sent, if there is one. What the server sent while the program was
// busy is read first: a close request may be behind keys that would each
// start a run.
std::optional<XEvent> TakeQueuedCloseRequest() {
  XEventsQueued(fl_display, QueuedAfterReading);
  XEvent event;
  if (!XCheckIfEvent(fl_display, &event, IsCloseRequest, nullptr)) return std::nullopt;
  return event;
}

bool IsPing(const XEvent& event) {
  return event.type == ClientMessage && event.xclient.message_type == Atoms().wm_protocols &&
         static_cast<Atom>(event.xclient.data.l[0]) == Atoms().net_wm_ping;
}

Bool IsPingOfOurs(Display* /*display*/, XEvent* event, XPointer /*data*/) {
  return IsPing(*event) && fl_find(event->xclient.window) ? True : False;
}

Bool IsExposureOfOurs(Display* /*display*/, XEvent* event, XPointer /*data*/) {
  return event->type == Expose && fl_find(event->xexpose.window) ? True : False;
}

void AnswerPing(const XEvent& ping) {
  const Window root = RootWindow(fl_display, fl_screen);
  XEvent pong = ping;
  pong.xclient.window = root;
  XSendEvent(fl_display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &pong);
  XFlush(fl_display);
}

// A window that goes, as a dismissed box, may have been sent keys typed
// after the one that dismissed it: the server sent them while the window
// still had the keyboard. FLTK drops the events of a window it no longer
// knows; these keys go, in the order typed, to the window that has the
// keyboard now. Key events name only the program's own windows.
void KeepKeysOfAWindowThatWent(XEvent& event) {
  if ((event.type != KeyPress && event.type != KeyRelease) || fl_find(event.xkey.window)) return;
  Fl_Window* owner = WindowWithTheKeyboard();
  if (owner && owner->shown()) event.xkey.window = fl_xid(owner);
}

// Such a window may also have had the keyboard for a moment, from the
// server's view, before the owner took it back: the focus events that tell
// so arrive late. FLTK takes the owner's FocusOut for the keyboard leaving
// the program and forgets its focused widget, which the keys typed
// meanwhile would then not find. A window that has the keyboard again by
// the time its FocusOut is read keeps its focused widget.
bool IsFocusOutTakenBack(const XEvent& event) {
  if (event.type != FocusOut || event.xfocus.mode != NotifyNormal) return false;
  Window focus = None;
  int revert_to = 0;
  XGetInputFocus(fl_display, &focus, &revert_to);
  return focus == event.xfocus.window;
}

// FLTK gives the class a capital first letter; the class here is the
// application's title as it stands, like the name.
void SetClassToTitle(Window xid, const char* title) {
  XClassHint hint{const_cast<char*>(title), const_cast<char*>(title)};
  XSetClassHint(fl_display, xid, &hint);
}

// FLTK names a window in UTF-8 under the type STRING, which means
// Latin-1: a window manager or a tool that reads WM_NAME rather than
// _NET_WM_NAME would show a name beyond ASCII garbled. The names go as the
// ICCCM asks: STRING where Latin-1 holds them, COMPOUND_TEXT otherwise.
void SetNamesInTheIcccmEncoding(Window xid, const char* utf8_name) {
  char* list[] = {const_cast<char*>(utf8_name)};
  XTextProperty name{};
  if (Xutf8TextListToTextProperty(fl_display, list, 1, XStdICCTextStyle, &name) < Success) return;
  XSetWMName(fl_display, xid, &name);
  XSetWMIconName(fl_display, xid, &name);
  XFree(name.value);
}

// The window manager may ask whether the program still answers; the
// window replies.
void OfferPing(Window xid) {
  std::array<Atom, 2> protocols{Atoms().wm_delete_window, Atoms().net_wm_ping};
  XSetWMProtocols(fl_display, xid, protocols.data(), static_cast<int>(protocols.size()));
}

void SetProgramIcon(Window xid) {
  // Xlib takes the items of a 32-bit property as longs: widened once, for
  // every window and every box.
  static const std::vector<long> items(kProgramIconProperty,
                                       kProgramIconProperty + kProgramIconPropertyLength);
  XChangeProperty(fl_display, xid, Atoms().net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
}

// A dialog that can be moved and closed, but not minimized, maximized or
// resized: minimizing a box would hide its owner with it.
void MarkAsDialog(Window xid) {
  const Atom dialog = Atoms().net_wm_window_type_dialog;
  XChangeProperty(fl_display, xid, Atoms().net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  constexpr long kFunctions = 1L << 0, kDecorations = 1L << 1;
  constexpr long kMove = 1L << 2, kClose = 1L << 5;
  constexpr long kBorder = 1L << 1, kTitle = 1L << 3, kMenu = 1L << 4;
  const std::array<long, 5> motif{kFunctions | kDecorations, kMove | kClose,
                                  kBorder | kTitle | kMenu, 0, 0};
  const Atom motif_hints = Atoms().motif_wm_hints;
  XChangeProperty(fl_display, xid, motif_hints, motif_hints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif.data()),
                  static_cast<int>(motif.size()));
}

}  // namespace

TopLevelWindow::TopLevelWindow(Fl_Window& window, WindowRole role)
    : window_(window), role_(role), next_(first_window) {
  first_window = this;
}

TopLevelWindow::~TopLevelWindow() {
  TopLevelWindow** link = &first_window;
  while (*link != this) link = &(*link)->next_;
  *link = next_;
}

TopLevelWindow* TopLevelWindow::Of(const Fl_Window* window) {
  for (TopLevelWindow* top = first_window; top; top = top->next_)
    if (&top->window_ == window) return top;
  return nullptr;
}

void TopLevelWindow::WatchTheDisplay() {
  FollowTheKeyboard();
  FollowTheWindowManager();
  Fl::add_system_handler(SeeXEvent, nullptr);
  Fl::event_dispatch(SeeFlEvent);
}

int TopLevelWindow::SeeXEvent(void* native, void* /*data*/) {
  XEvent& event = *static_cast<XEvent*>(native);
  SeeKeyboardXEvent(event);
  SeeTheWindowManager(event);
  KeepKeysOfAWindowThatWent(event);
  for (TopLevelWindow* top = first_window; top; top = top->next_)
    if (top->window_.shown() && fl_xid(&top->window_) == event.xany.window)
      return top->SeeOwnXEvent(event) ? 1 : 0;
  return 0;
}

int TopLevelWindow::SeeFlEvent(int event, Fl_Window* window) {
  SeeKeyboardFlEvent(event);
  TopLevelWindow* top = Of(window);
  if (top && top->SeeOwnFlEvent(event)) return 1;
  return Fl::handle_(event, window);
}

// Answers a window manager's ping at once, as the protocol asks: the
// program is alive whenever its event loop runs. The window gives the
// keyboard back to itself once it is on the screen again outside a window
// manager's frame, if it had it.
bool TopLevelWindow::SeeOwnXEvent(const XEvent& event) {
  const Window root = RootWindow(fl_display, fl_screen);
  if (IsPing(event)) {
    AnswerPing(event);
    return true;
  }
  if (IsFocusOutTakenBack(event)) return true;
  if (event.type == ReparentNotify && event.xreparent.parent == root) handed_back_ = true;
  if (event.type == MapNotify && handed_back_) {
    handed_back_ = false;
    if (&window_ == WindowWithTheKeyboard()) GiveInputFocus();
  }
  return false;
}

bool TopLevelWindow::SeeOwnFlEvent(int event) { return event == FL_CLOSE && HandleCloseRequest(); }

void TopLevelWindow::Show(Fl_Widget* first_focus) {
  // FLTK creates and maps the window in one step: where no window manager
  // runs, already as it gives a widget in it the focus. The hints go out in
  // the same batch of requests as the map, before a window manager can act
  // on it; one that reads them later still sees them change.
  if (!window_.shown()) background_of_next_window = PixelOf(window_.color());
  if (first_focus) first_focus->take_focus();
  window_.show();
  background_of_next_window.reset();
  SetHints();
  // The keyboard can only go to a window on the screen, so this waits for
  // it; but only while it is shown, since a key typed before it appeared
  // may have hidden it again. Each turn handles the events that came: the
  // window's map and its first exposure, once it is on the screen, or the
  // window manager's going. One that ended before it mapped the window left
  // it unmapped, and nobody else will map it. (A window that is mapped
  // already maps again as a no-op.)
  while (window_.shown() && !OnTheScreen()) {
    if (!window_manager_runs) {
      XMapWindow(fl_display, fl_xid(&window_));
      XFlush(fl_display);
    }
    Fl::wait();
  }
  if (window_.shown()) GiveInputFocus();
}

bool TopLevelWindow::Shown() const { return window_.shown() != 0; }

void TopLevelWindow::SetHints() {
  const Window xid = fl_xid(&window_);
  if (window_.xclass()) SetClassToTitle(xid, window_.xclass());
  if (window_.label()) SetNamesInTheIcccmEncoding(xid, window_.label());
  OfferPing(xid);
  SetProgramIcon(xid);
  if (role_ == WindowRole::kDialog) MarkAsDialog(xid);
  XFlush(fl_display);
}

// Mapped, by us or by a window manager, and within a frame that is mapped
// too: able to take the keyboard.
bool TopLevelWindow::OnTheScreen() const {
  XWindowAttributes attributes{};
  ExpectErrors window_may_be_gone;
  return XGetWindowAttributes(fl_display, fl_xid(&window_), &attributes) &&
         attributes.map_state == IsViewable;
}

void TopLevelWindow::GiveInputFocus() {
  // The window may be unmapped meanwhile, as a window manager that ends
  // does while it gives the window back to the screen.
  ExpectErrors window_may_be_unmapped;
  XSetInputFocus(fl_display, fl_xid(&window_), RevertToParent, CurrentTime);
  XFlush(fl_display);
}

ScreenArea TopLevelWindow::InsideOnScreen() const {
  // From the server: a window manager that reparented the window may have
  // told FLTK only where it stands inside its frame.
  int x = 0, y = 0;
  Window child = None;
  ExpectErrors window_may_be_gone;
  XTranslateCoordinates(fl_display, fl_xid(&window_), RootWindow(fl_display, fl_screen), 0, 0, &x,
                        &y, &child);
  return {x, y, window_.w(), window_.h()};
}

bool TopLevelWindow::TakeCloseRequest() {
  // No window can be asked to close before the display is open.
  return fl_display && TakeQueuedCloseRequest();
}

// How long a run may still take once the user has asked the program to
// end: the program ends within a second, however the run goes.
constexpr int kMomentForARunToEndMs = 500;

void TopLevelWindow::AnswerWhileWaiting(int done) {
  pollfd ready[] = {{.fd = done, .events = POLLIN, .revents = 0},
                    {.fd = ConnectionNumber(fl_display), .events = POLLIN, .revents = 0}};
  // What changed before the wait is drawn first: the button that a click
  // left comes up.
  Fl::flush();
  do {
    if (std::optional<XEvent> close_request = TakeQueuedCloseRequest()) {
      // The run is given a moment to end, and the request then ends the
      // program as it does after any run; a run that a file system holds
      // is left, and the program ends at once.
      XPutBackEvent(fl_display, &*close_request);
      if (::poll(ready, 1, kMomentForARunToEndMs) != 1) std::_Exit(0);
      return;
    }
    XEvent event;
    while (XCheckIfEvent(fl_display, &event, IsPingOfOurs, nullptr)) AnswerPing(event);
    bool exposed = false;
    while (XCheckIfEvent(fl_display, &event, IsExposureOfOurs, nullptr)) {
      fl_find(event.xexpose.window)->redraw();
      exposed = true;
    }
    if (exposed) Fl::flush();
    XFlush(fl_display);
  } while ((::poll(ready, 2, -1) != -1 || errno == EINTR) && (ready[0].revents & POLLIN) == 0);
}

bool TopLevelWindow::HandleCloseRequest() {
  Fl_Window* box = Fl::modal();
  if (!box || box == &window_) return false;
  box->hide();
  window_.hide();
  return true;
}

Fl_Window* WindowWithTheKeyboard() {
  if (Fl::modal()) return Fl::modal();
  return Fl::focus() ? Fl::focus()->top_window() : nullptr;
}

}  // namespace ui::fltk
