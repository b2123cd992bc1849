#include <string>
#include <string_view>

#include "ui/command_line_text.h"
#include "ui/win32/text.h"

#include <windows.h>

namespace {

// The handle the program was given for standard output or error, if any:
// a console's, or a file or pipe it was redirected to. A program of the
// windowed subsystem started from Explorer is given none.
HANDLE GivenHandle(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// A console takes the text as UTF-16; a file or pipe takes its bytes, as a
// console program's output would be.
bool WriteText(HANDLE handle, const std::string& text) {
  DWORD mode = 0, written = 0;
  if (::GetConsoleMode(handle, &mode)) {
    const std::wstring wide = ui::win32::WidenFromTheCodePage(text);
    return ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                           nullptr) != 0;
  }
  return ::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

// The console of the program that started this one, as cmd.exe does,
// which does not wait for a windowed program: the text comes after its
// next prompt, on a line of its own.
bool WriteToTheParentConsole(const std::string& text) {
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
  const bool written = console != INVALID_HANDLE_VALUE && WriteText(console, "\r\n" + text);
  if (console != INVALID_HANDLE_VALUE) ::CloseHandle(console);
  ::FreeConsole();
  return written;
}

}  // namespace

void ShowCommandLineText(const std::string& title, const std::string& text, CommandLineText kind) {
  const bool asked = kind == CommandLineText::kAsked;
  if (const HANDLE given = GivenHandle(asked ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE))
    if (WriteText(given, text)) return;
  if (WriteToTheParentConsole(text)) return;
  ::MessageBoxW(nullptr, ui::win32::WidenFromTheCodePage(text).c_str(),
                ui::win32::WidenFromTheCodePage(title).c_str(),
                MB_OK | MB_SETFOREGROUND | (asked ? MB_ICONINFORMATION : MB_ICONSTOP));
}
