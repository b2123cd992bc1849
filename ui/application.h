#pragma once

// Defined in ui/application.cpp, and per system in ui/fltk/ and ui/win32/
// (Initialize, Run, EndOnCloseRequestMeanwhile, AnswerWhileWaiting).

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/message_box.h"

// The application: its forms, its event loop and its default failure
// handler. A failure that leaves an event handler is shown in a message box
// and the event loop goes on.
class TApplication {
 public:
  // Takes the title from the executable's name and connects to the
  // display. Without a display it says so on stderr and ends the program
  // with status 1. The command line is the program's (app/), read before.
  void Initialize(int argc, char** argv);

  // Creates a form; the first one created becomes the main window.
  template <typename Form>
  void CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    reference = form.get();
    if (!main_form_) main_form_ = form.get();
    forms_.push_back(std::move(form));
  }

  // Shows the main window and dispatches events until it is closed.
  void Run();

  // The one place events reach the program's handlers: what leaves
  // `handler` goes to HandleException and never further. A close request
  // that came while the handler ran goes first: the program ends, and
  // neither the failure's box nor the keys and clicks queued meanwhile
  // are seen.
  void Dispatch(const std::function<void()>& handler) noexcept;

  // Waits until DONE, a descriptor of the host system, is readable, and
  // answers meanwhile what may not wait for a run: a close request ends
  // the program once the run has ended, or half a second after the
  // request if it has not, a window manager's ping is answered, an exposed
  // window is drawn again. Keys and clicks wait for the run, as ever.
  static void AnswerWhileWaiting(int done);

  // The default failure handler.
  void HandleException(const std::exception_ptr& failure);

  std::string Title;
  // How HandleException shows its box.
  std::function<void(const TMessageBox&)> ShowBox = ShowMessageBox;

 private:
  // Takes a close request of any of the program's windows that waits for
  // the event loop, if one does, and ends the program with it: its windows
  // go, and the input that waits with it reaches none. Whether one did.
  bool EndOnCloseRequestMeanwhile();

  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* main_form_ = nullptr;
};

extern TApplication* const Application;
