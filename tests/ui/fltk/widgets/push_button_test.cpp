#include "ui/fltk/widgets/push_button.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// What reaches the button, in order, as FLTK would hand it on.
enum class Input { kSpaceDown, kSpaceUp, kEnterDown, kCtrlSpaceDown, kOtherKeyUp, kFocusLost };

struct KeyCase {
  const char* name;
  std::vector<Input> inputs;
  int clicks;
  bool pressed_afterwards;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class PushButtonKeys : public testing::TestWithParam<KeyCase> {
 protected:
  // A window that is never shown: its button takes the focus and keys
  // without a display.
  PushButtonKeys() : window_(200, 100), button_(new ui::fltk::PushButton(10, 10, 75, 25)) {
    window_.end();
    button_->callback([](Fl_Widget*, void* clicks) { ++*static_cast<int*>(clicks); }, &clicks_);
    // Set as Fl::focus() would set it, which also asks the display
    // whether a window manager runs.
    Fl::focus_ = button_;
  }

  ~PushButtonKeys() override { Fl::focus_ = nullptr; }

  void Send(Input input) {
    Fl::e_state = input == Input::kCtrlSpaceDown ? FL_CTRL : 0;
    switch (input) {
      case Input::kSpaceDown:
      case Input::kCtrlSpaceDown:
        Key(' ', FL_KEYBOARD);
        break;
      case Input::kSpaceUp:
        Key(' ', FL_KEYUP);
        break;
      case Input::kEnterDown:
        Key(FL_Enter, FL_KEYBOARD);
        break;
      case Input::kOtherKeyUp:
        Key('a', FL_KEYUP);
        break;
      case Input::kFocusLost:
        button_->handle(FL_UNFOCUS);
        break;
    }
  }

  void Key(int key, int event) {
    Fl::e_keysym = key;
    button_->handle(event);
  }

  Fl_Window window_;
  ui::fltk::PushButton* button_;  // owned by the window
  int clicks_ = 0;
};

TEST_P(PushButtonKeys, ClicksOnceForEachKeyPressedOnIt) {
  for (const Input input : GetParam().inputs) Send(input);
  EXPECT_EQ(clicks_, GetParam().clicks);
  EXPECT_EQ(button_->value() != 0, GetParam().pressed_afterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PushButtonKeys,
    testing::Values(
        KeyCase{"SpaceShowsPressedUntilReleased", {Input::kSpaceDown}, 0, true},
        KeyCase{"SpaceClicksOnRelease", {Input::kSpaceDown, Input::kSpaceUp}, 1, false},
        // A Space pressed in another window, released over this one.
        KeyCase{"SpaceReleasedWithoutItsPress", {Input::kSpaceUp}, 0, false},
        KeyCase{"SpaceReleasedAfterTheFocusLeft",
                {Input::kSpaceDown, Input::kFocusLost, Input::kSpaceUp},
                0,
                false},
        KeyCase{
            "OtherKeyReleasedWhileSpaceIsDown", {Input::kSpaceDown, Input::kOtherKeyUp}, 0, true},
        KeyCase{"SpaceWithCtrlIsNoClick", {Input::kCtrlSpaceDown, Input::kSpaceUp}, 0, false},
        KeyCase{"EnterClicksOnPress", {Input::kEnterDown}, 1, false}),
    test_support::CaseName());

}  // namespace
