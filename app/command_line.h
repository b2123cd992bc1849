#pragma once

// The program's command line, as GNU programs read theirs: --help and
// --version print their text and end the program with status 0, before any
// display is opened; anything else is refused with one line and status 2.
// `--` alone is allowed; nothing may follow it. The text goes to stdout,
// the refusal to stderr, or, for a Windows program started where it has
// neither, into a box (ShowCommandLineText).
void ExitUnlessCommandLineIsEmpty(const char* title, int argc, char** argv);
