#include "ui/fltk/pictures/program_icon.h"

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

#include <memory>

namespace ui::fltk {

void UseProgramIcon() {
  std::vector<std::unique_ptr<Fl_PNG_Image>> images;
  std::vector<const Fl_RGB_Image*> views;
  for (const EmbeddedPng& png : ProgramIconPngs()) {
    auto image =
        std::make_unique<Fl_PNG_Image>("keychanges.png", png.data, static_cast<int>(png.length));
    if (image->w() != png.size || image->d() != 4) continue;
    views.push_back(image.get());
    images.push_back(std::move(image));
  }
  // FLTK keeps copies of its own.
  Fl_Window::default_icons(views.data(), static_cast<int>(views.size()));
}

}  // namespace ui::fltk
