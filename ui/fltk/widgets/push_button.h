#pragma once

#include <FL/Fl_Button.H>

namespace ui::fltk {

// A push button as a desktop user knows it. The pointer clicks it on
// release over it. With the keyboard focus, Space shows it pressed and
// clicks it once on release, and Enter clicks it once per press: a key held
// down and repeating never clicks again. Its frame, focus ring and label
// scale with the screen's density.
class PushButton : public Fl_Button {
 public:
  PushButton(int x, int y, int w, int h, const char* label = nullptr);

  int handle(int event) override;
  void draw() override;

 private:
  bool HandleKeyDown();
  bool HandleKeyUp();
  void CancelSpace();

  bool space_down_ = false;
};

}  // namespace ui::fltk
