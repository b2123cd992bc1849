#pragma once

#include <string>

// What the program answers on its command line: the text that --help or
// --version asked for, or the line that refuses an argument.
enum class CommandLineText { kAsked, kRefusal };

// Shows TEXT where whoever started the program can read it: on standard
// output (what was asked) or standard error (a refusal), where the program
// has them, as when it is started from a terminal or with its output
// redirected. A Windows program started from a console window writes
// there; one started from Explorer, a shortcut or "Open with" has none, and
// shows the text in a box captioned TITLE, which waits for the user.
// Defined by each backend.
void ShowCommandLineText(const std::string& title, const std::string& text, CommandLineText kind);
