/*
 * Measures how far two colours stand apart, and picks or shifts window colours until text on them
 * is readable. ChooseWindowColours and KeepReadable both test ContrastRatio against
 * kReadableContrast; the first changes only the text, the second only the colour behind it.
 */
#include "ui/contrast.h"

#include <cmath>
#include <cstdint>

#include "ui/graphics.h"

namespace ui {

namespace {

// Undoes the sRGB curve; bytes up to 10 take its straight part.
double Linear(std::uint8_t byte) {
  const double value = byte / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(unsigned rgb) {
  const RgbBytes bytes = BytesOf(rgb);
  return 0.2126 * Linear(bytes.red) + 0.7152 * Linear(bytes.green) + 0.0722 * Linear(bytes.blue);
}

}  // namespace

double ContrastRatio(unsigned a, unsigned b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

unsigned MixRgb(unsigned a, unsigned b, double weight_of_b) {
  const auto mix = [&](double x, double y) {
    // Fits a byte for weights from 0 to 1: 0 and 255 at 0.5 give 127.5, rounded to 128.
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * weight_of_b));
  };
  const RgbBytes from = BytesOf(a), to = BytesOf(b);
  return RgbOf({mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)});
}

WindowColours ChooseWindowColours(std::optional<unsigned> background,
                                  std::optional<unsigned> foreground) {
  constexpr unsigned kDefaultFace = 0xF0F0F0;
  const unsigned face = background.value_or(kDefaultFace);
  const unsigned text = foreground.value_or(kBlack);
  if (ContrastRatio(text, face) >= kReadableContrast) return {face, text};
  // One of the two always suffices: at the worst luminance, about 0.18, both reach about 4.58.
  return {face, ContrastRatio(kBlack, face) >= ContrastRatio(kWhite, face) ? kBlack : kWhite};
}

unsigned KeepReadable(unsigned colour, unsigned text) {
  if (ContrastRatio(colour, text) >= kReadableContrast) return colour;
  // Away from the text: towards whichever end it stands out more against.
  const unsigned end = ContrastRatio(text, kWhite) > ContrastRatio(text, kBlack) ? kWhite : kBlack;
  // The contrast grows steadily on the way; the least weight that is
  // enough, to within 1/4096.
  double enough = 1, too_little = 0;
  // `enough` holds a passing weight throughout, starting at pure black or white, so the result is
  // readable whatever the last step found.
  for (int step = 0; step < 12; ++step) {
    const double weight = (enough + too_little) / 2;
    (ContrastRatio(MixRgb(colour, end, weight), text) >= kReadableContrast ? enough : too_little) =
        weight;
  }
  return MixRgb(colour, end, enough);
}

}  // namespace ui
