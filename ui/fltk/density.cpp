#include "ui/fltk/density.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ui::fltk {

namespace {

constexpr double kDesignedDpi = 96.0;
// The densities the windows are drawn at, from half to four times the
// designed one. Four times is beyond the densest screens' own scale
// factors, and the main window is then 3480 x 2560 pixels, which an 8K
// screen still shows whole; any more asks the X server for windows and
// pictures it may not be able to hold.
constexpr double kLeastDpi = kDesignedDpi / 2, kMostDpi = kDesignedDpi * 4;

double screen_scale = 1.0;

}  // namespace

double ScaleOfDensity(const char* dpi) {
  const double value = dpi ? std::atof(dpi) : 0;
  if (!(value > 0)) return 1.0;
  return std::clamp(value, kLeastDpi, kMostDpi) / kDesignedDpi;
}

int ScaledLength(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

void UseScale(double scale) { screen_scale = scale; }

int Scaled(int length) { return ScaledLength(length, screen_scale); }

}  // namespace ui::fltk
