#include <string>

#include "ui/application.h"
#include "ui/failure_text.h"

// After our own headers: <windows.h> defines DEFAULT_CHARSET as a macro of
// the same value.
#include <windows.h>

namespace {

std::string ExecutablePath() {
  char path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

}  // namespace

void TApplication::Initialize() {
  // Positions and sizes are scaled by the program itself.
  ::SetProcessDPIAware();
  Title = ApplicationTitle(ExecutablePath());
}

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  MSG message;
  while (main_form_->Visible() && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
    // Tab, Space and Enter on the focused button, as in a dialog.
    if (::IsDialogMessageA(::GetAncestor(message.hwnd, GA_ROOT), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}
