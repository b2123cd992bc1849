#include "ui/density.h"

#include <cmath>

namespace ui {

// Multiplied first: LENGTH * DPI is then a whole number for a whole DPI,
// and its quotient by 96 is a half exactly when it should be. Scaling by a
// factor DPI / 96 rounded beforehand can fall just short of a half.
int ScaledLength(int length, double dpi) {
  return static_cast<int>(std::lround(length * dpi / kDesignedDpi));
}

}  // namespace ui
