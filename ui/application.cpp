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
  std::exception_ptr failure;
  try {
    handler();
  } catch (...) {
    failure = std::current_exception();
  }
  // A user who pressed keys at a busy window, then closed it, waits for
  // nothing more: no run that the keys would start, no box.
  if (EndOnCloseRequestMeanwhile()) return;
  if (failure) HandleException(failure);
}

void TApplication::HandleException(const std::exception_ptr& failure) {
  try {
    ShowBox({FailureText(MessageOf(failure)), Title});
  } catch (...) {  // NOLINT(bugprone-empty-catch)
    // Nothing is left to show a failure of the box itself with; the event
    // loop goes on regardless.
  }
}
