/*
 * Lets a test run cairo drawing code without a screen and read back single pixels. All painting
 * happens in the constructor; afterwards the surface is only read, at x and y that must lie within
 * its width and height.
 */
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/graphics.h"

// A picture painted with cairo into memory, whose pixels a test reads.
class PaintedPicture {
 public:
  PaintedPicture(int width, int height, const std::function<void(cairo_t*)>& paint)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                 cairo_surface_destroy) {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface_.get()),
                                                                   cairo_destroy);
    paint(cairo.get());
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface_.get());
  }

  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }

  int AlphaAt(int x, int y) const { return static_cast<int>(PixelAt(x, y) >> 24); }

  // The colour of an opaque pixel, as 0xRRGGBB.
  unsigned RgbAt(int x, int y) const { return PixelAt(x, y) & 0xFFFFFF; }

  int RedAt(int x, int y) const { return BytesOf(RgbAt(x, y)).red; }

 private:
  // ARGB32 keeps alpha in the top byte of a native 32-bit value, with colours multiplied by alpha.
  std::uint32_t PixelAt(int x, int y) const {
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface_.get());
    // The stride is in bytes and may exceed 4 * width, so the row is found before the cast to
    // pixels.
    const unsigned char* row = cairo_image_surface_get_data(surface_.get()) + y * stride;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};
