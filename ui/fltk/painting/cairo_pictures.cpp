#include "ui/fltk/painting/cairo_pictures.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <cairo-xlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/contrast.h"
#include "ui/fltk/x11/display_setup.h"
#include "ui/graphics.h"

namespace ui::fltk {

namespace {

// cairo's channels, from 0 to 1.
struct UnitRgb {
  double red, green, blue;
};
UnitRgb UnitRgbOf(unsigned rgb) {
  const RgbBytes bytes = BytesOf(rgb);
  return {bytes.red / 255.0, bytes.green / 255.0, bytes.blue / 255.0};
}

void SetSource(cairo_t* cairo, unsigned rgb) {
  const UnitRgb colour = UnitRgbOf(rgb);
  cairo_set_source_rgb(cairo, colour.red, colour.green, colour.blue);
}

void AddStop(cairo_pattern_t* gradient, double offset, unsigned rgb) {
  const UnitRgb colour = UnitRgbOf(rgb);
  cairo_pattern_add_color_stop_rgb(gradient, offset, colour.red, colour.green, colour.blue);
}

// Fills the current path with a gradient from `top` at y = `from` to
// `bottom` at y = `to`.
void FillWithGradient(cairo_t* cairo, double from, double to, unsigned top, unsigned bottom) {
  const std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> gradient(
      cairo_pattern_create_linear(0, from, 0, to), cairo_pattern_destroy);
  AddStop(gradient.get(), 0, top);
  AddStop(gradient.get(), 1, bottom);
  cairo_set_source(cairo, gradient.get());
  cairo_fill(cairo);
}

void AddRoundedRectangle(cairo_t* cairo, double x, double y, double w, double h, double radius) {
  constexpr double kQuarter = M_PI / 2;
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, x + w - radius, y + radius, radius, -kQuarter, 0);
  cairo_arc(cairo, x + w - radius, y + h - radius, radius, 0, kQuarter);
  cairo_arc(cairo, x + radius, y + h - radius, radius, kQuarter, 2 * kQuarter);
  cairo_arc(cairo, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cairo);
}

}  // namespace

void PaintStopSign(cairo_t* cairo, int size) {
  const double centre = size / 2.0;
  const double radius = size / 2.0 - 0.5;
  const double rim = std::max(1.0, size / 24.0);
  cairo_arc(cairo, centre, centre, radius, 0, 2 * M_PI);
  SetSource(cairo, 0xA3222A);
  cairo_fill(cairo);
  cairo_arc(cairo, centre, centre, radius - rim, 0, 2 * M_PI);
  FillWithGradient(cairo, 0, size, 0xEE5A5F, 0xC9303A);
  const double arm = size * 0.19;
  cairo_move_to(cairo, centre - arm, centre - arm);
  cairo_line_to(cairo, centre + arm, centre + arm);
  cairo_move_to(cairo, centre + arm, centre - arm);
  cairo_line_to(cairo, centre - arm, centre + arm);
  cairo_set_line_width(cairo, size * 0.13);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  SetSource(cairo, kWhite);
  cairo_stroke(cairo);
}

void PaintButtonFace(cairo_t* cairo, int width, int height, unsigned face, unsigned label,
                     bool pressed, int line) {
  const double radius = 3.0 * line;
  AddRoundedRectangle(cairo, 0, 0, width, height, radius);
  SetSource(cairo, MixRgb(face, kBlack, 0.42));
  cairo_fill(cairo);
  // The label stands out from every part of the gradient: each end is
  // moved away from the label's colour as far as that needs, and every
  // colour between lies between the two.
  const unsigned top = pressed ? MixRgb(face, kBlack, 0.12) : MixRgb(face, kWhite, 0.65);
  const unsigned bottom = pressed ? MixRgb(face, kBlack, 0.04) : MixRgb(face, kBlack, 0.06);
  AddRoundedRectangle(cairo, line, line, width - 2.0 * line, height - 2.0 * line,
                      std::max(0.0, radius - line));
  FillWithGradient(cairo, 0, height, KeepReadable(top, label), KeepReadable(bottom, label));
}

void PrepareToPaint() {
  const Pixmap pixmap = XCreatePixmap(fl_display, RootWindow(fl_display, fl_screen), 1, 1,
                                      static_cast<unsigned>(fl_visual->depth));
  cairo_surface_t* surface = cairo_xlib_surface_create(fl_display, pixmap, fl_visual->visual, 1, 1);
  cairo_t* cairo = cairo_create(surface);
  cairo_paint(cairo);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  XFreePixmap(fl_display, pixmap);
}

namespace {

// Draws the pixels of one row of a picture (cairo's RGB24) that are not
// the window's own colour BACKGROUND, at X, Y, each run of them as an
// image: FLTK draws an image through its colour cube, whose nearest colour
// to the window's may be another grey, which would frame the picture. The
// window's colour is left as the window drew it. RGB is scratch space.
void DrawRowOverBackground(const std::uint32_t* pixels, int w, unsigned background, int x, int y,
                           std::vector<unsigned char>& rgb) {
  for (int start = 0; start < w;) {
    if ((pixels[start] & 0xFFFFFF) == background) {
      ++start;
      continue;
    }
    int end = start;
    rgb.clear();
    for (; end < w && (pixels[end] & 0xFFFFFF) != background; ++end) {
      const RgbBytes bytes = BytesOf(pixels[end] & 0xFFFFFF);
      rgb.insert(rgb.end(), {bytes.red, bytes.green, bytes.blue});
    }
    fl_draw_image(rgb.data(), x + start, y, end - start, 1, 3);
    start = end;
  }
}

// A picture on a screen that shows colours through a colour map: cairo
// would read back what is under the picture, and takes the colours of
// pixels it did not allocate for others, so the window's own colour
// around a round picture would turn black, and it draws an image through
// such a map as black too. The picture is painted on the window's colour
// in memory instead, and FLTK draws what is not that colour.
void PaintThroughColourMap(int x, int y, int w, int h, Fl_Color background,
                           const std::function<void(cairo_t*)>& paint) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h), cairo_surface_destroy);
  RgbBytes bytes{};
  Fl::get_color(background, bytes.red, bytes.green, bytes.blue);
  const unsigned background_rgb = RgbOf(bytes);
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(picture.get()),
                                                                   cairo_destroy);
    SetSource(cairo.get(), background_rgb);
    cairo_paint(cairo.get());
    paint(cairo.get());
  }
  cairo_surface_flush(picture.get());
  const unsigned char* rows = cairo_image_surface_get_data(picture.get());
  const int stride = cairo_image_surface_get_stride(picture.get());
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(w) * 3);
  for (int row = 0; row < h; ++row) {
    const auto* pixels =
        reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(row) * stride);
    DrawRowOverBackground(pixels, w, background_rgb, x, y + row, rgb);
  }
}

}  // namespace

void PaintOnCurrentWindow(int x, int y, int w, int h, const std::function<void(cairo_t*)>& paint) {
  const Fl_Window* window = Fl_Window::current();
  if (!ScreenShowsTrueColours()) {
    PaintThroughColourMap(x, y, w, h, window->color(), paint);
    return;
  }
  // What FLTK draws in: the window, or the picture of it that a double
  // buffered window draws before it is shown, of the same size.
  // Once both are gone, at the end, what was painted has gone to the
  // server, ahead of what FLTK draws next.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_xlib_surface_create(fl_display, fl_window, fl_visual->visual, window->w(), window->h()),
      cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()),
                                                                 cairo_destroy);
  cairo_translate(cairo.get(), x, y);
  paint(cairo.get());
}

}  // namespace ui::fltk
