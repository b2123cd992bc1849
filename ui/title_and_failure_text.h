#pragma once

#include <string>
#include <string_view>

// The texts the program makes itself to show: a failure's text and the
// application's title.

// The text shown for a failure: its message, with a full stop appended when
// the message is not empty and its last character sorts after ".".
std::string FailureText(std::string_view message);

// The lower case of one character (a Unicode code point), by the backend's
// table of Unicode cases (FLTK's on X11, the system's on Windows), which
// does not depend on the locale; a character without one is returned as
// it is. Defined by each backend, in ui/fltk/ and ui/win32/.
char32_t LowerCaseCharacter(char32_t character);

// Lower-cases UTF-8 text character by character, by that table. A
// byte that does not belong to a well-formed UTF-8 character is kept as it
// is.
std::string LowerCaseUtf8(std::string_view text);

// The application's title, from the path of its executable (UTF-8): the
// file name without its directory and without everything from its first
// "." on, every character after the first lower-cased.
std::string ApplicationTitle(std::string_view executable_path);
