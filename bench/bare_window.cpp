// The floor for keychanges' start-up: a window that does only what its
// window must, through Xlib and Xft alone. Xlib opens the display, Xft
// opens the label's face through fontconfig (the one FLTK asks for: sans,
// at the label's 11 pixels), and a window of the main window's place, size
// and colour shows a frame where the button is, with "Button1" in it,
// drawn on each Expose. Ends on a close request.
// Built a second time as bare_window_with_libraries, which also loads
// every library the program is linked with (FLTK's and cairo's), unused;
// with --cairo it also draws the button's frame through cairo, as the
// program paints the button's face: what the libraries cost the start-up
// before FLTK or the program does anything.
// Usage: bare_window | bare_window_with_libraries [--cairo]

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#ifdef BARE_WINDOW_WITH_CAIRO
#include <cairo-xlib.h>
#endif

namespace {

// The main window's stored layout and its button's (app/main_window.cpp).
constexpr int kLeft = 235, kTop = 179, kWidth = 870, kHeight = 640;
constexpr int kButtonLeft = 224, kButtonTop = 160, kButtonWidth = 75, kButtonHeight = 25;
constexpr char kLabel[] = "Button1";

void Draw(Display* display, Window window, GC gc, XftDraw* draw, XftFont* font,
          const XftColor& text) {
  XDrawRectangle(display, window, gc, kButtonLeft, kButtonTop, kButtonWidth - 1, kButtonHeight - 1);
  XGlyphInfo extents{};
  const auto* label = reinterpret_cast<const FcChar8*>(kLabel);
  const int length = static_cast<int>(std::strlen(kLabel));
  XftTextExtentsUtf8(display, font, label, length, &extents);
  XftDrawStringUtf8(draw, &text, font, kButtonLeft + (kButtonWidth - extents.xOff) / 2,
                    kButtonTop + (kButtonHeight + font->ascent - font->descent) / 2, label, length);
}

#ifdef BARE_WINDOW_WITH_CAIRO
void StrokeFrame(cairo_surface_t* surface) {
  cairo_t* cairo = cairo_create(surface);
  cairo_set_source_rgb(cairo, 0.5, 0.5, 0.5);
  cairo_rectangle(cairo, kButtonLeft + 1.5, kButtonTop + 1.5, kButtonWidth - 3, kButtonHeight - 3);
  cairo_stroke(cairo);
  cairo_destroy(cairo);
}
#endif

}  // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const int screen = DefaultScreen(display);
  XftFont* font = XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, "sans", XFT_PIXEL_SIZE,
                              XftTypeDouble, 11.0, nullptr);
  if (!font) return 1;
  Visual* visual = DefaultVisual(display, screen);
  const Colormap colours = DefaultColormap(display, screen);
  XColor face{};
  XParseColor(display, colours, "#F0F0F0", &face);
  XAllocColor(display, colours, &face);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), kLeft, kTop, kWidth, kHeight, 0,
                          BlackPixel(display, screen), face.pixel);
  XStoreName(display, window, "Form1");
  Atom close_request = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &close_request, 1);
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XftDraw* draw = XftDrawCreate(display, window, visual, colours);
  XftColor text{};
  XftColorAllocName(display, visual, colours, "black", &text);
#ifdef BARE_WINDOW_WITH_CAIRO
  cairo_surface_t* surface = nullptr;
  if (argc > 1 && std::strcmp(argv[1], "--cairo") == 0)
    surface = cairo_xlib_surface_create(display, window, visual, kWidth, kHeight);
#endif
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
#ifdef BARE_WINDOW_WITH_CAIRO
      if (surface) StrokeFrame(surface);
#endif
      Draw(display, window, gc, draw, font, text);
    }
    if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == close_request)
      break;
  }
  XCloseDisplay(display);
  return 0;
}
