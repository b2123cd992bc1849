/*
 * Converts the program's colours to FLTK colours and to true-colour pixels.
 */
#include "ui/fltk/colours.h"

#include <bit>

namespace ui::fltk {

namespace {

constexpr int kWindowTextIndex = SystemColorIndex(clWindowText);

// An 8-bit channel as the bits of MASK.
unsigned long ChannelOf(unsigned value, unsigned long mask) {
  // A mask of 0 has no lowest bit, and the shift would be the full width of the type.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long most = mask >> shift;
  // Adding 127 rounds to the nearest: 128 under mask 0xF800 gives 4095 / 255 = 16, shifted by 11
  // to 0x8000.
  return ((value * most + 127) / 255) << shift;
}

}  // namespace

Fl_Color ColorOf(TColor color) {
  if (IsSystemColor(color))
    return SystemColorIndex(color) == kWindowTextIndex ? FL_FOREGROUND_COLOR : FL_BACKGROUND_COLOR;
  const RgbBytes bytes = BytesOf(color);
  return fl_rgb_color(bytes.red, bytes.green, bytes.blue);
}

unsigned long TrueColourPixel(RgbBytes colour, unsigned long red_mask, unsigned long green_mask,
                              unsigned long blue_mask) {
  return ChannelOf(colour.red, red_mask) | ChannelOf(colour.green, green_mask) |
         ChannelOf(colour.blue, blue_mask);
}

}  // namespace ui::fltk
