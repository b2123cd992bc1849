#include "ui/fltk/x11/keyboard_state.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>

#include "ui/fltk/held_keys.h"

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

}  // namespace

void FollowTheKeyboard() {
  Bool supported = False;
  XkbSetDetectableAutoRepeat(fl_display, True, &supported);
  detectable_auto_repeat = supported;
}

void SeeKeyboardXEvent(XEvent& event) {
  // The server reports a held key as presses with no release between
  // them, so every release is a real one. FLTK takes a release that is
  // followed at once by a press of the same key with the same timestamp
  // for auto-repeat and drops it; keys typed faster than the server's clock
  // ticks would be merged into one press. Every release is dated a moment
  // earlier, so that FLTK hands it on whenever the next press comes:
  // peeking for that press here would race FLTK's own read of the queue.
  if (detectable_auto_repeat && event.type == KeyRelease) --event.xkey.time;
  if (event.type == FocusIn) ForgetKeysReleasedElsewhere();
}

void SeeKeyboardFlEvent(int event) {
  if (event != FL_KEYBOARD && event != FL_KEYUP) return;
  const XKeyEvent* key = CurrentKeyEvent();
  if (!key) return;
  if (event == FL_KEYBOARD) Keyboard().Press(key->keycode);
  if (event == FL_KEYUP) Keyboard().Release(key->keycode);
}

}  // namespace ui::fltk
