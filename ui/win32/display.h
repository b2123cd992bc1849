#pragma once

#include <windows.h>

namespace ui::win32 {

// The density the stored layouts were designed at.
constexpr int kDesignedDpi = 96;

// The DPI of the monitor the window stands on: GetDpiForWindow where
// Windows has it (Windows 10 on), the system's DPI before.
int DpiOf(HWND window);

// A length of the stored layout, in pixels at 96 pixels per inch, at `dpi`.
inline int Scaled(int length, int dpi) { return ::MulDiv(length, dpi, kDesignedDpi); }

// Moves a window that does not fit the work area of its monitor inside it,
// keeping its size.
void KeepInsideWorkArea(HWND window);

}  // namespace ui::win32
