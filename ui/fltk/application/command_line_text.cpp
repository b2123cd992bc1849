#include <cstdio>
#include <string>

#include "ui/command_line_text.h"

// A program on a Unix desktop has the standard streams of whoever started
// it, as every command does.
void ShowCommandLineText(const std::string& /*title*/, const std::string& text,
                         CommandLineText kind) {
  std::FILE* stream = kind == CommandLineText::kAsked ? stdout : stderr;
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}
