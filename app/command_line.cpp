#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "extraction/key_change_extraction.h"

namespace {

// The columns as a user counts them, from 1.
std::size_t LastOf(std::size_t first, std::size_t length) { return first + length - 1; }

void PrintUsage(const char* title) {
  using extraction::kKeyFirst, extraction::kKeyLength, extraction::kValueFirst,
      extraction::kValueLength;
  std::printf(
      "Usage: %s [--help] [--version]\n"
      "%s.\n"
      "\n"
      "Opens a window with one button. A click reads the first %d lines of\n"
      "%s in the current folder and writes to %s there the value\n"
      "(characters %zu-%zu) of every line whose key (characters %zu-%zu) differs\n"
      "from the key of the line before it, all but the last. A failure is\n"
      "shown in a box.\n"
      "\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n",
      title, KEYCHANGES_DESCRIPTION, extraction::kLinesRead, extraction::kInputName,
      extraction::kOutputName, kValueFirst, LastOf(kValueFirst, kValueLength), kKeyFirst,
      LastOf(kKeyFirst, kKeyLength));
}

[[noreturn]] void Refuse(const char* title, const char* argument) {
  std::fprintf(stderr, "%s: unknown argument '%s' (try '%s --help')\n", title, argument, title);
  std::exit(2);
}

}  // namespace

void ExitUnlessCommandLineIsEmpty(const char* title, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--help") == 0) {
      PrintUsage(title);
      std::exit(0);
    }
    if (std::strcmp(argument, "--version") == 0) {
      std::printf("%s %s\n", title, KEYCHANGES_VERSION);
      std::exit(0);
    }
    if (std::strcmp(argument, "--") == 0 && i == argc - 1) return;
    Refuse(title, argument);
  }
}
