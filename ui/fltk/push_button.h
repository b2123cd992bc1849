#pragma once

#include <FL/Fl_Button.H>

#include <memory>

class Fl_RGB_Image;

namespace ui::fltk {

// A push button as a desktop user knows it. The pointer clicks it on
// release over it. With the keyboard focus, Space shows it pressed and
// clicks it once on release, and Enter clicks it once per press: a key held
// down and repeating never clicks again. Its frame, focus ring and label
// scale with the screen's density.
class PushButton : public Fl_Button {
 public:
  PushButton(int x, int y, int w, int h, const char* label = nullptr);
  ~PushButton() override;

  int handle(int event) override;
  void draw() override;

 private:
  bool HandleKeyDown();
  bool HandleKeyUp();
  void CancelSpace();
  Fl_RGB_Image& Face(bool pressed);

  bool space_down_ = false;
  unsigned face_colour_ = 0;
  unsigned label_colour_ = 0;
  std::unique_ptr<Fl_RGB_Image> faces_[2];
};

}  // namespace ui::fltk
