#pragma once

// Defined in ui/fltk/widgets/message_box.cpp and ui/win32/message_box.cpp.

#include <string>

// A box with a stop sign, a message and a single OK button.
struct TMessageBox {
  std::string Text;
  std::string Caption;

  bool operator==(const TMessageBox&) const = default;
};

// Shows the box, modal to the application, and returns once it has been
// dismissed: with OK, Enter, Space or Escape. Ctrl+C copies the text to the
// clipboard.
void ShowMessageBox(const TMessageBox& message);
