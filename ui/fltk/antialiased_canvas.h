#pragma once

#include <FL/Fl_Image.H>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace ui::fltk {

// A colour with straight alpha, each channel from 0 to 1.
struct Rgba {
  double r, g, b, a = 1;
};

Rgba RgbaOf(unsigned rgb, double alpha = 1);
Rgba Mix(const Rgba& a, const Rgba& b, double weight_of_b);

// A small picture with antialiased edges, for what FLTK's own drawing would
// draw jagged on X11: each shape covers a pixel by the share of a pixel's
// 4 x 4 sample points that lie inside it.
class AntialiasedCanvas {
 public:
  AntialiasedCanvas(int width, int height);

  // Paints `inside` (a test of a point in pixels) with `paint`, a colour
  // for each height from 0 (top) to 1 (bottom), over what is there.
  template <typename Inside, typename Paint>
  void Fill(Inside inside, Paint paint) {
    constexpr int kSamples = 4;
    for (int y = 0; y < height_; ++y) {
      const Rgba colour = paint((y + 0.5) / height_);
      for (int x = 0; x < width_; ++x) {
        int covered = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx)
            covered += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
        if (covered) Blend(x, y, colour, static_cast<double>(covered) / (kSamples * kSamples));
      }
    }
  }

  // The picture as an image that FLTK draws with its alpha.
  std::unique_ptr<Fl_RGB_Image> ToImage() const;

 private:
  void Blend(int x, int y, const Rgba& colour, double coverage);

  int width_;
  int height_;
  std::vector<double> premultiplied_;  // r, g, b, a for each pixel
};

// Shapes, as tests of a point.
inline auto Disc(double cx, double cy, double radius) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; };
}

// A rectangle whose corners are rounded with `radius`.
inline auto RoundedRectangle(double left, double top, double width, double height, double radius) {
  return [=](double x, double y) {
    const double dx = std::max(std::abs(x - (left + width / 2)) - (width / 2 - radius), 0.0);
    const double dy = std::max(std::abs(y - (top + height / 2)) - (height / 2 - radius), 0.0);
    return x >= left && x <= left + width && y >= top && y <= top + height &&
           std::hypot(dx, dy) <= radius;
  };
}

// A stroke from (x1, y1) to (x2, y2), `radius` wide on each side, with
// round ends.
inline auto Stroke(double x1, double y1, double x2, double y2, double radius) {
  return [=](double x, double y) {
    const double vx = x2 - x1, vy = y2 - y1;
    const double t = std::clamp(((x - x1) * vx + (y - y1) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return std::hypot(x - (x1 + t * vx), y - (y1 + t * vy)) <= radius;
  };
}

inline auto Solid(const Rgba& colour) {
  return [=](double) { return colour; };
}

inline auto VerticalGradient(const Rgba& top, const Rgba& bottom) {
  return [=](double height) { return Mix(top, bottom, height); };
}

}  // namespace ui::fltk
