#pragma once

#include <string>

enum class TMessageIcon { Stop };

// A box with a message and a single OK button.
struct TMessageBox {
  std::string Text;
  std::string Caption;
  TMessageIcon Icon = TMessageIcon::Stop;

  bool operator==(const TMessageBox&) const = default;
};

// Shows the box, modal to the application, and returns once it has been
// dismissed: with OK, Enter, Space or Escape. Ctrl+C copies the text to the
// clipboard.
void ShowMessageBox(const TMessageBox& message);
