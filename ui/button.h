#pragma once

#include <string>

#include "ui/object.h"

// Where a button stands on its form and what it says, in pixels at 96
// pixels per inch.
struct TButtonLayout {
  int Left = 0;
  int Top = 0;
  int Width = 75;
  int Height = 25;
  std::string Caption;
  int TabOrder = 0;
};

// A push button. A click, with the pointer or with Space or Enter while the
// button has the keyboard focus, fires OnClick when it is bound.
class TButton : public TObject {
 public:
  explicit TButton(const TButtonLayout& layout) : Layout(layout) {}

  void Click() {
    if (OnClick) OnClick(this);
  }

  TButtonLayout Layout;
  TNotifyEvent OnClick;
};
