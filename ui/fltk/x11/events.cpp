#include "ui/fltk/x11/events.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/XKBlib.h>

#include "ui/fltk/held_keys.h"
#include "ui/fltk/x11/top_level_window.h"

namespace ui::fltk {

namespace {

// Whether the server sends no release between the presses of a held key.
bool detectable_auto_repeat = false;

// The X key event that FLTK is handling, if it is one. FLTK's fl_xevent
// names the X event being handled only while FLTK handles one: asked for
// an event that FLTK sends of its own (a focus change, a close request it
// passes on), it names one whose frame has gone. So it is asked only for
// FLTK's key events, which come from X key events.
const XKeyEvent* CurrentKeyEvent() {
  if (!fl_xevent || (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease)) return nullptr;
  return &fl_xevent->xkey;
}

// A key released while another program had the keyboard never reached
// us; the keyboard's own state tells which keys are still down.
void ForgetKeysReleasedElsewhere() {
  char state[32];
  XQueryKeymap(fl_display, state);
  Keyboard().KeepOnly(
      [&](unsigned code) { return code < 256 && (state[code / 8] & (1 << (code % 8))) != 0; });
}

// Every event FLTK hands to a window passes here first.
int DispatchFlEvent(int event, Fl_Window* window) {
  if (event == FL_KEYBOARD || event == FL_KEYUP) {
    if (const XKeyEvent* key = CurrentKeyEvent()) {
      if (event == FL_KEYBOARD) Keyboard().Press(key->keycode);
      if (event == FL_KEYUP) Keyboard().Release(key->keycode);
    }
  }
  if (event == FL_CLOSE) {
    TopLevelWindow* top = TopLevelWindow::Of(window);
    if (top && top->HandleCloseRequest()) return 1;
  }
  return Fl::handle_(event, window);
}

// The server reports a held key as presses with no release between them,
// so every release is a real one. FLTK takes a release that is followed at
// once by a press of the same key with the same timestamp for auto-repeat
// and drops it; keys typed faster than the server's clock ticks would be
// merged into one press. Every release is dated a moment earlier, so that
// FLTK hands it on whenever the next press comes: peeking for that press
// here would race FLTK's own read of the queue.
int KeepReleaseBeforeNextPress(void* native, void*) {
  XEvent& event = *static_cast<XEvent*>(native);
  if (detectable_auto_repeat && event.type == KeyRelease) --event.xkey.time;
  return 0;
}

int ForgetKeysOnFocusIn(void* native, void*) {
  if (static_cast<XEvent*>(native)->type == FocusIn) ForgetKeysReleasedElsewhere();
  return 0;
}

// A window that goes, as a dismissed box, may have been sent keys typed
// after the one that dismissed it: the server sent them while the window
// still had the keyboard. FLTK drops the events of a window it no longer
// knows; these keys go, in the order typed, to the window that has the
// keyboard now. Key events name only the program's own windows.
int KeepKeysOfAWindowThatWent(void* native, void*) {
  XEvent& event = *static_cast<XEvent*>(native);
  if ((event.type != KeyPress && event.type != KeyRelease) || fl_find(event.xkey.window)) return 0;
  Fl_Window* owner = WindowWithTheKeyboard();
  if (owner && owner->shown()) event.xkey.window = fl_xid(owner);
  return 0;
}

// Such a window may also have had the keyboard for a moment, from the
// server's view, before the owner took it back: the focus events that tell
// so arrive late. FLTK takes the owner's FocusOut for the keyboard leaving
// the program and forgets its focused widget, which the keys typed
// meanwhile would then not find. A window that has the keyboard again by
// the time its FocusOut is read keeps its focused widget.
int IgnoreFocusOutTakenBack(void* native, void*) {
  const XEvent& event = *static_cast<XEvent*>(native);
  if (event.type != FocusOut || event.xfocus.mode != NotifyNormal || !fl_find(event.xfocus.window))
    return 0;
  Window focus = None;
  int revert_to = 0;
  XGetInputFocus(fl_display, &focus, &revert_to);
  return focus == event.xfocus.window ? 1 : 0;
}

}  // namespace

void InstallEventFilters() {
  // A held key then sends only presses, no release between them, so each
  // repeat is a press of a key that is already down.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(fl_display, True, &supported);
  detectable_auto_repeat = supported;
  Fl::event_dispatch(DispatchFlEvent);
  // Each sees every event before FLTK does; only a FocusOut that is over
  // is taken.
  for (const Fl_System_Handler handler : {KeepKeysOfAWindowThatWent, IgnoreFocusOutTakenBack,
                                          KeepReleaseBeforeNextPress, ForgetKeysOnFocusIn})
    Fl::add_system_handler(handler, nullptr);
  TopLevelWindow::WatchTheDisplay();
}

}  // namespace ui::fltk
