// Faults that only a child process can arrange: resource limits and signals
// arriving in the middle of a run.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "extraction/key_change_extraction.h"
#include "tests/extraction/fixed_width_input.h"
#include "tests/support/case_name.h"
#include "tests/support/outcome.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/scratch_directory.h"

namespace {

using test_support::Join;
using test_support::operator+;
using test_support::Outcome;
using test_support::ReadFileBytes;
using test_support::RunInChild;
using test_support::WriteFileBytes;

std::string EveryLineAChangeInput() { return Join(test_support::EveryLineAChange()); }

// Lowers a resource limit for as long as it lives.
class LoweredLimit {
 public:
  LoweredLimit(int resource, rlim_t soft) : resource_(resource) {
    ::getrlimit(resource_, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = soft;
    if (::setrlimit(resource_, &lowered) != 0) throw std::runtime_error("setrlimit");
  }
  ~LoweredLimit() { ::setrlimit(resource_, &saved_); }

 private:
  int resource_;
  rlimit saved_{};
};

class ExtractionFault : public testing::Test {
 protected:
  test_support::ScratchDirectory directory_;
};

TEST_F(ExtractionFault, NoFileHandleLeftRaisesTooManyOpenFiles) {
  WriteFileBytes("test.txt", EveryLineAChangeInput());
  WriteFileBytes("out.txt", "old\r\n");
  const Outcome outcome = RunInChild([] {
    // The lowest free descriptor number becomes the limit: no open succeeds.
    const int lowest_free = ::dup(0);
    ::close(lowest_free);
    const LoweredLimit limit(RLIMIT_NOFILE, static_cast<rlim_t>(lowest_free));
    ExtractKeyChanges();
  });
  EXPECT_EQ(outcome, Outcome::Failure(4, "Too many open files"));
  EXPECT_EQ(ReadFileBytes("out.txt"), "old\r\n");
}

// The file-size limit makes every write past it fail (EFBIG), and one that
// straddles it write only the part below it.
struct WriteFaultCase {
  const char* name;
  std::string input;
  rlim_t file_size_limit;
};

void PrintTo(const WriteFaultCase& c, std::ostream* out) { *out << c.name; }

class ExtractionWriteFault : public testing::TestWithParam<WriteFaultCase> {
 protected:
  test_support::ScratchDirectory directory_;
};

TEST_P(ExtractionWriteFault, IsReportedAndKeepsWhatWasWritten) {
  const WriteFaultCase& c = GetParam();
  WriteFileBytes("test.txt", c.input);
  const Outcome outcome = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const LoweredLimit limit(RLIMIT_FSIZE, c.file_size_limit);
    ExtractKeyChanges();
  });
  EXPECT_EQ(outcome, Outcome::Failure(31, "I/O error 31"));
  // A write cut short is continued up to the limit, so the file holds
  // exactly the part of the output below it.
  const std::string expected = test_support::OutputOfEveryLineAChange();
  EXPECT_EQ(ReadFileBytes("out.txt"),
            expected.substr(0, std::min<std::size_t>(c.file_size_limit, expected.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractionWriteFault,
    testing::Values(WriteFaultCase{"AtTheFirstFlush", EveryLineAChangeInput(), 0},
                    WriteFaultCase{"InTheMiddle", EveryLineAChangeInput(), 1000},
                    // 47 full buffers fit; the last 81 bytes go out at close.
                    WriteFaultCase{"InTheFlushAtClose", EveryLineAChangeInput(), rlim_t{47} * 128},
                    // Three keys: 7 bytes, all left for the close.
                    WriteFaultCase{"OnlyAtClose",
                                   Join(test_support::Records("AAAA", 4) +
                                        test_support::Records("BBBB", 4, 1) +
                                        test_support::Records("CCCC", 865)),
                                   0}),
    test_support::CaseName());

// Signals that arrive every 100 microseconds, with SA_RESTART off, so that
// a blocked system call returns EINTR.
class SignalStorm {
 public:
  SignalStorm() {
    struct sigaction action {};
    action.sa_handler = [](int) { ++delivered; };
    action.sa_flags = 0;
    ::sigaction(SIGALRM, &action, nullptr);
    const itimerval every{{0, 100}, {0, 100}};
    ::setitimer(ITIMER_REAL, &every, nullptr);
  }
  ~SignalStorm() {
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
  }

  static inline std::atomic<long> delivered = 0;
};

// Runs `body` with SIGALRM blocked, so that it reaches only the thread
// that runs the extraction.
std::thread ThreadWithoutAlarms(std::function<void()> body) {
  sigset_t alarm, previous;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  ::pthread_sigmask(SIG_BLOCK, &alarm, &previous);
  std::thread thread(std::move(body));
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return thread;
}

// Both files are FIFOs, fed and drained slowly by other threads: opens,
// reads and writes block, and the signals interrupt them.
TEST_F(ExtractionFault, InterruptedSystemCallsAreNeverAnError) {
  ASSERT_EQ(::mkfifo("test.txt", 0600), 0);
  ASSERT_EQ(::mkfifo("out.txt", 0600), 0);
  const Outcome outcome = RunInChild([] {
    const std::string input = EveryLineAChangeInput();
    std::thread feeder = ThreadWithoutAlarms([&] {
      const int fd = ::open("test.txt", O_WRONLY);
      for (std::size_t at = 0; at < input.size(); at += 4096) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (::write(fd, input.data() + at, std::min<std::size_t>(4096, input.size() - at)) < 0)
          break;
      }
      ::close(fd);
    });
    std::string output;
    std::thread drain = ThreadWithoutAlarms([&] {
      const int fd = ::open("out.txt", O_RDONLY);
      char chunk[64];
      for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
        output.append(chunk, static_cast<std::size_t>(n));
        std::this_thread::sleep_for(std::chrono::microseconds(300));
      }
      ::close(fd);
    });
    {
      const SignalStorm storm;
      ExtractKeyChanges();
    }
    feeder.join();
    drain.join();
    if (output != test_support::OutputOfEveryLineAChange())
      throw std::runtime_error("wrong output");
    if (SignalStorm::delivered < 10) throw std::runtime_error("too few signals arrived");
  });
  EXPECT_EQ(outcome, Outcome::Success());
}

}  // namespace
