#pragma once

#include <cstdint>
#include <string>

// A colour: 0xRRGGBB as given, or one of the desktop's own colours, marked
// with kSystemColor and numbered as the system numbers them. Each backend
// resolves a desktop colour when it draws.
using TColor = std::uint32_t;

constexpr TColor kSystemColor = 0xFF000000;

constexpr TColor clBtnFace = kSystemColor | 15;    // the face of windows and buttons
constexpr TColor clWindowText = kSystemColor | 8;  // the text in windows

// The bytes of a colour 0xRRGGBB, and the colour of three bytes.
struct RgbBytes {
  std::uint8_t red, green, blue;
};
constexpr RgbBytes BytesOf(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}
constexpr std::uint32_t RgbOf(RgbBytes bytes) {
  return (std::uint32_t{bytes.red} << 16) | (std::uint32_t{bytes.green} << 8) | bytes.blue;
}

constexpr bool IsSystemColor(TColor color) { return (color & kSystemColor) == kSystemColor; }
constexpr int SystemColorIndex(TColor color) { return static_cast<int>(color & 0xFF); }

// A font's character set. Text is shown byte for byte; the value is kept
// for the layout's sake.
using TFontCharset = std::uint8_t;
constexpr TFontCharset kDefaultCharset = 1;

struct TFont {
  std::string Name;
  // Negative: the height of the characters in pixels, as designed at 96
  // pixels per inch; positive: the height of the whole cell.
  int Height = -11;
  TColor Color = clWindowText;
  TFontCharset Charset = kDefaultCharset;
};
