#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "ui/fltk/density.h"
#include "ui/fltk/painting/cairo_pictures.h"
#include "ui/fltk/widgets/push_button.h"
#include "ui/fltk/x11/shortcut_key.h"
#include "ui/fltk/x11/top_level_window.h"
#include "ui/message_box.h"

namespace {

using ui::fltk::PaintOnCurrentWindow;
using ui::fltk::PaintStopSign;
using ui::fltk::Scaled;

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kMinTextWidth = 160;
constexpr int kFontSize = 11;

// The box's window: Ctrl+C copies the message, as shown, to the clipboard,
// on any keyboard layout.
// Escape and the window manager's close dismiss it, as FLTK's windows do.
class BoxWindow : public Fl_Window {
 public:
  // OWNER and its widget OWNER_FOCUS have the keyboard again once the box
  // goes, so that the main window's button can be pressed again at once.
  BoxWindow(int w, int h, const std::string& text, ui::fltk::TopLevelWindow* owner,
            Fl_Widget* owner_focus)
      : Fl_Window(w, h), text_(text), owner_(owner), owner_focus_(owner_focus) {}

  ui::fltk::TopLevelWindow& TopLevel() { return top_level_; }

  int handle(int event) override {
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::event_state(FL_CTRL) &&
        ui::fltk::ShortcutLetterOfCurrentKey() == 'c') {
      Fl::copy(text_.data(), static_cast<int>(text_.size()), 1);
      return 1;
    }
    return Fl_Window::handle(event);
  }

  // The keys typed after the one that dismissed the box are handled in the
  // same turn of the event loop: the owner has the keyboard from then on.
  void hide() override {
    const bool back_to_owner = shown() && owner_ && owner_->Shown();
    Fl_Window::hide();
    if (!back_to_owner) return;
    owner_->GiveInputFocus();
    if (owner_focus_) owner_focus_->take_focus();
  }

 private:
  const std::string& text_;
  ui::fltk::TopLevelWindow* owner_;
  Fl_Widget* owner_focus_;
  ui::fltk::TopLevelWindow top_level_{*this, ui::fltk::WindowRole::kDialog};
};

// The stop sign beside the message: a picture, with no text of its own.
class StopSign : public Fl_Widget {
 public:
  StopSign(int x, int y, int size) : Fl_Widget(x, y, size, size) {}

  void draw() override {
    PaintOnCurrentWindow(x(), y(), w(), h(), [&](cairo_t* cairo) { PaintStopSign(cairo, w()); });
  }
};

void Dismiss(Fl_Widget* button, void*) { button->window()->hide(); }

// Centres the box on its owner, or on the screen without an owner. A
// window manager gives both windows frames of the same widths, so their
// frames are centred on each other too.
void CenterOver(Fl_Window& box, const ui::fltk::TopLevelWindow* owner) {
  if (!owner || !owner->Shown()) {
    box.position((Fl::w() - box.w()) / 2, (Fl::h() - box.h()) / 2);
    return;
  }
  const ui::fltk::ScreenArea inside = owner->InsideOnScreen();
  box.position(inside.x + (inside.w - box.w()) / 2, inside.y + (inside.h - box.h()) / 2);
}

}  // namespace

void ShowMessageBox(const TMessageBox& message) {
  const int margin = Scaled(kMargin), icon = Scaled(kIconSize);
  const int button_w = Scaled(kButtonWidth), button_h = Scaled(kButtonHeight);
  fl_font(FL_HELVETICA, Scaled(kFontSize));
  int text_w = 0, text_h = 0;
  fl_measure(message.Text.c_str(), text_w, text_h, 0);
  text_w = std::max(text_w, Scaled(kMinTextWidth));
  text_h = std::max(text_h, icon);

  ui::fltk::TopLevelWindow* owner = ui::fltk::TopLevelWindow::Of(Fl::first_window());

  BoxWindow box(margin * 3 + icon + text_w, margin * 3 + text_h + button_h, message.Text, owner,
                Fl::focus());
  box.copy_label(message.Caption.c_str());
  new StopSign(margin, margin, icon);
  auto* text = new Fl_Box(margin * 2 + icon, margin, text_w, text_h);
  text->copy_label(message.Text.c_str());
  text->labelsize(Scaled(kFontSize));
  text->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  auto* ok = new ui::fltk::PushButton((box.w() - button_w) / 2, box.h() - margin - button_h,
                                      button_w, button_h, "OK");
  ok->labelsize(Scaled(kFontSize));
  ok->callback(Dismiss);
  box.end();
  box.set_modal();
  CenterOver(box, owner);

  box.TopLevel().Show();
  ok->take_focus();
  // Until the box is dismissed, or its owner closed, which closes the box
  // too (TopLevelWindow::HandleCloseRequest): then the program ends.
  while (box.shown()) Fl::wait();
}
