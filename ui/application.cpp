#include "ui/application.h"

#include "ui/title_and_failure_text.h"

namespace {

TApplication the_application;

std::string MessageOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unexpected failure";
  }
}

}  // namespace

TApplication* const Application = &the_application;

void TApplication::Dispatch(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::HandleException(const std::exception_ptr& failure) {
  try {
    ShowBox({FailureText(MessageOf(failure)), Title});
  } catch (...) {  // NOLINT(bugprone-empty-catch)
    // Nothing is left to show a failure of the box itself with; the event
    // loop goes on regardless.
  }
}
