/*
 * Fills one shared table of atoms from a single request to the X server. InternAtoms joins two
 * lists of names, stores the results of the first through member pointers, and drops those of the
 * second, which are interned only for Xlib to keep. Atoms then hands out the table read-only.
 */
#include "ui/fltk/x11/atoms.h"

#include <iterator>
#include <vector>

namespace ui::fltk {

namespace {

// All zero, which is None, until InternAtoms has run.
ProgramAtoms atoms{};

// Where in ProgramAtoms an atom is kept.
using AtomMember = Atom ProgramAtoms::*;

struct NamedAtom {
  const char* name;
  AtomMember member;
};
constexpr NamedAtom kProgramAtoms[] = {
    {"WM_PROTOCOLS", &ProgramAtoms::wm_protocols},
    {"WM_DELETE_WINDOW", &ProgramAtoms::wm_delete_window},
    {"_NET_WM_PING", &ProgramAtoms::net_wm_ping},
    {"_NET_WM_WINDOW_TYPE", &ProgramAtoms::net_wm_window_type},
    {"_NET_WM_WINDOW_TYPE_DIALOG", &ProgramAtoms::net_wm_window_type_dialog},
    {"_MOTIF_WM_HINTS", &ProgramAtoms::motif_wm_hints},
    {"AT_SPI_BUS", &ProgramAtoms::at_spi_bus},
    {"_NET_WM_ICON", &ProgramAtoms::net_wm_icon},
    {"WM_S0", &ProgramAtoms::wm_s0},
};
// A field added without a row, or a row without a field, stops the build: nine fields need nine
// rows.
static_assert(sizeof(ProgramAtoms) == std::size(kProgramAtoms) * sizeof(Atom));

// The others FLTK 1.3 interns when it opens the display, in its order.
constexpr const char* kToolkitAtoms[] = {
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
    "_NET_ACTIVE_WINDOW",
};

}  // namespace

void InternAtoms(Display* display) {
  std::vector<char*> names;
  // These go first, so that a row's index is also its result's index. XInternAtoms takes char**,
  // hence the casts.
  for (const NamedAtom& atom : kProgramAtoms) names.push_back(const_cast<char*>(atom.name));
  for (const char* name : kToolkitAtoms) names.push_back(const_cast<char*>(name));
  std::vector<Atom> interned(names.size());
  // False has the server create names it lacks, rather than return None for them.
  XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, interned.data());
  // Row 0 sets wm_protocols, row 8 wm_s0.
  for (std::size_t i = 0; i < std::size(kProgramAtoms); ++i)
    atoms.*kProgramAtoms[i].member = interned[i];
}

const ProgramAtoms& Atoms() { return atoms; }

}  // namespace ui::fltk
