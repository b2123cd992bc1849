#pragma once

#include <string>
#include <string_view>

// Text crosses into Windows as UTF-16 and comes back as UTF-8: the layout's
// captions and the program's name may hold any letter.
namespace ui::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Text in the system's code page, as the C runtime gives the program its
// arguments, as UTF-16.
std::wstring WidenFromTheCodePage(std::string_view text);

// The application's title (ApplicationTitle) from the path of its
// executable, lower-cased by the system's own rule.
std::string TitleFromModulePath(std::wstring_view path);

}  // namespace ui::win32
