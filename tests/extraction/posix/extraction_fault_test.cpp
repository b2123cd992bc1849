// Faults that only a child process can arrange: resource limits and signals
// arriving in the middle of a run.

#include <fcntl.h>
#include <poll.h>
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
#include "textfile/host_file.h"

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
// straddles it write only the part below it. The program takes the limit
// as an error, not as the signal that would end it.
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
    textfile::ReportWriteFailuresAsErrors();
    const LoweredLimit limit(RLIMIT_FSIZE, c.file_size_limit);
    ExtractKeyChanges();
  });
  EXPECT_EQ(outcome, Outcome::Failure(223, "I/O error 223"));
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
    struct sigaction action = {};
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

// Reads a FIFO slowly until its writer closes it. The FIFO is opened
// before the writer comes, without waiting, and its pipe shrunk to one page,
// so that the writer's writes fill it and block.
class SlowReader {
 public:
  explicit SlowReader(const char* name) : fd_(::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ == -1 || ::fcntl(fd_, F_SETPIPE_SZ, 4096) == -1)
      throw std::runtime_error("cannot open the FIFO");
    thread_ = ThreadWithoutAlarms([this] { Drain(); });
  }
  ~SlowReader() {
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }

  // What the writer wrote, once it has closed the FIFO.
  std::string Wait() {
    thread_.join();
    return text_;
  }

 private:
  void Drain() {
    pollfd ready{fd_, POLLIN, 0};
    char chunk[64];
    // Linux reports no hang-up before a writer has come, so poll() waits
    // for the writer's first bytes, then for each next chunk.
    while (::poll(&ready, 1, -1) >= 0) {
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n == 0) return;
      if (n > 0) text_.append(chunk, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }

  int fd_;
  std::string text_;
  std::thread thread_;
};

// "out.txt" is a FIFO drained slowly by another thread: its writes block,
// and the signals interrupt them. Opening never blocks, so the retry of an
// interrupted open() is left to the scripted host tests.
TEST_F(ExtractionFault, InterruptedSystemCallsAreNeverAnError) {
  WriteFileBytes("test.txt", EveryLineAChangeInput());
  ASSERT_EQ(::mkfifo("out.txt", 0600), 0);
  const Outcome outcome = RunInChild([] {
    SlowReader reader("out.txt");
    {
      const SignalStorm storm;
      ExtractKeyChanges();
    }
    if (reader.Wait() != test_support::OutputOfEveryLineAChange())
      throw std::runtime_error("wrong output");
    if (SignalStorm::delivered < 10) throw std::runtime_error("too few signals arrived");
  });
  EXPECT_EQ(outcome, Outcome::Success());
}

// A FIFO's reader that takes nothing more, or goes away after its first
// bytes: the run fails, and no signal ends the program. Its pipe is shrunk
// to one page, less than a run writes.
struct FifoReaderCase {
  const char* name;
  bool leaves;
  Outcome outcome;
};

void PrintTo(const FifoReaderCase& c, std::ostream* out) { *out << c.name; }

class ExtractionFifoReader : public testing::TestWithParam<FifoReaderCase> {
 protected:
  test_support::ScratchDirectory directory_;
};

TEST_P(ExtractionFifoReader, FailsTheRun) {
  const FifoReaderCase& c = GetParam();
  WriteFileBytes("test.txt", EveryLineAChangeInput());
  ASSERT_EQ(::mkfifo("out.txt", 0600), 0);
  const Outcome outcome = RunInChild([&] {
    textfile::ReportWriteFailuresAsErrors();
    const int reader = ::open("out.txt", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader == -1 || ::fcntl(reader, F_SETPIPE_SZ, 4096) == -1)
      throw std::runtime_error("cannot open the FIFO");
    // The reader that leaves closes its end itself; the other one is
    // closed once the run has ended.
    struct AtTheEnd {
      std::thread leaving;
      int still_open = -1;
      ~AtTheEnd() {
        if (leaving.joinable()) leaving.join();
        if (still_open != -1) ::close(still_open);
      }
    } at_the_end;
    if (c.leaves) {
      at_the_end.leaving = ThreadWithoutAlarms([reader] {
        pollfd ready{reader, POLLIN, 0};
        char first[16];
        ::poll(&ready, 1, -1);
        (void)!::read(reader, first, sizeof first);
        ::close(reader);
      });
    } else {
      at_the_end.still_open = reader;
    }
    ExtractKeyChanges();
  });
  EXPECT_EQ(outcome, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractionFifoReader,
    testing::Values(FifoReaderCase{"StopsReading", false, Outcome::Failure(121, "I/O error 121")},
                    FifoReaderCase{"Leaves", true, Outcome::Failure(109, "I/O error 109")}),
    test_support::CaseName());

}  // namespace
