#pragma once

#include <cstdint>
#include <string>

// A colour as 0xRRGGBB.
using TColor = std::uint32_t;

constexpr TColor clBtnFace = 0xF0F0F0;     // the light grey of windows and buttons
constexpr TColor clWindowText = 0x000000;  // black

// A font's character set. Text is shown byte for byte; the value is kept
// for the layout's sake.
using TFontCharset = std::uint8_t;
constexpr TFontCharset DEFAULT_CHARSET = 1;

struct TFont {
  std::string Name;
  // Negative: the height of the characters in pixels, as designed at 96
  // pixels per inch; positive: the height of the whole cell.
  int Height = -11;
  TColor Color = clWindowText;
  TFontCharset Charset = DEFAULT_CHARSET;
};
