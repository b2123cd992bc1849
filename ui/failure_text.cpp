#include "ui/failure_text.h"

#include <filesystem>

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
  // The file name by the host's own rules of what separates directories.
  const std::string file_name = std::filesystem::path(executable_path).filename().string();
  std::string title = file_name.substr(0, file_name.find('.'));
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = LowerAscii(title[i]);
  return title;
}
