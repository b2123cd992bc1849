/*
 * Runs the extraction in a child process against input or output files in an unusual state, and
 * checks the code and message it ends with. Each row of the table lays out "test.txt" and
 * "out.txt" by relative name, so its arrange function has to run after the fixture has made the
 * scratch directory and before the child starts. What that function returns stays alive in the
 * parent during the run, which is how a lock is held against the child. The old "out.txt" is
 * compared only where the row asks for it and a regular file was there before.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "extraction/key_change_extraction.h"
#include "tests/extraction/fixed_width_input.h"
#include "tests/support/case_name.h"
#include "tests/support/outcome.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/posix/held_lock.h"
#include "tests/support/scratch_directory.h"

namespace {

using test_support::HeldLock;
using test_support::Join;
using test_support::Outcome;
using test_support::Privileges;
using test_support::ReadFileBytes;
using test_support::Records;
using test_support::operator+;
using test_support::WriteFileBytes;

namespace fs = std::filesystem;

// Twelve bytes, unlike the 7 that a good run on kSmallInput writes, so a truncated or rewritten
// file cannot pass for the old one.
const std::string kOldOutput = "old output\r\n";
// Three keys: "out.txt" receives one 7-byte line.
const std::string kSmallInput =
    Join(Records("AAAA", 4) + Records("BBBB", 4) + Records("CCCC", 865));
// Every line a key change: "out.txt" receives 6,097 bytes, many buffers.
const std::string kLargeOutputInput = Join(test_support::EveryLineAChange());

// A socket file, as a server leaves it in the file system.
void CreateSocketFile(const char* name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The zeroed address and the size less one keep a terminating null, as strncpy() adds none when
  // the name fills the space.
  std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
  // It is bind() that creates the file, which outlives the descriptor. The result is kept so that
  // the descriptor is closed before the throw.
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  if (!bound) throw std::runtime_error("cannot bind a socket");
}

// Lays out the scratch directory for one case; what it returns is held
// until the run is over.
using Arrange = std::function<std::shared_ptr<void>()>;

struct FailureCase {
  const char* name;
  Arrange arrange;
  Outcome outcome;
  // Whether the failure leaves an existing "out.txt" as it was.
  bool output_untouched;
  // The rows that depend on permission bits ask for kUnprivileged, because root may write a file
  // whatever its mode says.
  Privileges privileges = Privileges::kAsIs;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// A null holder for rows with nothing to keep alive; it also gives their lambdas the return type
// that Arrange calls for.
std::shared_ptr<void> Nothing() { return nullptr; }

// Lets an unprivileged child into the scratch directory.
void OpenDirectoryToEveryone() {
  // Replaces the mode with 0755. Without the search bit for others, a child running as another
  // user could not reach "test.txt", and a permission row would fail for the wrong reason.
  fs::permissions(".", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
}

class ExtractionFailure : public testing::TestWithParam<FailureCase> {
 protected:
  // Built before the test body and destroyed after it, so a lock held by the body is released
  // before the directory goes.
  test_support::ScratchDirectory directory_;
};

TEST_P(ExtractionFailure, EndsAsExpectedAndClosesWhatItOpened) {
  const FailureCase& c = GetParam();
  // Needs a name: a discarded temporary would drop the lock before the child starts.
  const std::shared_ptr<void> held = c.arrange();
  // Asked before the run and following links, so a directory, a FIFO, /dev/null and /dev/full give
  // false. The FIFO and directory rows set output_untouched too, and this keeps the comparison
  // below from trying to read them.
  const bool had_old_output = fs::is_regular_file("out.txt");

  // The child also checks that no file was left open by the failed run.
  EXPECT_EQ(test_support::RunInChild(ExtractKeyChanges, c.privileges), c.outcome);
  if (c.output_untouched && had_old_output) {
    EXPECT_EQ(ReadFileBytes("out.txt"), kOldOutput);
  }
}

const Outcome kGeneralFailure = Outcome::Failure(31, "I/O error 31");
const Outcome kFileNotFound = Outcome::Failure(2, "File not found");
const Outcome kAccessDenied = Outcome::Failure(5, "File access denied");
const Outcome kSharingViolation = Outcome::Failure(32, "I/O error 32");
const Outcome kDiskFull = Outcome::Failure(112, "I/O error 112");

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractionFailure,
    testing::Values(FailureCase{"InputMissing",
                                [] {
                                  WriteFileBytes("out.txt", kOldOutput);
                                  return Nothing();
                                },
                                kFileNotFound, true},
                    FailureCase{"InputIsADirectory",
                                [] {
                                  // Linux opens a directory for reading without complaint and
                                  // fails only at read(), so the expected code 5 cannot rest on a
                                  // failed open() alone.
                                  fs::create_directory("test.txt");
                                  WriteFileBytes("out.txt", kOldOutput);
                                  return Nothing();
                                },
                                kAccessDenied, true},
                    // Only a regular file is read: a FIFO could wait for a writer for
                    // ever, and a device could never end.
                    FailureCase{"InputIsAFifo",
                                [] {
                                  if (::mkfifo("test.txt", 0600) != 0)
                                    throw std::runtime_error("mkfifo");
                                  WriteFileBytes("out.txt", kOldOutput);
                                  return Nothing();
                                },
                                kAccessDenied, true},
                    FailureCase{"InputIsADevice",
                                [] {
                                  // A link is enough, and making a device node would need root.
                                  fs::create_symlink("/dev/zero", "test.txt");
                                  WriteFileBytes("out.txt", kOldOutput);
                                  return Nothing();
                                },
                                kAccessDenied, true},
                    FailureCase{"InputIsASocket",
                                [] {
                                  // Linux refuses to open a socket file with ENXIO, the same errno
                                  // as for a non-blocking writer on a FIFO without a reader. Yet
                                  // this row expects code 5 and the FIFO row 31, so errno alone
                                  // does not decide the code.
                                  CreateSocketFile("test.txt");
                                  WriteFileBytes("out.txt", kOldOutput);
                                  return Nothing();
                                },
                                kAccessDenied, true},
                    FailureCase{"InputHeldByAWriter",
                                []() -> std::shared_ptr<void> {
                                  WriteFileBytes("test.txt", kSmallInput);
                                  WriteFileBytes("out.txt", kOldOutput);
                                  // The shared_ptr<void> still destroys a HeldLock, so the lock
                                  // ends with the last copy of the pointer.
                                  return std::make_shared<HeldLock>("test.txt",
                                                                    HeldLock::Kind::kExclusive);
                                },
                                kSharingViolation, true},
                    FailureCase{"OutputHeldByAnotherProgram",
                                []() -> std::shared_ptr<void> {
                                  WriteFileBytes("test.txt", kSmallInput);
                                  WriteFileBytes("out.txt", kOldOutput);
                                  // A shared lock is enough to make the run fail, so a mere reader
                                  // of the output counts as a conflict. The old text must survive
                                  // as well, which rules out truncating the file before the lock
                                  // is tested.
                                  return std::make_shared<HeldLock>("out.txt",
                                                                    HeldLock::Kind::kShared);
                                },
                                kSharingViolation, true},
                    FailureCase{"OutputIsADirectory",
                                [] {
                                  WriteFileBytes("test.txt", kSmallInput);
                                  fs::create_directory("out.txt");
                                  return Nothing();
                                },
                                kAccessDenied, true},
                    // Opening a FIFO nobody reads fails at once instead of waiting.
                    FailureCase{"OutputIsAFifoWithNoReader",
                                [] {
                                  WriteFileBytes("test.txt", kSmallInput);
                                  if (::mkfifo("out.txt", 0600) != 0)
                                    throw std::runtime_error("mkfifo");
                                  return Nothing();
                                },
                                kGeneralFailure, true},
                    FailureCase{"OutputIsTheNullDevice",
                                [] {
                                  WriteFileBytes("test.txt", kLargeOutputInput);
                                  fs::create_symlink("/dev/null", "out.txt");
                                  return Nothing();
                                },
                                Outcome::Success(), false},
                    FailureCase{"OutputReadOnly",
                                [] {
                                  OpenDirectoryToEveryone();
                                  WriteFileBytes("test.txt", kSmallInput);
                                  WriteFileBytes("out.txt", kOldOutput);
                                  fs::permissions("out.txt", fs::perms::owner_read |
                                                                 fs::perms::group_read |
                                                                 fs::perms::others_read);
                                  return Nothing();
                                },
                                kAccessDenied, true, Privileges::kUnprivileged},
                    // The input is read before the output is created: with both wrong,
                    // the missing input is what the user hears of.
                    FailureCase{"InputMissingAndOutputReadOnly",
                                [] {
                                  OpenDirectoryToEveryone();
                                  WriteFileBytes("out.txt", kOldOutput);
                                  // With mode 0400, opening the output first would give code 5
                                  // instead of the expected 2.
                                  fs::permissions("out.txt", fs::perms::owner_read);
                                  return Nothing();
                                },
                                kFileNotFound, true, Privileges::kUnprivileged},
                    FailureCase{"DiskFullAtClose",
                                [] {
                                  // The 7 bytes of output stay in the 128-byte buffer until close,
                                  // so the first write to /dev/full, and its ENOSPC, comes only
                                  // then.
                                  WriteFileBytes("test.txt", kSmallInput);
                                  fs::create_symlink("/dev/full", "out.txt");
                                  return Nothing();
                                },
                                kDiskFull, false},
                    FailureCase{"DiskFullWhileWriting",
                                [] {
                                  // The 6,097 bytes are 47 full buffers of 128 and a last 81, so
                                  // the first flush fails while lines are still being produced.
                                  WriteFileBytes("test.txt", kLargeOutputInput);
                                  fs::create_symlink("/dev/full", "out.txt");
                                  return Nothing();
                                },
                                kDiskFull, false}),
    test_support::CaseName());

}  // namespace
