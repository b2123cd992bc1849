#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace test_support {

// What a piece of work ended with: nothing raised, or the code and message
// of the EInOutError it raised.
struct Outcome {
  static Outcome Success() { return {}; }
  static Outcome Failure(int code, std::string message) { return {true, code, std::move(message)}; }

  bool raised = false;
  int code = 0;
  std::string message;

  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

// Runs `work` here and says how it ended. Anything but EInOutError escapes.
Outcome RunCatching(const std::function<void()>& work);

}  // namespace test_support
