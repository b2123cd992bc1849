#pragma once

#include <optional>

namespace ui {

// Colours as 0xRRGGBB, and the contrast between two as WCAG 2 measures it:
// from 1 (the same colour) to 21 (black and white). Text wants at least
// 4.5 to be read with ease.
constexpr double kReadableContrast = 4.5;
constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF;
double ContrastRatio(unsigned a, unsigned b);

// The colour between `a` (weight 0) and `b` (weight 1).
unsigned MixRgb(unsigned a, unsigned b, double weight_of_b);

// The colours of the windows and of their text, from the desktop's
// `background` and `foreground` where it sets them: light grey and black
// otherwise. A foreground that is missing, or too close to the background,
// gives way to black or white, whichever stands out more.
struct WindowColours {
  unsigned background;
  unsigned text;
};
WindowColours ChooseWindowColours(std::optional<unsigned> background,
                                  std::optional<unsigned> foreground);

// `colour`, moved away from `text` (towards black or towards white) as
// little as needed for `text` to be readable on it.
unsigned KeepReadable(unsigned colour, unsigned text);

}  // namespace ui
