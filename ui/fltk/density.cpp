#include "ui/fltk/density.h"

#include <algorithm>
#include <cstdlib>

#include "ui/density.h"

namespace ui::fltk {

namespace {

// The densities the windows are drawn at, from half to four times the
// designed one. Four times is beyond the densest screens' own scale
// factors, and the main window is then 3480 x 2560 pixels, which an 8K
// screen still shows whole; any more asks the X server for windows and
// pictures it may not be able to hold.
constexpr double kLeastDpi = kDesignedDpi / 2.0, kMostDpi = kDesignedDpi * 4.0;

double screen_dpi = kDesignedDpi;

}  // namespace

double DensityOf(const char* dpi) {
  const double value = dpi ? std::atof(dpi) : 0;
  if (!(value > 0)) return kDesignedDpi;
  return std::clamp(value, kLeastDpi, kMostDpi);
}

void UseDensity(double dpi) { screen_dpi = dpi; }

int Scaled(int length) { return ScaledLength(length, screen_dpi); }

}  // namespace ui::fltk
