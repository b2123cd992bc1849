#pragma once

#include <cairo.h>

#include <functional>

namespace ui::fltk {

// The stop sign of the error box, `size` pixels square: a red disc with a
// darker rim and a white cross.
void PaintStopSign(cairo_t* cairo, int size);

// The face of a push button on a window of colour `face` (0xRRGGBB): a
// rounded frame `line` pixels wide around a soft vertical gradient, darker
// and turned over while the button is pressed, on which a label of colour
// `label` is readable everywhere.
void PaintButtonFace(cairo_t* cairo, int width, int height, unsigned face, unsigned label,
                     bool pressed, int line);

// Runs `paint` on a cairo context over the window FLTK draws in now, with
// the origin at (x, y) of the window, for a picture of W x H pixels; what
// it painted is on the window before FLTK draws on.
void PaintOnCurrentWindow(int x, int y, int w, int h, const std::function<void(cairo_t*)>& paint);

// Sets up cairo's drawing on the display, once: the first surface asks the
// server several questions, which are then asked before a window is mapped
// rather than between its map and its picture.
void PrepareToPaint();

}  // namespace ui::fltk
