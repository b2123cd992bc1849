#include <string>

#include "ui/application.h"
#include "ui/win32/text.h"

#include <windows.h>

namespace {

// The executable's path through the wide API, however long it is.
std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

}  // namespace

// The command line is read before, by the program itself.
void TApplication::Initialize(int /*argc*/, char** /*argv*/) {
  // The manifest makes the program aware of each monitor's DPI, and the
  // form scales itself; nothing is left for run time.
  Title = ui::win32::TitleFromModulePath(ExecutablePath());
}

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  MSG message;
  while (main_form_->Visible() && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, Space and Enter on the focused button, as in a dialog.
    if (::IsDialogMessageW(::GetAncestor(message.hwnd, GA_ROOT), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Windows orders a click on the title bar's close button, and Alt+F4, in
// the input queue behind the keys typed before them; the window that does
// not answer meanwhile is Windows' own to offer to end.
bool TApplication::EndOnCloseRequestMeanwhile() { return false; }

// The Windows build does its file work in place and never waits here.
void TApplication::AnswerWhileWaiting(int /*done*/) {}
