// The accessibility module as the program loads it: its entry is found by
// the name the program knows, and a program whose FLTK differs from the one
// the module was built with is refused, with one line saying so.

#include "ui/fltk/accessibility/module_entry.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ui::fltk {
namespace {

AccessibilityEntry LoadEntry() {
  // This binary links FLTK as the program does and exports the same symbols
  // to the module: the module binds them all at once, or does not load.
  void* module = dlopen(KEYCHANGES_ACCESSIBILITY_MODULE, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(module, nullptr) << dlerror();
  return module ? reinterpret_cast<AccessibilityEntry>(dlsym(module, kAccessibilityEntryName))
                : nullptr;
}

struct VersionCase {
  const char* name;
  int api_version;
  int abi_version;
};
void PrintTo(const VersionCase& row, std::ostream* out) { *out << row.name; }

class AnotherFltk : public testing::TestWithParam<VersionCase> {};

TEST_P(AnotherFltk, KeepsTheModuleOff) {
  // Widgets of this binary's FLTK, so that it holds what the module reads.
  Fl_Button button(0, 0, 10, 10);
  const AccessibilityEntry entry = LoadEntry();
  ASSERT_NE(entry, nullptr);
  testing::internal::CaptureStderr();
  const bool started = entry({.fltk_api_version = GetParam().api_version,
                              .fltk_abi_version = GetParam().abi_version,
                              .title = "keychanges",
                              .accessibility_bus = "unix:path=/nonexistent",
                              .session_bus = nullptr});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(started);
  EXPECT_NE(said.find("screen readers will not see the program"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_FALSE(Fl::first_window());
}

INSTANTIATE_TEST_SUITE_P(
    Versions, AnotherFltk,
    testing::Values(VersionCase{"nextPatch", Fl::api_version() + 1, Fl::abi_version()},
                    VersionCase{"previousMinor", Fl::api_version() - 100, Fl::abi_version()},
                    VersionCase{"otherAbi", Fl::api_version(), Fl::abi_version() + 1},
                    VersionCase{"none", 0, 0}),
    [](const testing::TestParamInfo<VersionCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace ui::fltk
