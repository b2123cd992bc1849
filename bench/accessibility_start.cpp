// How long the program's event loop is held up when it starts its
// accessibility (loading the module, finding the bus, starting the
// bridge): the time of that one call, after the first draw, as the
// program makes it.
// Usage: accessibility_start PROGRAM     prints: ms
// PROGRAM is the built keychanges, beside which the module is found.

#include <FL/Fl.H>

#include <chrono>
#include <cstdio>

#include "ui/application.h"
#include "ui/fltk/accessibility/loader.h"
#include "ui/form.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Application->Initialize(1, argv);
  TFormLayout layout;
  layout.Width = 870;
  layout.Height = 640;
  layout.Caption = "Form1";
  TForm form(layout);
  form.Show();
  Fl::flush();
  const auto start = std::chrono::steady_clock::now();
  ui::fltk::StartAccessibility("keychanges", argv[1]);
  const std::chrono::duration<double, std::milli> blocked =
      std::chrono::steady_clock::now() - start;
  std::printf("%.2f\n", blocked.count());
  return 0;
}
