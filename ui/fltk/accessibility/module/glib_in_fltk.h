#pragma once

namespace ui::fltk {

// Runs GLib's default main context inside FLTK's event loop, on this one
// thread, which acquires the context for good: one cycle of GLib's loop a
// turn of FLTK's, whose wait polls GLib's descriptors and keeps its next
// timeout. Idle, neither makes a system call. False, and nothing runs, when
// another thread owns the context. Safe to call more than once.
bool RunGlibInsideFltk();

}  // namespace ui::fltk
