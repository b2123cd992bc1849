/*
 * Converts strings to UTF-16 from UTF-8 or the system's code page, and back to UTF-8, and
 * lower-cases single characters. Each string conversion asks the system twice: first for the
 * length, then to fill a buffer of that length. Nothing is kept between calls.
 */
#include "ui/win32/text.h"

#include <windows.h>

#include <array>

#include "ui/title_and_failure_text.h"

namespace ui::win32 {

namespace {

std::wstring WidenFrom(UINT code_page, std::string_view text) {
  // The system refuses a length of zero, so empty text returns before the call.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The explicit size keeps a terminator out of the count; a failed measurement gives zero, hence
  // an empty string.
  std::wstring wide(
      static_cast<std::size_t>(::MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0)),
      L'\0');
  ::MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(),
                        static_cast<int>(wide.size()));
  return wide;
}

}  // namespace

std::wstring Widen(std::string_view utf8) { return WidenFrom(CP_UTF8, utf8); }

std::wstring WidenFromTheCodePage(std::string_view text) { return WidenFrom(CP_ACP, text); }

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  std::string narrow(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size,
                                                                    nullptr, 0, nullptr, nullptr)),
                     '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(),
                        static_cast<int>(narrow.size()), nullptr, nullptr);
  return narrow;
}

std::string TitleFromModulePath(std::wstring_view path) { return ApplicationTitle(Narrow(path)); }

}  // namespace ui::win32

// One character, as UTF-16, through the system's own rule.
char32_t LowerCaseCharacter(char32_t character) {
  std::array<wchar_t, 2> units{};
  std::size_t count = 1;
  if (character < 0x10000) {
    units[0] = static_cast<wchar_t>(character);
  } else {
    // U+10400 leaves 0x400: its high ten bits give 0xD801, its low ten 0xDC00.
    const char32_t offset = character - 0x10000;
    units = {static_cast<wchar_t>(0xD800 + (offset >> 10)),
             static_cast<wchar_t>(0xDC00 + (offset & 0x3FF))};
    count = 2;
  }
  ::CharLowerBuffW(units.data(), static_cast<DWORD>(count));
  // Lower-casing works in place and keeps the unit count; 0xD801, 0xDC28 rejoin as U+10428.
  if (count == 1) return units[0];
  return 0x10000 + ((static_cast<char32_t>(units[0]) - 0xD800) << 10) +
         (static_cast<char32_t>(units[1]) - 0xDC00);
}
