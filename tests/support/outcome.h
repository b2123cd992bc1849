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

enum class Privileges { kAsIs, kUnprivileged };

// Runs `work` in a forked child and says how it ended. With kUnprivileged a
// child running as root first gives up root, so that file permissions bind
// it as they bind a user. The child also checks that `work` left no file
// descriptor open behind it; a leak is reported as a failure with code -1.
Outcome RunInChild(const std::function<void()>& work, Privileges privileges = Privileges::kAsIs);

}  // namespace test_support
