#include "ui/fltk/widgets/push_button.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "ui/fltk/density.h"
#include "ui/fltk/held_keys.h"
#include "ui/fltk/painting/cairo_pictures.h"
#include "ui/graphics.h"

namespace ui::fltk {

namespace {

bool WithoutModifiers() {
  constexpr int kModifiers = FL_SHIFT | FL_CTRL | FL_ALT | FL_META;
  return (Fl::event_state() & kModifiers) == 0;
}

bool IsSpace() { return Fl::event_key() == ' '; }
bool IsEnter() { return Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter; }

unsigned RgbOf(Fl_Color colour) {
  RgbBytes bytes{};
  Fl::get_color(colour, bytes.red, bytes.green, bytes.blue);
  return ::RgbOf(bytes);
}

}  // namespace

PushButton::PushButton(int x, int y, int w, int h, const char* label)
    : Fl_Button(x, y, w, h, label) {}

int PushButton::handle(int event) {
  switch (event) {
    case FL_KEYBOARD:
      if (Fl::focus() == this && WithoutModifiers() && HandleKeyDown()) return 1;
      break;
    case FL_KEYUP:
      if (HandleKeyUp()) return 1;
      break;
    case FL_UNFOCUS:
    case FL_HIDE:
      CancelSpace();
      break;
    default:
      break;
  }
  return Fl_Button::handle(event);
}

bool PushButton::HandleKeyDown() {
  if (IsSpace()) {
    // Shown pressed until the key comes up; the key's repeats change nothing.
    if (!Keyboard().LastPressRepeats()) {
      space_down_ = true;
      value(1);
    }
    return true;
  }
  if (IsEnter()) {
    if (!Keyboard().LastPressRepeats()) do_callback();
    return true;
  }
  return false;
}

bool PushButton::HandleKeyUp() {
  // Only a Space pressed on this button clicks it: the release of a key
  // pressed elsewhere, before this button had the focus, does nothing.
  if (!IsSpace() || !space_down_) return false;
  space_down_ = false;
  value(0);
  do_callback();
  return true;
}

void PushButton::CancelSpace() {
  if (!space_down_) return;
  space_down_ = false;
  value(0);
}

void PushButton::draw() {
  const bool pressed = value() != 0;
  // The corners of the face are transparent: what shows through them is
  // the window's own colour, not an older picture of the button.
  fl_rectf(x(), y(), w(), h(), window() ? window()->color() : color());
  const unsigned face = RgbOf(color()), label = RgbOf(labelcolor());
  PaintOnCurrentWindow(x(), y(), w(), h(), [&](cairo_t* cairo) {
    PaintButtonFace(cairo, w(), h(), face, label, pressed, Scaled(1));
  });
  const int shift = pressed ? Scaled(1) : 0;
  draw_label(x() + shift, y() + shift, w(), h());
  if (Fl::focus() == this && Fl::visible_focus()) {
    const int line = Scaled(1), inset = Scaled(4);
    fl_color(labelcolor());
    fl_line_style(FL_DOT, line);
    fl_rect(x() + inset, y() + inset, w() - 2 * inset, h() - 2 * inset);
    fl_line_style(0);
  }
}

}  // namespace ui::fltk
