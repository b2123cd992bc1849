/*
 * Turns the end of a piece of work into a value that tests can compare, and prints that value
 * readably when a comparison fails.
 */
#include "tests/support/outcome.h"

#include "textfile/in_out_error.h"

namespace test_support {

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  if (!outcome.raised) return out << "success";
  return out << "EInOutError " << outcome.code << " \"" << outcome.message << '"';
}

Outcome RunCatching(const std::function<void()>& work) {
  try {
    work();
    return Outcome::Success();
  } catch (const EInOutError& e) {
    return Outcome::Failure(e.ErrorCode, e.what());
  }
}

}  // namespace test_support
