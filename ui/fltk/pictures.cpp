/*
 * Paints the error box's stop sign and the button faces on a canvas in memory and returns each as
 * an image the caller owns. Shapes are filled back to front, so a smaller one laid over a larger
 * leaves its edge showing as the rim or frame.
 */
#include "ui/fltk/pictures.h"

#include <algorithm>

#include "ui/fltk/antialiased_canvas.h"
#include "ui/fltk/contrast.h"

namespace ui::fltk {

std::unique_ptr<Fl_RGB_Image> StopSign(int size) {
  AntialiasedCanvas canvas(size, size);
  const double centre = size / 2.0;
  // Half a pixel short of the edge: at size 32 the disc runs from 0.5 to 31.5.
  const double radius = size / 2.0 - 0.5;
  const double rim = std::max(1.0, size / 24.0);
  canvas.Fill(Disc(centre, centre, radius), Solid(RgbaOf(0xA3222A)));
  canvas.Fill(Disc(centre, centre, radius - rim),
              VerticalGradient(RgbaOf(0xEE5A5F), RgbaOf(0xC9303A)));
  const double arm = size * 0.19;
  const double half_width = size * 0.065;
  const Rgba white = RgbaOf(0xFFFFFF);
  canvas.Fill(Stroke(centre - arm, centre - arm, centre + arm, centre + arm, half_width),
              Solid(white));
  canvas.Fill(Stroke(centre + arm, centre - arm, centre - arm, centre + arm, half_width),
              Solid(white));
  return canvas.ToImage();
}

std::unique_ptr<Fl_RGB_Image> ButtonFace(int width, int height, unsigned face, unsigned label,
                                         bool pressed, int line) {
  AntialiasedCanvas canvas(width, height);
  constexpr unsigned kBlack = 0x000000, kWhite = 0xFFFFFF;
  const double radius = 3.0 * line;
  canvas.Fill(RoundedRectangle(0, 0, width, height, radius),
              Solid(RgbaOf(MixRgb(face, kBlack, 0.42))));
  // The label stands out from every part of the gradient: each end is
  // moved away from the label's colour as far as that needs, and every
  // colour between lies between the two.
  const unsigned top = pressed ? MixRgb(face, kBlack, 0.12) : MixRgb(face, kWhite, 0.65);
  const unsigned bottom = pressed ? MixRgb(face, kBlack, 0.04) : MixRgb(face, kBlack, 0.06);
  canvas.Fill(
      RoundedRectangle(line, line, width - 2.0 * line, height - 2.0 * line,
                       std::max(0.0, radius - line)),
      VerticalGradient(RgbaOf(KeepReadable(top, label)), RgbaOf(KeepReadable(bottom, label))));
  return canvas.ToImage();
}

}  // namespace ui::fltk
