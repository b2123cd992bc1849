#pragma once

#include <windows.h>

#include "ui/density.h"

namespace ui::win32 {

// The DPI of the monitor the window stands on: GetDpiForWindow where
// Windows has it (Windows 10 on), the system's DPI before.
int DpiOf(HWND window);

// Moves a window that does not fit the work area of its monitor inside it,
// keeping its size.
void KeepInsideWorkArea(HWND window);

}  // namespace ui::win32
