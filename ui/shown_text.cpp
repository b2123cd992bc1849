#include "ui/shown_text.h"

std::string FailureText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string LowerAscii(std::string_view utf8) {
  std::string lower(utf8);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

namespace {

// The length in bytes of the first UTF-8 character of `text`.
std::size_t FirstCharacterLength(std::string_view text) {
  std::size_t length = text.empty() ? 0 : 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

}  // namespace

std::string ApplicationTitle(std::string_view executable_path, LowerCase lower) {
  // Both separators of directories count, whichever system the path comes
  // from.
  if (const auto separator = executable_path.find_last_of("/\\");
      separator != std::string_view::npos)
    executable_path.remove_prefix(separator + 1);
  const std::string_view name = executable_path.substr(0, executable_path.find('.'));
  const std::size_t first = FirstCharacterLength(name);
  return std::string(name.substr(0, first)) + lower(name.substr(first));
}
