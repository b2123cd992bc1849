#pragma once

#include <FL/Fl_Image.H>

#include <memory>

namespace ui::fltk {

// The stop sign of the error box, `size` pixels square: a red disc with a
// darker rim and a white cross.
std::unique_ptr<Fl_RGB_Image> StopSign(int size);

// The face of a push button on a window of colour `face` (0xRRGGBB): a
// rounded frame `line` pixels wide around a soft vertical gradient, darker
// and turned over while the button is pressed, on which a label of colour
// `label` is readable everywhere.
std::unique_ptr<Fl_RGB_Image> ButtonFace(int width, int height, unsigned face, unsigned label,
                                         bool pressed, int line);

}  // namespace ui::fltk
