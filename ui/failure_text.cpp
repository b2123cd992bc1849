#include "ui/failure_text.h"

std::string FailureText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

namespace {

// Bytes, not characters of any locale: only ASCII letters change.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ApplicationTitle(std::string_view executable_path) {
  // Both separators of directories count, whichever system the path comes
  // from; the bytes of the name are kept as they are.
  if (const auto separator = executable_path.find_last_of("/\\");
      separator != std::string_view::npos)
    executable_path.remove_prefix(separator + 1);
  std::string title(executable_path.substr(0, executable_path.find('.')));
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = LowerAscii(title[i]);
  return title;
}
