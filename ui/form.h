#pragma once

// Defined in ui/fltk/widgets/form.cpp and ui/win32/form.cpp.

#include <memory>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/graphics.h"
#include "ui/object.h"

// A window's stored layout, in pixels at 96 pixels per inch; the window is
// scaled to the screen's density when it is shown.
struct TFormLayout {
  int Left = 0;
  int Top = 0;
  // The outer size; see the README for how a window manager's frame is
  // treated.
  int Width = 0;
  int Height = 0;
  std::string Caption;
  TColor Color = clBtnFace;
  TFont Font;
};

// A top-level window with its controls. It is created on the screen when
// first shown, and closes only when the user closes it.
class TForm : public TObject {
 public:
  explicit TForm(const TFormLayout& layout);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  void Show();
  bool Visible() const;

  TFormLayout Layout;

 protected:
  // Puts a control on the form; the control must live as long as the form.
  void InsertControl(TButton& control) { controls_.push_back(&control); }

 private:
  class Window;

  std::vector<TButton*> controls_;
  std::unique_ptr<Window> window_;
};
