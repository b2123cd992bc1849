/*
 * Turns atom names into atoms, each list in a single XInternAtoms call. InternToolkitAtomsAhead
 * takes the connection as an argument and keeps none of the results: its use is what Xlib
 * remembers of them. Atoms() works on fl_display instead, so the display must be open in FLTK
 * before its first call, and the result then stays for the life of the program.
 */
#include "ui/fltk/atoms.h"

#include <FL/x.H>

namespace ui::fltk {

namespace {

ProgramAtoms InternAll() {
  // In the order of ProgramAtoms' members.
  const char* names[] = {"WM_PROTOCOLS",
                         "WM_DELETE_WINDOW",
                         "_NET_WM_PING",
                         "_NET_WM_WINDOW_TYPE",
                         "_NET_WM_WINDOW_TYPE_DIALOG",
                         "_MOTIF_WM_HINTS",
                         "_NET_FRAME_EXTENTS",
                         "AT_SPI_BUS"};
  constexpr int kCount = sizeof names / sizeof names[0];
  // Catches a member added without a name, or a name without a member, but not two entries in the
  // wrong order: those would compile and swap atoms.
  static_assert(sizeof(ProgramAtoms) == kCount * sizeof(Atom));
  Atom atoms[kCount] = {};
  // False has the server create names it does not know yet, so a name nobody has used still gets
  // an atom. The cast is there because Xlib's parameter lacks const.
  XInternAtoms(fl_display, const_cast<char**>(names), kCount, False, atoms);
  return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7]};
}

}  // namespace

void InternToolkitAtomsAhead(Display* display) {
  // The names FLTK 1.3 interns when it opens the display, in its order.
  const char* names[] = {"WM_DELETE_WINDOW",
                         "WM_PROTOCOLS",
                         "_MOTIF_WM_HINTS",
                         "TARGETS",
                         "CLIPBOARD",
                         "TIMESTAMP",
                         "PRIMARY_TIMESTAMP",
                         "CLIPBOARD_TIMESTAMP",
                         "XdndAware",
                         "XdndSelection",
                         "XdndEnter",
                         "XdndTypeList",
                         "XdndPosition",
                         "XdndLeave",
                         "XdndDrop",
                         "XdndStatus",
                         "XdndActionCopy",
                         "XdndFinished",
                         "text/uri-list",
                         "text/plain;charset=UTF-8",
                         "text/plain;charset=utf-8",
                         "text/plain",
                         "TEXT",
                         "COMPOUND_TEXT",
                         "UTF8_STRING",
                         "image/bmp",
                         "image/png",
                         "INCR",
                         "_NET_WM_PID",
                         "_NET_WM_NAME",
                         "_NET_WM_ICON_NAME",
                         "_NET_SUPPORTING_WM_CHECK",
                         "_NET_WM_STATE",
                         "_NET_WM_STATE_FULLSCREEN",
                         "_NET_WM_FULLSCREEN_MONITORS",
                         "_NET_WORKAREA",
                         "_NET_WM_ICON",
                         "_NET_ACTIVE_WINDOW"};
  constexpr int kCount = sizeof names / sizeof names[0];
  Atom atoms[kCount] = {};
  // The same connection must go to FLTK afterwards, since Xlib keeps atoms per display; the array
  // itself is dropped on return.
  XInternAtoms(display, const_cast<char**>(names), kCount, False, atoms);
}

const ProgramAtoms& Atoms() {
  static const ProgramAtoms atoms = InternAll();
  return atoms;
}

}  // namespace ui::fltk
