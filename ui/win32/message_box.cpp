#include "ui/message_box.h"

// After our own headers: <windows.h> defines DEFAULT_CHARSET as a macro of
// the same value.
#include <windows.h>

// The system's own box: modal to the application's windows, and it copies
// its text with Ctrl+C by itself.
void ShowMessageBox(const TMessageBox& message) {
  ::MessageBoxA(::GetActiveWindow(), message.Text.c_str(), message.Caption.c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}
