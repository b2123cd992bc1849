#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <errno.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "ui/application.h"
#include "ui/fltk/accessibility/loader.h"
#include "ui/fltk/x11/display_setup.h"
#include "ui/fltk/x11/top_level_window.h"
#include "ui/title_and_failure_text.h"

namespace {

std::string ReadExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) return std::string(path, static_cast<std::size_t>(length));
  return program_invocation_name;
}

// Read once: the title and the accessibility module's folder come from it.
const std::string& ExecutablePath() {
  static const std::string path = ReadExecutablePath();
  return path;
}

}  // namespace

void TApplication::Initialize(int /*argc*/, char** /*argv*/) {
  Title = ApplicationTitle(ExecutablePath());
  // The label's face is found through fontconfig, which is to be set up
  // before its first use: FLTK 1.3's Xft uses it without, which fontconfig
  // 2.17 and later warn about on stderr. The configuration read here is
  // the one that the first text would read.
  FcInit();
  ui::fltk::OpenDisplayOrExit(Title.c_str());
  ui::fltk::TopLevelWindow::WatchTheDisplay();
  // The X class of every window, by which a desktop groups and names them.
  Fl_Window::default_xclass(Title.c_str());
  Fl::visible_focus(1);
  ui::fltk::UseDesktopColours(Title.c_str());
}

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  // Drawn first: a screen reader's bridge costs the first picture nothing.
  // The window is on the screen once Show() returns, and the server's
  // request to draw it has come with the answer that said so.
  Fl::check();
  ui::fltk::StartAccessibility(Title.c_str(), ExecutablePath());
  while (main_form_->Visible()) Fl::wait();
}

bool TApplication::EndOnCloseRequestMeanwhile() {
  if (!ui::fltk::TopLevelWindow::TakeCloseRequest()) return false;
  // Run() ends once the main window has gone.
  while (Fl_Window* window = Fl::first_window()) window->hide();
  return true;
}

void TApplication::AnswerWhileWaiting(int done) {
  ui::fltk::TopLevelWindow::AnswerWhileWaiting(done);
}
