#pragma once

namespace ui::fltk {

// Runs GLib's default main context inside FLTK's event loop, on this one
// thread: GLib's descriptors and its next timeout are handed to FLTK, and
// what is ready is dispatched before FLTK waits again. Idle, neither makes
// a system call. Safe to call more than once.
void RunGlibInsideFltk();

}  // namespace ui::fltk
