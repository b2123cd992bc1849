#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <errno.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "ui/application.h"
#include "ui/failure_text.h"
#include "ui/fltk/display.h"

namespace {

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) return std::string(path, static_cast<std::size_t>(length));
  return program_invocation_name;
}

}  // namespace

void TApplication::Initialize() {
  Title = ApplicationTitle(ExecutablePath());
  ui::fltk::OpenDisplayOrExit(Title.c_str());
  // The X class of every window, by which a desktop groups and names them.
  Fl_Window::default_xclass(Title.c_str());
  Fl::visible_focus(1);
  // The face of boxes and buttons that a layout does not colour itself.
  Fl::background(clBtnFace >> 16, (clBtnFace >> 8) & 0xFF, clBtnFace & 0xFF);
}

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  while (main_form_->Visible()) Fl::wait();
}
