#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>

#include "ui/application.h"
#include "ui/fltk/colours.h"
#include "ui/fltk/density.h"
#include "ui/fltk/painting/cairo_pictures.h"
#include "ui/fltk/widgets/push_button.h"
#include "ui/fltk/x11/top_level_window.h"
#include "ui/form.h"

namespace {

using ui::fltk::ColorOf;
using ui::fltk::Scaled;

// Every face is shown in the desktop's sans-serif face: the layouts were
// designed for one.
Fl_Font FaceOf(const TFont&) { return FL_HELVETICA; }

int PixelSizeOf(const TFont& font) { return Scaled(std::abs(font.Height)); }

void ClickButton(Fl_Widget*, void* button) {
  Application->Dispatch([button] { static_cast<TButton*>(button)->Click(); });
}

// FLTK's windows close on Escape; this one closes only when the user closes
// it, with the window manager or by any other means that asks it to.
void CloseUnlessEscape(Fl_Widget* window, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  window->hide();
}

// Opens the faces the labels are drawn in, and measures each label, before
// the window is mapped: loading a face takes longer than drawing the whole
// window, and the picture then follows the map at once.
void OpenLabelFonts(const Fl_Group& window) {
  for (int i = 0; i < window.children(); ++i) {
    const Fl_Widget& child = *window.child(i);
    fl_font(child.labelfont(), child.labelsize());
    if (child.label()) fl_width(child.label());
  }
}

}  // namespace

// Single-buffered: its first picture is drawn straight into it, with no
// second buffer to set up between the map and the picture; and from its
// map on it shows its colour (TopLevelWindow), never what was behind it.
class TForm::Window : public Fl_Window {
 public:
  Window(const TFormLayout& layout, const std::vector<TButton*>& controls)
      : Fl_Window(Scaled(layout.Left), Scaled(layout.Top), Scaled(layout.Width),
                  Scaled(layout.Height)) {
    copy_label(layout.Caption.c_str());
    color(ColorOf(layout.Color));
    size_range(w(), h(), w(), h());
    callback(CloseUnlessEscape);
    AddControls(layout.Font, controls);
    end();
  }

  ui::fltk::TopLevelWindow& TopLevel() { return top_level_; }

 private:
  // Children are added in tab order, which is the order keyboard focus
  // moves in. FLTK owns and deletes them with the window.
  void AddControls(const TFont& font, std::vector<TButton*> controls) {
    std::stable_sort(controls.begin(), controls.end(), [](const TButton* a, const TButton* b) {
      return a->Layout.TabOrder < b->Layout.TabOrder;
    });
    for (TButton* control : controls) {
      const TButtonLayout& layout = control->Layout;
      auto* widget = new ui::fltk::PushButton(Scaled(layout.Left), Scaled(layout.Top),
                                              Scaled(layout.Width), Scaled(layout.Height));
      widget->copy_label(layout.Caption.c_str());
      widget->labelfont(FaceOf(font));
      widget->labelsize(PixelSizeOf(font));
      widget->labelcolor(ColorOf(font.Color));
      widget->color(color());
      widget->callback(ClickButton, control);
    }
  }

  ui::fltk::TopLevelWindow top_level_{*this, ui::fltk::WindowRole::kMain};
};

TForm::TForm(const TFormLayout& layout) : Layout(layout) {}

TForm::~TForm() = default;

void TForm::Show() {
  if (!window_) window_ = std::make_unique<Window>(Layout, controls_);
  OpenLabelFonts(*window_);
  ui::fltk::PrepareToPaint();
  // The first control has the focus in the first picture already.
  Fl_Widget* first = window_->children() > 0 ? window_->child(0) : nullptr;
  window_->TopLevel().Show(first);
}

bool TForm::Visible() const { return window_ && window_->shown(); }
