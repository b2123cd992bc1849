// What a Windows screen reader learns of keychanges through Active
// Accessibility (oleacc): for each window it is asked about, the name of
// the window and of each of its controls, with their roles, states and
// places on the screen, one per line:
//   window NAME
//   control CLASS NAME role=ROLE focused=0|1 x y w h
// Usage: accessibility_probe.exe main|box
//   main  the window captioned Form1     box  the box captioned keychanges

#include <windows.h>
// After <windows.h>, which it needs.
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

// MinGW's oleacc import library gives IID_IAccessible as a thunk to the
// DLL, not as the GUID itself.
constexpr GUID kIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::string Utf8(const wchar_t* text) {
  if (!text) return "";
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

IAccessible* AccessibleOf(HWND window, LONG object) {
  IAccessible* accessible = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(object), kIAccessible,
                                          reinterpret_cast<void**>(&accessible))))
    return nullptr;
  return accessible;
}

VARIANT Self() {
  VARIANT self;
  ::VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

std::string NameOf(IAccessible* accessible) {
  BSTR name = nullptr;
  std::string text;
  if (SUCCEEDED(accessible->get_accName(Self(), &name)) && name) text = Utf8(name);
  ::SysFreeString(name);
  return text;
}

void PrintControl(HWND control) {
  wchar_t window_class[64] = L"";
  ::GetClassNameW(control, window_class, 64);
  IAccessible* accessible = AccessibleOf(control, OBJID_CLIENT);
  if (!accessible) return;
  VARIANT role, state;
  ::VariantInit(&role);
  ::VariantInit(&state);
  accessible->get_accRole(Self(), &role);
  accessible->get_accState(Self(), &state);
  long x = 0, y = 0, w = 0, h = 0;
  accessible->accLocation(&x, &y, &w, &h, Self());
  const bool focused = state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_FOCUSED);
  std::printf("control %s %s role=%ld focused=%d %ld %ld %ld %ld\n", Utf8(window_class).c_str(),
              NameOf(accessible).c_str(), role.vt == VT_I4 ? role.lVal : -1L, focused ? 1 : 0, x, y,
              w, h);
  accessible->Release();
}

BOOL CALLBACK PrintEach(HWND control, LPARAM) {
  PrintControl(control);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string which = argv[1];
  HWND window =
      which == "main" ? ::FindWindowW(nullptr, L"Form1") : ::FindWindowW(L"#32770", L"keychanges");
  if (!window) return 1;
  ::CoInitialize(nullptr);
  // The client object, whose name is the window's caption: Wine's window
  // object has no name.
  IAccessible* accessible = AccessibleOf(window, OBJID_CLIENT);
  if (!accessible) return 1;
  std::printf("window %s\n", NameOf(accessible).c_str());
  accessible->Release();
  ::EnumChildWindows(window, PrintEach, 0);
  ::CoUninitialize();
  return 0;
}
