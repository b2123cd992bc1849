// Starts a program as Explorer, a shortcut or "Open with" starts one:
// with no console to write to and no standard handles, its arguments
// passed on as they are; or, with --in-console, as a console window's
// shell starts a windowed program: without standard handles, but with a
// console to attach to, a new one of this program's, whose text it then
// prints on its standard output. Waits for it to end and exits with its
// status.
// Usage: start_detached.exe [--in-console] PROGRAM.exe [ARGS...]

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// The text of the console's screen, each line without its trailing spaces,
// as UTF-8.
void PrintConsoleText(HANDLE output) {
  const HANDLE console =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (console == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(console, &screen)) return;
  std::wstring line(static_cast<std::size_t>(screen.dwSize.X), L' ');
  for (SHORT row = 0; row <= screen.dwCursorPosition.Y; ++row) {
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(console, line.data(), static_cast<DWORD>(line.size()), {0, row},
                                  &read);
    std::wstring text = line.substr(0, read);
    text.erase(text.find_last_not_of(L' ') + 1);
    text += L'\n';
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                          nullptr, nullptr);
    DWORD written = 0;
    ::WriteFile(output, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  }
  ::CloseHandle(console);
}

}  // namespace

int main() {
  // What follows this program's own name on its command line, as given.
  const wchar_t* rest = ::GetCommandLineW();
  const bool quoted = *rest == L'"';
  for (++rest; *rest && (quoted ? *rest != L'"' : *rest != L' '); ++rest) {
  }
  if (quoted && *rest) ++rest;
  while (*rest == L' ') ++rest;
  const wchar_t kInConsole[] = L"--in-console ";
  const bool in_console = std::wcsncmp(rest, kInConsole, std::wcslen(kInConsole)) == 0;
  if (in_console) rest += std::wcslen(kInConsole);
  if (!*rest) {
    std::fputws(L"usage: start_detached.exe [--in-console] PROGRAM.exe [ARGS...]\n", stderr);
    return 2;
  }
  std::wstring command_line(rest);
  // Its standard output, kept before the console comes.
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  // No console of its own to inherit, and, from Explorer, none to attach to.
  ::FreeConsole();
  if (in_console && !::AllocConsole()) return 3;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                        nullptr, nullptr, &startup, &process))
    return 3;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  if (in_console) PrintConsoleText(output);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(status);
}
