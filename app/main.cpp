#include "app/command_line.h"
#include "app/main_window.h"
#include "textfile/file_work.h"
#include "textfile/host_file.h"
#include "ui/application.h"
#include "ui/title_and_failure_text.h"

int main(int argc, char** argv) {
  // A FIFO whose reader left, or a file-size limit, fails the write that
  // meets it, and the box shows why, rather than ending the program.
  textfile::ReportWriteFailuresAsErrors();
  // Before any window or display: --help and --version need neither.
  ExitUnlessCommandLineIsEmpty(ApplicationTitle(argc > 0 ? argv[0] : "").c_str(), argc, argv);
  Application->Initialize(argc, argv);
  // A file system that does not answer holds a run, not the window: its
  // close request, the window manager's pings and its pictures go on.
  textfile::SetWaitForFileWork(TApplication::AnswerWhileWaiting);
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
