#include "ui/win32/display.h"

#include <windows.h>

namespace ui::win32 {

namespace {

constexpr int kDesignedDpi = 96;

int ScreenDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : kDesignedDpi;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignedDpi;
}

}  // namespace

int Scaled(int length) {
  static const int dpi = ScreenDpi();
  return ::MulDiv(length, dpi, kDesignedDpi);
}

}  // namespace ui::win32
