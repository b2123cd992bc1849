#include "ui/message_box.h"

#include "ui/win32/text.h"

#include <windows.h>

// The system's own box: modal to the application's windows, and it copies
// its text with Ctrl+C by itself.
void ShowMessageBox(const TMessageBox& message) {
  ::MessageBoxW(::GetActiveWindow(), ui::win32::Widen(message.Text).c_str(),
                ui::win32::Widen(message.Caption).c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}
