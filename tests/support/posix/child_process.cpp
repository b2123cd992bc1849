/*
 * Forks a child to run a piece of work and carries its outcome back through a pipe as text. The
 * child encodes the outcome, writes it and leaves with _exit(); the parent reads until end of
 * file, reaps the child and decodes the text only if the exit status was 0.
 */
#include "tests/support/posix/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace test_support {

namespace {

constexpr uid_t kNobody = 65534;

std::string Encode(const Outcome& outcome) {
  std::ostringstream out;
  out << outcome.raised << ' ' << outcome.code << ' ' << outcome.message;
  return out.str();
}

Outcome Decode(const std::string& text) {
  std::istringstream in(text);
  Outcome outcome;
  in >> outcome.raised >> outcome.code;
  // Skips the one space after the code, so that a message keeps leading spaces of its own; reading
  // up to '\0' lets it span lines.
  in.get();
  std::getline(in, outcome.message, '\0');
  return outcome;
}

void DropPrivileges() {
  if (::geteuid() != 0) return;
  // The user id goes last: once root is given up, the process may no longer change its groups.
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
}

[[noreturn]] void RunChild(const std::function<void()>& work, Privileges privileges,
                           int report_fd) {
  if (privileges == Privileges::kUnprivileged) DropPrivileges();
  Outcome outcome;
  try {
    // Both counts include the descriptor that the directory scan itself opens, so it cancels out
    // in the comparison.
    const int before = OpenDescriptorCount();
    outcome = RunCatching(work);
    if (OpenDescriptorCount() != before)
      outcome = Outcome::Failure(-1, "a file descriptor was left open");
  } catch (const std::exception& e) {
    outcome = Outcome::Failure(-2, e.what());
  }
  const std::string report = Encode(outcome);
  const bool sent =
      ::write(report_fd, report.data(), report.size()) == static_cast<ssize_t>(report.size());
  ::_exit(sent ? 0 : 4);
}

}  // namespace

int OpenDescriptorCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

Outcome RunInChild(const std::function<void()>& work, Privileges privileges) {
  int report[2];
  if (::pipe(report) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child == -1) throw std::runtime_error("fork");
  if (child == 0) {
    ::close(report[0]);
    RunChild(work, privileges, report[1]);
  }
  ::close(report[1]);
  std::string text;
  char chunk[256];
  for (ssize_t n; (n = ::read(report[0], chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the child process did not finish its work");
  return Decode(text);
}

}  // namespace test_support
