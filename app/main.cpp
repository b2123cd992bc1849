#include "app/main_window.h"
#include "ui/application.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
