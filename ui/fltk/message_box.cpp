/*
 * Shows a modal message box and returns once it has been closed. ShowMessageBox measures the text
 * first, sizes the window from it, then runs FLTK's event loop until the box is hidden, by the OK
 * button's Dismiss or by the window itself. The box lives on the stack and deletes the widgets
 * made between its constructor and end().
 */
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "ui/fltk/display.h"
#include "ui/fltk/keyboard_button.h"
#include "ui/message_box.h"

namespace {

using ui::fltk::Scaled;

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kMinTextWidth = 160;
constexpr int kFontSize = 11;

// The stop sign: a red disc with a white cross.
class StopIcon : public Fl_Widget {
 public:
  StopIcon(int x, int y, int size) : Fl_Widget(x, y, size, size) {}

  void draw() override {
    fl_color(FL_RED);
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, std::max(2, w() / 10));
    // For a 32 pixel icon the inset is 9 and the line is 3 wide.
    const int inset = w() * 3 / 10;
    fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
    fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
    // The line style is shared drawing state, so it goes back to the default for whatever is drawn
    // next.
    fl_line_style(0);
  }
};

// The box's window: Ctrl+C copies the message, as shown, to the clipboard.
// Escape and the window manager's close dismiss it, as FLTK's windows do.
class BoxWindow : public Fl_Window {
 public:
  BoxWindow(int w, int h, const std::string& text) : Fl_Window(w, h), text_(text) {}

  int handle(int event) override {
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::event_state(FL_CTRL) &&
        Fl::event_key() == 'c') {
      Fl::copy(text_.data(), static_cast<int>(text_.size()), 1);
      return 1;
    }
    return Fl_Window::handle(event);
  }

 private:
  // Refers to the caller's text, which must outlive the box; ShowMessageBox's message does.
  const std::string& text_;
};

void Dismiss(Fl_Widget* button, void*) { button->window()->hide(); }

void CenterOver(Fl_Window& box, const Fl_Window* owner) {
  int x = 0, y = 0, w = Fl::w(), h = Fl::h();
  if (owner) x = owner->x(), y = owner->y(), w = owner->w(), h = owner->h();
  box.position(x + (w - box.w()) / 2, y + (h - box.h()) / 2);
}

}  // namespace

void ShowMessageBox(const TMessageBox& message) {
  const int margin = Scaled(kMargin), icon = Scaled(kIconSize);
  const int button_w = Scaled(kButtonWidth), button_h = Scaled(kButtonHeight);
  fl_font(FL_HELVETICA, Scaled(kFontSize));
  int text_w = 0, text_h = 0;
  // Measures in the font set just above; a starting width of 0 means no wrapping, so only the
  // message's own line breaks count.
  fl_measure(message.Text.c_str(), text_w, text_h, 0);
  text_w = std::max(text_w, Scaled(kMinTextWidth));
  text_h = std::max(text_h, icon);

  // Owner and focus are read before the box is shown, as it then becomes the first window and
  // takes the focus.
  Fl_Window* owner = Fl::first_window();
  Fl_Widget* owner_focus = Fl::focus();

  // Three margins each way: at scale 1 the smallest box is 48 + 32 + 160 = 240 wide and 48 + 32 +
  // 25 = 105 high.
  BoxWindow box(margin * 3 + icon + text_w, margin * 3 + text_h + button_h, message.Text);
  box.copy_label(message.Caption.c_str());
  new StopIcon(margin, margin, icon);
  auto* text = new Fl_Box(margin * 2 + icon, margin, text_w, text_h);
  text->copy_label(message.Text.c_str());
  text->labelsize(Scaled(kFontSize));
  text->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  auto* ok = new ui::fltk::KeyboardButton((box.w() - button_w) / 2, box.h() - margin - button_h,
                                          button_w, button_h, "OK");
  ok->labelsize(Scaled(kFontSize));
  ok->callback(Dismiss);
  box.end();
  box.set_modal();
  CenterOver(box, owner);

  ui::fltk::ShowWithInputFocus(box);
  ok->take_focus();
  while (box.shown()) Fl::wait();

  // Back to where the keyboard was, so the main window's button can be
  // pressed again at once.
  if (owner && owner->shown()) {
    ui::fltk::GiveInputFocus(*owner);
    if (owner_focus) owner_focus->take_focus();
  }
}
