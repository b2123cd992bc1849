#include "ui/fltk/x11/display_setup.h"

// For FLTK 1.3's Fl_X, whose answer to whether a window manager runs is
// read here first.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xresource.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ui/contrast.h"
#include "ui/fltk/colours.h"
#include "ui/fltk/density.h"
#include "ui/fltk/x11/atoms.h"
#include "ui/fltk/x11/x_errors.h"

#if FL_API_VERSION >= 10400
// FLTK 1.4 is a Wayland client wherever a compositor runs, unless the
// program exports this. The program is an X11 client in every session, a
// Wayland one through Xwayland.
FL_EXPORT bool fl_disable_wayland = true;

// FLTK 1.4's Fl_X11_Screen_Driver::ewmh_supported(), which no header it
// installs declares.
int FltkAsksWhetherAWindowManagerRuns() asm("_ZN20Fl_X11_Screen_Driver14ewmh_supportedEv");
#else
int FltkAsksWhetherAWindowManagerRuns() { return Fl_X::ewmh_supported(); }
#endif

namespace ui::fltk {

namespace {

// An X resource the desktop has set, such as "Xft.dpi" or
// "keychanges.background" (which "*background" also sets).
const char* Resource(const char* program, const char* option) {
  return XGetDefault(fl_display, program, option);
}

// Xlib keeps the desktop's resources (the RESOURCE_MANAGER property, or
// ~/.Xdefaults, and ~/.Xdefaults-HOST) once it has read them, but where
// there are none it looks for them again at every lookup, Xft's and
// Xcursor's among them. An empty set, once there is nothing, ends that.
void ReadResourcesOnce() {
  XGetDefault(fl_display, "keychanges", "background");
  if (!XrmGetDatabase(fl_display)) {
    XrmInitialize();
    XrmSetDatabase(fl_display, XrmGetStringDatabase(""));
  }
}

// A DirectColor screen shows each pixel's channels through colour maps
// that a client fills in as it allocates colours; FLTK computes pixels as
// on a TrueColor screen and allocates none, so its windows would be black.
// They are made with a TrueColor visual of the screen's depth instead,
// where it has one (not a deeper one, whose pixels carry an alpha channel
// that a compositor would show through).
void PreferTrueColourToDirectColour(Display* display) {
  static XVisualInfo true_colour{};
  if (fl_visual->c_class != DirectColor ||
      !XMatchVisualInfo(display, fl_screen, fl_visual->depth, TrueColor, &true_colour))
    return;
  fl_visual = &true_colour;
  fl_colormap =
      XCreateColormap(display, RootWindow(display, fl_screen), true_colour.visual, AllocNone);
}

// Xft draws smoothed text through a colour map as solid bars, and blends a
// glyph's edges with colours it reads back wrongly: there, text is drawn
// by the X server itself, in the text's colour alone.
void DrawPlainTextWithoutTrueColours() {
  if (ScreenShowsTrueColours()) return;
  XrmDatabase resources = XrmGetDatabase(fl_display);
  XrmPutStringResource(&resources, "Xft.render", "False");
  XrmPutStringResource(&resources, "Xft.antialias", "False");
}

// A colour resource such as "#2e3436" or "gray20", as 0xRRGGBB.
std::optional<unsigned> ParseColour(const char* text) {
  RgbBytes bytes{};
  if (!text || !fl_parse_color(text, bytes.red, bytes.green, bytes.blue)) return std::nullopt;
  return RgbOf(bytes);
}

void SetFlColor(void (*set)(uchar, uchar, uchar), unsigned rgb) {
  const RgbBytes bytes = BytesOf(rgb);
  set(bytes.red, bytes.green, bytes.blue);
}

// What differs between FLTK 1.3 and 1.4 in connecting it to the display.
void UseDisplay(Display* display) {
#if FL_API_VERSION >= 10400
  // FLTK 1.4 puts in X error handlers of its own as it opens the display;
  // the program's stay.
  const XErrorHandler errors = XSetErrorHandler(nullptr);
  const XIOErrorHandler lost_connection = XSetIOErrorHandler(nullptr);
  fl_x11_use_display(display);
  fl_open_display();
  XSetErrorHandler(errors);
  XSetIOErrorHandler(lost_connection);
  // FLTK 1.4 scales windows by the desktop's density itself, and rescales
  // them at ctrl+plus; the program scales the layouts instead (Scaled), as
  // on FLTK 1.3.
  for (int screen = 0; screen < Fl::screen_count(); ++screen) Fl::screen_scale(screen, 1.0F);
  Fl::keyboard_screen_scaling(0);
#else
  fl_open_display(display);
#endif
  // FLTK asks once whether a window manager runs, and keeps the answer, by
  // reading the window that the root window names as the manager's own: a
  // manager that ended may leave a window named that is gone.
  ExpectErrors check_window_may_be_gone;
  FltkAsksWhetherAWindowManagerRuns();
}

}  // namespace

void OpenDisplayOrExit(const char* program) {
  InstallXErrorHandlers(program);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    if (name && *name)
      std::fprintf(stderr, "%s: cannot open the X display \"%s\"\n", program, name);
    else
      std::fprintf(stderr, "%s: no X display: DISPLAY is not set\n", program);
    std::exit(1);
  }
  InternAtoms(display);
  UseDisplay(display);
  PreferTrueColourToDirectColour(display);
  ReadResourcesOnce();
  UseDensity(DensityOf(Resource("Xft", "dpi")));
  DrawPlainTextWithoutTrueColours();
}

bool ScreenShowsTrueColours() {
  return fl_visual->c_class == TrueColor || fl_visual->c_class == DirectColor;
}

unsigned long PixelOf(Fl_Color color) {
  uchar red = 0, green = 0, blue = 0;
  Fl::get_color(color, red, green, blue);
  const Visual& visual = *fl_visual->visual;
  if (ScreenShowsTrueColours())
    return TrueColourPixel({red, green, blue}, visual.red_mask, visual.green_mask,
                           visual.blue_mask);
  constexpr unsigned kTo16Bits = 257;
  XColor cell{};
  cell.red = static_cast<unsigned short>(red * kTo16Bits);
  cell.green = static_cast<unsigned short>(green * kTo16Bits);
  cell.blue = static_cast<unsigned short>(blue * kTo16Bits);
  return XAllocColor(fl_display, fl_colormap, &cell) ? cell.pixel
                                                     : BlackPixel(fl_display, fl_screen);
}

void UseDesktopColours(const char* program) {
  const auto face = ParseColour(Resource(program, "background"));
  const auto text = ParseColour(Resource(program, "foreground"));
  const WindowColours colours = ChooseWindowColours(face, text);
  SetFlColor(Fl::background, colours.background);
  SetFlColor(Fl::foreground, colours.text);
}

}  // namespace ui::fltk
