/*
 * Tells X errors that were expected from those that were not. Errors come back after their request
 * was sent, so each is matched by serial number: an ExpectErrors opens a span at the next serial
 * and closes it when destroyed. The span stays listed until the server has answered its last
 * request, and OnError reports only serials outside the listed spans. The display must be open
 * before an ExpectErrors is made.
 */
#include "ui/fltk/x11/x_errors.h"

#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ui::fltk {

namespace {

const char* program_name = "keychanges";

// The serial numbers of requests sent under an ExpectErrors, from first
// to last (open while it lives), until their replies or errors have all
// come back.
struct RequestSpan {
  unsigned long first, last;
};
constexpr unsigned long kStillSending = ~0UL;
std::vector<RequestSpan> expected_spans;

void ForgetAnsweredSpans(Display* display) {
  const unsigned long answered = LastKnownRequestProcessed(display);
  std::erase_if(expected_spans, [&](const RequestSpan& span) { return span.last <= answered; });
}

bool SentUnderExpectErrors(unsigned long serial) {
  return std::any_of(expected_spans.begin(), expected_spans.end(), [&](const RequestSpan& span) {
    return serial >= span.first && serial <= span.last;
  });
}

void Report(Display* display, const XErrorEvent& error) {
  char what[128] = "", request[32], request_name[128] = "";
  XGetErrorText(display, error.error_code, what, sizeof what);
  std::snprintf(request, sizeof request, "%d", error.request_code);
  XGetErrorDatabaseText(display, "XRequest", request, request, request_name, sizeof request_name);
  std::fprintf(stderr, "%s: X error: %s, request %s, resource 0x%lx\n", program_name, what,
               request_name, error.resourceid);
}

int OnError(Display* display, XErrorEvent* error) {
  // Checked before spans are forgotten: an error on a span's last request also marks that request
  // answered, which drops the span.
  if (!SentUnderExpectErrors(error->serial)) Report(display, *error);
  ForgetAnsweredSpans(display);
  return 0;
}

// Xlib ends the program itself if this returns, with a message of its own.
int OnLostConnection(Display*) {
  std::fprintf(stderr, "%s: the connection to the X server was lost\n", program_name);
  std::_Exit(1);
}

}  // namespace

void InstallXErrorHandlers(const char* program) {
  // Only the pointer is kept, so the string must outlive the handlers' use.
  program_name = program;
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnLostConnection);
}

ExpectErrors::ExpectErrors() : first_request_(NextRequest(fl_display)) {
  expected_spans.push_back({first_request_, kStillSending});
}

ExpectErrors::~ExpectErrors() {
  const auto open = std::find_if(expected_spans.rbegin(), expected_spans.rend(), [&](auto& span) {
    return span.first == first_request_ && span.last == kStillSending;
  });
  // With nothing sent, first 40 gets last 39, a span that matches no serial.
  if (open != expected_spans.rend()) open->last = NextRequest(fl_display) - 1;
  ForgetAnsweredSpans(fl_display);
}

}  // namespace ui::fltk
