/*
 * Finds the DPI to lay a window out for and brings a window back inside its monitor's work area.
 * The DPI comes from the window itself where Windows can tell it, or else from the whole screen.
 */
#include "ui/win32/display.h"

#include <algorithm>

namespace ui::win32 {

namespace {

int SystemDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : kDesignedDpi;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignedDpi;
}

}  // namespace

int DpiOf(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  // Looked up once at run time, since a direct import would keep the program from starting where
  // user32.dll lacks it.
  static const auto get_dpi_for_window =
      reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
          ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (get_dpi_for_window) {
    if (const UINT dpi = get_dpi_for_window(window); dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

void KeepInsideWorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT frame{};
  if (!::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) ||
      !::GetWindowRect(window, &frame))
    return;
  const RECT& work = monitor.rcWork;
  const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Right and bottom first, then left and top: a window larger than the
  // work area keeps its caption and close box on the screen.
  const LONG left = std::max(std::min(frame.left, work.right - width), work.left);
  // In a work area from 0 to 1040, a window 300 high at 900 moves to 740; one 1200 high gets -160,
  // raised to 0.
  const LONG top = std::max(std::min(frame.top, work.bottom - height), work.top);
  if (left != frame.left || top != frame.top)
    ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ui::win32
