#include "ui/fltk/accessibility/loader.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "ui/fltk/accessibility/module_entry.h"
#include "ui/fltk/x11/atoms.h"
#include "ui/fltk/x11/window_properties.h"

namespace ui::fltk {

namespace {

const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Set by the accessibility bus's launcher on the root window of the
// display it serves.
std::optional<std::string> AddressOnRootWindow() {
  constexpr long kLongestAddress = 4096;
  return ReadTextProperty(RootWindow(fl_display, fl_screen), Atoms().at_spi_bus, kLongestAddress);
}

std::optional<std::string> AccessibilityBusAddress() {
  if (const char* address = Environment("AT_SPI_BUS_ADDRESS")) return address;
  return AddressOnRootWindow();
}

// The session bus, where the desktop has one: never one started for the
// asking, as libdbus's "autolaunch:" would, which would also outlive the
// program.
std::optional<std::string> SessionBusAddress() {
  if (const char* address = Environment("DBUS_SESSION_BUS_ADDRESS")) {
    if (std::strstr(address, "autolaunch:")) return std::nullopt;
    return address;
  }
  if (const char* runtime = Environment("XDG_RUNTIME_DIR")) {
    const std::string path = std::string(runtime) + "/bus";
    struct stat status = {};
    if (::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) return "unix:path=" + path;
  }
  return std::nullopt;
}

// Beside the program in its build tree, or where it is installed; only
// ever from an absolute path. The executable's path is relative only when
// the system would not tell it and the command line's was taken instead:
// a relative path would be looked up from the current folder, which is the
// user's data folder, so there is no module then. Every symbol the module
// takes from the program is bound as it loads: a module that needs one the
// program does not export is refused, rather than ending the program at
// its first call.
void* LoadModule(const std::string& executable_path) {
  if (executable_path.empty() || executable_path.front() != '/') return nullptr;
  constexpr const char* kModule = "keychanges-accessibility.so";
  const std::string folder = executable_path.substr(0, executable_path.rfind('/') + 1);
  for (const std::string& path :
       {folder + kModule, folder + KEYCHANGES_ACCESSIBILITY_MODULE_DIR + "/" + kModule})
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
  return nullptr;
}

}  // namespace

void StartAccessibility(const char* title, const std::string& executable_path) {
  if (const char* off = Environment("NO_AT_BRIDGE"); off && std::atoi(off) == 1) return;
  const auto accessibility_bus = AccessibilityBusAddress();
  const auto session_bus = accessibility_bus ? std::nullopt : SessionBusAddress();
  if (!accessibility_bus && !session_bus) return;
  void* module = LoadModule(executable_path);
  if (!module) return;
  const auto start = reinterpret_cast<AccessibilityEntry>(dlsym(module, kAccessibilityEntryName));
  if (!start) return;
  start({.fltk_api_version = Fl::api_version(),
         .fltk_abi_version = Fl::abi_version(),
         .title = title,
         .accessibility_bus = accessibility_bus ? accessibility_bus->c_str() : nullptr,
         .session_bus = session_bus ? session_bus->c_str() : nullptr});
}

}  // namespace ui::fltk
