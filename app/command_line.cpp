/*
 * Settles what the command line asks for, and ends the process unless there is nothing to act on.
 * The first argument alone decides: a request goes through Answer, anything unknown through
 * Refuse, and neither returns. Texts are built whole in memory by Format before they are shown.
 * The help takes its file names and columns from the extraction's constants, so it follows a
 * change to them.
 */
#include "app/command_line.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "extraction/key_change_extraction.h"
#include "ui/command_line_text.h"

namespace {

// The columns as a user counts them, from 1.
int Column(std::size_t column) { return static_cast<int>(column); }
// A field's last character, counted from 1 with both ends included: first 14 and length 5 give 14
// + 5 - 1 = 18.
int LastOf(std::size_t first, std::size_t length) { return Column(first + length - 1); }

// printf's formatting, into a string.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  std::va_list arguments, again;
  va_start(arguments, format);
  // The measuring call uses up its list, so the call that writes the text needs a copy taken
  // beforehand.
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  // The size includes the terminating null, which lands on the string's own terminator. A negative
  // length from the measuring call leaves the text empty.
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::string Usage(const char* title) {
  using extraction::kKeyFirst, extraction::kKeyLength, extraction::kValueFirst,
      extraction::kValueLength;
  return Format(
      "Usage: %s [--help] [--version]\n"
      "%s.\n"
      "\n"
      "Opens a window with one button. A click reads the first %d lines of\n"
      "%s in the current folder and writes to %s there the value\n"
      "(characters %d-%d) of every line whose key (characters %d-%d) differs\n"
      "from the key of the line before it, all but the last. A failure is\n"
      "shown in a box.\n"
      "\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n",
      title, KEYCHANGES_DESCRIPTION, extraction::kLinesRead, extraction::kInputName,
      extraction::kOutputName, Column(kValueFirst), LastOf(kValueFirst, kValueLength),
      Column(kKeyFirst), LastOf(kKeyFirst, kKeyLength));
}

[[noreturn]] void Answer(const char* title, const std::string& text) {
  ShowCommandLineText(title, text, CommandLineText::kAsked);
  std::exit(0);
}

[[noreturn]] void Refuse(const char* title, const char* argument) {
  ShowCommandLineText(
      title, Format("%s: unknown argument '%s' (try '%s --help')\n", title, argument, title),
      CommandLineText::kRefusal);
  std::exit(2);
}

}  // namespace

void ExitUnlessCommandLineIsEmpty(const char* title, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--help") == 0) Answer(title, Usage(title));
    if (std::strcmp(argument, "--version") == 0)
      Answer(title, Format("%s %s\n", title, KEYCHANGES_VERSION));
    // Accepted only as the last argument; with anything after it, `--` itself is what Refuse
    // names.
    if (std::strcmp(argument, "--") == 0 && i == argc - 1) return;
    Refuse(title, argument);
  }
}
