#pragma once

#include <string>
#include <string_view>

// The text shown for a failure: its message, with a full stop appended when
// the message is not empty and its last character sorts after ".".
std::string FailureText(std::string_view message);

// The application's title, from the path of its executable: the file name
// without its directory and without everything from its first "." on, every
// character after the first turned to lower case.
std::string ApplicationTitle(std::string_view executable_path);
