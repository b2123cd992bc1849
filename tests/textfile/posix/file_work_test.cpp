#include "textfile/file_work.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/outcome.h"
#include "tests/support/scratch_directory.h"
#include "textfile/in_out_error.h"

namespace {

using test_support::Outcome;
using test_support::RunCatching;

// Waits as the program does, and lets a test act while the work is under
// way.
void (*while_waiting)() = nullptr;
int waits = 0;

void WaitUntilReadable(int done) {
  ++waits;
  if (while_waiting) while_waiting();
  pollfd ready{.fd = done, .events = POLLIN, .revents = 0};
  while (::poll(&ready, 1, -1) == -1) {
  }
}

class FileWork : public testing::Test {
 protected:
  FileWork() {
    waits = 0;
    while_waiting = nullptr;
    textfile::SetWaitForFileWork(WaitUntilReadable);
  }
  ~FileWork() override { textfile::SetWaitForFileWork(nullptr); }
};

// How the work ended reaches the caller as it would from work done in
// place; a process of the work's ended by a signal is a failure of the
// system.
struct OutcomeCase {
  const char* name;
  void (*work)();
  Outcome outcome;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class FileWorkOutcome : public FileWork, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(FileWorkOutcome, ReachesTheCaller) {
  EXPECT_EQ(RunCatching([] { textfile::DoFileWork(GetParam().work); }), GetParam().outcome);
  EXPECT_EQ(waits, 1) << "the caller waited through its wait";
}

INSTANTIATE_TEST_SUITE_P(Cases, FileWorkOutcome,
                         testing::Values(OutcomeCase{"Done", [] {}, Outcome::Success()},
                                         OutcomeCase{"InOutError", [] { throw EInOutError(32); },
                                                     Outcome::Failure(32, "I/O error 32")},
                                         OutcomeCase{"EndedBySignal", [] { ::raise(SIGKILL); },
                                                     Outcome::Failure(31, "I/O error 31")}),
                         test_support::CaseName());

TEST_F(FileWork, AnyOtherFailureKeepsItsText) {
  try {
    textfile::DoFileWork([] { throw std::runtime_error("out of luck"); });
    FAIL() << "nothing was raised";
  } catch (const EInOutError&) {
    FAIL() << "raised as an EInOutError";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "out of luck");
  }
}

// The work waits for what the caller's wait does meanwhile: the two run at
// once, so work that a file system holds never holds the wait. They meet
// at a FIFO, which the work opens as it would any file.
TEST_F(FileWork, TheWaitGoesOnWhileTheWorkIsHeld) {
  const test_support::ScratchDirectory directory;
  ASSERT_EQ(::mkfifo("handshake", 0600), 0);
  while_waiting = [] {
    const int fifo = ::open("handshake", O_WRONLY | O_CLOEXEC);
    ASSERT_NE(fifo, -1);
    ASSERT_EQ(::write(fifo, "x", 1), 1);
    ::close(fifo);
  };
  const Outcome outcome = RunCatching([] {
    textfile::DoFileWork([] {
      const int fifo = ::open("handshake", O_RDONLY | O_CLOEXEC);
      char byte = 0;
      if (fifo == -1 || ::read(fifo, &byte, 1) != 1) throw EInOutError(5);
      ::close(fifo);
    });
  });
  EXPECT_EQ(outcome, Outcome::Success());
}

}  // namespace
