#pragma once

// The program's command line, as GNU programs read theirs: --help and
// --version print to stdout and end the program with status 0, before any
// display is opened; anything else is refused with one line on stderr and
// status 2. `--` alone is allowed; nothing may follow it.
void ExitUnlessCommandLineIsEmpty(const char* title, int argc, char** argv);
