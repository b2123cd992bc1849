#pragma once

#include <string>
#include <string_view>

// The texts the program makes itself to show: a failure's text and the
// application's title.

// The text shown for a failure: its message, with a full stop appended when
// the message is not empty and its last character sorts after ".".
std::string FailureText(std::string_view message);

// Lower-cases UTF-8 text. LowerAscii changes only ASCII letters and keeps
// every other byte, whatever the locale.
using LowerCase = std::string (*)(std::string_view utf8);
std::string LowerAscii(std::string_view utf8);

// The application's title, from the path of its executable (UTF-8): the
// file name without its directory and without everything from its first
// "." on, every character after the first lower-cased by `lower`.
std::string ApplicationTitle(std::string_view executable_path, LowerCase lower = LowerAscii);
