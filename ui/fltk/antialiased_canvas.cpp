/*
 * Collects shapes as floating-point colours premultiplied by alpha and turns them into an 8-bit
 * RGBA image. Fill, in the header, hands each pixel a shape touches to Blend, which lays the
 * colour over what is there, so later fills cover earlier ones. ToImage then divides the alpha out
 * again and rounds.
 */
#include "ui/fltk/antialiased_canvas.h"

#include <algorithm>

namespace ui::fltk {

Rgba RgbaOf(unsigned rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, double weight_of_b) {
  const auto mix = [&](double x, double y) { return x + (y - x) * weight_of_b; };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

AntialiasedCanvas::AntialiasedCanvas(int width, int height)
    : width_(width),
      height_(height),
      premultiplied_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0) {}

void AntialiasedCanvas::Blend(int x, int y, const Rgba& colour, double coverage) {
  double* pixel = &premultiplied_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                   static_cast<std::size_t>(x)) *
                                  4];
  // Coverage scales the alpha: opaque red over 8 of 16 samples of an empty pixel leaves 0.5 in
  // both red and alpha, which ToImage writes as 255 and 128.
  const double alpha = colour.a * coverage;
  pixel[0] = colour.r * alpha + pixel[0] * (1 - alpha);
  pixel[1] = colour.g * alpha + pixel[1] * (1 - alpha);
  pixel[2] = colour.b * alpha + pixel[2] * (1 - alpha);
  pixel[3] = alpha + pixel[3] * (1 - alpha);
}

std::unique_ptr<Fl_RGB_Image> AntialiasedCanvas::ToImage() const {
  std::vector<uchar> bytes(premultiplied_.size());
  for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
    const double alpha = premultiplied_[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      // A pixel with no alpha has no colour to recover, so it becomes transparent black rather
      // than a division by zero.
      const double straight = alpha > 0 ? premultiplied_[i + c] / alpha : 0;
      bytes[i + c] = static_cast<uchar>(std::lround(std::clamp(straight, 0.0, 1.0) * 255));
    }
    bytes[i + 3] = static_cast<uchar>(std::lround(alpha * 255));
  }
  // copy() gives an image that owns its pixels, as FLTK's own images do.
  Fl_RGB_Image view(bytes.data(), width_, height_, 4);
  return std::unique_ptr<Fl_RGB_Image>(static_cast<Fl_RGB_Image*>(view.copy()));
}

}  // namespace ui::fltk
