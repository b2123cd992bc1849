#pragma once

namespace ui::fltk {

// Sees every event before FLTK hands it on: it tells a key's repeats from
// its first press, keeps the keys typed as a box goes, and hands the
// top-level windows their own events (TopLevelWindow).
void InstallEventFilters();

}  // namespace ui::fltk
