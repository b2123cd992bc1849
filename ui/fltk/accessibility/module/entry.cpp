// The module's one export: what the program calls once it has found a bus.

#include <FL/Fl.H>

#include <cstdio>

#include "ui/fltk/accessibility/module/bus.h"
#include "ui/fltk/accessibility/module/glib_in_fltk.h"
#include "ui/fltk/accessibility/module_entry.h"

namespace {

// The module reads FLTK's widgets through the inline functions of the
// headers it was built with, so another FLTK's layout would be misread.
bool SameFltk(const ui::fltk::AccessibilityStart& start) {
  if (start.fltk_api_version == FL_API_VERSION && start.fltk_abi_version == FL_ABI_VERSION)
    return true;
  std::fprintf(stderr,
               "keychanges: the accessibility module was built for FLTK %d (ABI %d), not %d (ABI "
               "%d); screen readers will not see the program\n",
               FL_API_VERSION, FL_ABI_VERSION, start.fltk_api_version, start.fltk_abi_version);
  return false;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool keychanges_start_accessibility(
    const ui::fltk::AccessibilityStart& start) {
  if (!SameFltk(start) || !start.title) return false;
  if (!ui::fltk::RunGlibInsideFltk()) return false;
  if (start.accessibility_bus)
    ui::fltk::StartBridge(start.accessibility_bus, start.title);
  else if (start.session_bus)
    ui::fltk::AskSessionBus(start.session_bus, start.title);
  else
    return false;
  return true;
}
