#pragma once

namespace ui {

// The density the stored layouts were designed at, in pixels per inch.
inline constexpr int kDesignedDpi = 96;

// A length of the stored layout, in pixels at 96 pixels per inch, at DPI
// pixels per inch: rounded to the nearest pixel, a half away from zero.
// For a whole DPI the result is exact: the same as Windows' MulDiv.
int ScaledLength(int length, double dpi);

}  // namespace ui
